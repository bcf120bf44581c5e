// Drops files and folders on a window of the X display as a file manager does (the XDND
// protocol, version 5, the names offered as text/uri-list): scripts/windows-screenshots.sh drops
// a project folder on the Windows window's target list with it, which Wine hands to the window
// as Explorer's drops. Not a test and never shipped.
//
//   kestrin-xdnd-drop WINDOW X Y PATH...   WINDOW an X window id, X Y the drop point on the screen
//
// Exits 0 once the target has said it finished with the drop, 1 when it refused the drop or did
// not answer within ten seconds.
#include <X11/Xlib.h>


#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// "file://" and the path with every byte outside the unreserved set escaped.
std::string FileUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

// The window at or below `window` that takes XDND drops: the one with XdndAware.
Window AwareWindow(Display* display, Window window, Atom aware, int depth = 0) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, aware, 0, 1, False, AnyPropertyType, &type, &format, &items, &after,
                           &data) == Success &&
        data != nullptr) {
        XFree(data);
        if (items > 0) return window;
    }
    if (depth > 4) return None;
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) found = AwareWindow(display, children[i], aware, depth + 1);
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: kestrin-xdnd-drop WINDOW X Y PATH...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kestrin-xdnd-drop: no X display\n");
        return 1;
    }
    const Window given = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    std::string list;
    for (int i = 4; i < argc; ++i) list += FileUri(argv[i]) + "\r\n";

    const auto atom = [&](const char* name) { return XInternAtom(display, name, False); };
    const Atom aware = atom("XdndAware"), selection = atom("XdndSelection"), uriList = atom("text/uri-list");
    const Atom enter = atom("XdndEnter"), position = atom("XdndPosition"), status = atom("XdndStatus");
    const Atom drop = atom("XdndDrop"), finished = atom("XdndFinished"), leave = atom("XdndLeave");
    const Atom copy = atom("XdndActionCopy");
    const Window target = AwareWindow(display, given, aware);
    if (target == None) {
        std::fprintf(stderr, "kestrin-xdnd-drop: window 0x%lx takes no drops\n", given);
        return 1;
    }
    const Window source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, selection, source, CurrentTime);

    const auto send = [&](Atom type, long l1, long l2, long l3, long l4) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = target;
        event.xclient.message_type = type;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(source);
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        event.xclient.data.l[4] = l4;
        XSendEvent(display, target, False, NoEventMask, &event);
        XFlush(display);
    };
    send(enter, 5L << 24, static_cast<long>(uriList), None, None);
    send(position, 0, (static_cast<long>(x) << 16) | y, CurrentTime, static_cast<long>(copy));

    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool dropped = false;
    while (std::chrono::steady_clock::now() < until) {
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            // The target reads the names: they are put on its window as asked.
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.display = display;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            reply.xselection.property = None;
            if (request.target == uriList) {
                const Atom property = request.property != None ? request.property : request.target;
                XChangeProperty(display, request.requestor, property, uriList, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(list.data()), static_cast<int>(list.size()));
                reply.xselection.property = property;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, &reply);
            XFlush(display);
        } else if (event.type == ClientMessage && event.xclient.message_type == status && !dropped) {
            if ((event.xclient.data.l[1] & 1) == 0) {
                send(leave, 0, 0, 0, 0);
                std::fprintf(stderr, "kestrin-xdnd-drop: the window refused the drop\n");
                return 1;
            }
            send(drop, 0, CurrentTime, 0, 0);
            dropped = true;
        } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
            XCloseDisplay(display);
            return 0;
        }
    }
    std::fprintf(stderr, "kestrin-xdnd-drop: no answer from the window\n");
    return 1;
}
