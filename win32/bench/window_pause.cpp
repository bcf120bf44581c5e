// Benchmark of the Windows window: a run over every drawing of a folder in the real window, with
// the window core's run on its worker thread, as "実　行" starts it. Prints how long the click
// took, how long the run took, and the longest time the window's thread spent on one message
// while the run worked: the longest the window could not repaint or move. Layer group 0 is
// marked; the drawings are written into FOLDER\out. With --fill N it times instead how long
// the window takes to list N drawings handed to it at once (as from the file dialog). With
// --highlight it highlights the folder's first ten drawings in turn and times, for each, how long
// the window's thread works from the drawing's layers arriving until it has painted them all.
//   kestrin-win32-pause.exe FOLDER
//   kestrin-win32-pause.exe --fill N
//   kestrin-win32-pause.exe --highlight FOLDER
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desk/main_window_controller.h"
#include "platform/file_access.h"
#include "win32/main_window_layout.h"
#include "win32/win32_main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// Answers every message box at once; the completion question with No, which ends the program.
class AnsweringPrompter : public kestrin::desk::Prompter {
public:
    int boxes = 0;
    void warn(const std::string&, const std::string& text) override {
        std::fprintf(stderr, "refused: %s\n", text.c_str());
        ++boxes;
    }
    void inform(const std::string&, const std::string&) override { ++boxes; }
    bool ask(const std::string&, const std::string&) override { return false; }
    std::vector<std::string> chooseFiles(const std::string&, const std::string&) override { return {}; }
    kestrin::Result<void, std::string> openFile(const std::filesystem::path&) override { return {}; }
};

// Runs the thread's messages, paint included, until none is left and `done` holds.
template <class Done>
void RunUntilIdle(kestrin::win32::Win32MainWindow& window, Done done) {
    MSG message{};
    for (;;) {
        if (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            window.deliver(message);
            continue;
        }
        if (done()) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

int TimeHighlights(const std::vector<std::string>& drawings) {
    using namespace kestrin;
    win32::Win32MainWindow window;
    AnsweringPrompter prompter;
    desk::MainWindowController controller(window, prompter, *window.dispatcher(), {[] {}, {}});
    window.attach(controller);
    controller.load(desk::StartupState{{}, drawings});
    window.show(SW_SHOWNORMAL);
    RunUntilIdle(window, [] { return true; });
    const HWND list = window.control(win32::kTargetList);
    std::vector<double> times;
    const std::size_t count = std::min<std::size_t>(10, window.targetEntries().size());
    for (std::size_t row = 0; row < count; ++row) {
        ::SendMessageW(list, LB_SETCURSEL, row, 0);
        ::SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(win32::kTargetList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(list));
        const std::string path = window.targetEntries()[row];
        const auto arrived = [&] {
            const auto& shown = window.highlightFollower().shown();
            return shown.path == path && shown.status == desk::HighlightedDrawing::Status::loaded;
        };
        // From the message that brings the drawing's layers until the thread has nothing left to
        // do, its paint included.
        std::optional<Clock::time_point> start;
        MSG message{};
        for (;;) {
            if (!::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (start) break;
                ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
                continue;
            }
            const Clock::time_point delivered = Clock::now();
            window.deliver(message);
            if (!start && arrived()) start = delivered;
        }
        times.push_back(Milliseconds(Clock::now() - *start));
    }
    std::sort(times.begin(), times.end());
    if (times.empty()) return 1;
    std::printf("%zu highlights: the grid painted in %.0f ms (median), %.0f .. %.0f ms\n", times.size(),
                times[times.size() / 2], times.front(), times.back());
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace kestrin;
    const bool highlight = argc == 3 && std::wstring(argv[1]) == L"--highlight";
    if (argc != 2 && !(argc == 3 && std::wstring(argv[1]) == L"--fill") && !highlight) {
        std::fprintf(stderr, "usage: kestrin-win32-pause FOLDER | --fill N | --highlight FOLDER\n");
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (argc == 3 && std::wstring(argv[1]) == L"--fill") {
        const int count = std::max(1, _wtoi(argv[2]));
        std::vector<std::string> names;
        for (int i = count; i > 0; --i) names.push_back("C:\\図面\\案件 " + std::to_string(i) + "\\平面図.jww");
        win32::Win32MainWindow window;
        AnsweringPrompter prompter;
        desk::MainWindowController controller(window, prompter, *window.dispatcher(), {[] {}, {}});
        window.attach(controller);
        window.show(SW_SHOWNORMAL);
        const Clock::time_point start = Clock::now();
        controller.takeHandedOverNames(names);
        ::UpdateWindow(window.handle());
        std::printf("%d drawings listed in %.0f ms\n", count, Milliseconds(Clock::now() - start));
        return 0;
    }
    const std::filesystem::path folder = argv[highlight ? 2 : 1];
    std::vector<std::string> drawings;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".jww") drawings.push_back(platform::PathToUtf8(entry.path()));
    }
    if (highlight) return TimeHighlights(drawings);
    std::filesystem::create_directories(folder / "out");

    win32::Win32MainWindow window;
    AnsweringPrompter prompter;
    bool ended = false;
    desk::MainWindowController controller(window, prompter, *window.dispatcher(), {[&] { ended = true; }, {}});
    window.attach(controller);
    window.setOutputFolder(folder / "out");
    controller.load(desk::StartupState{{}, drawings});
    window.show(SW_SHOWNORMAL);
    ::SendMessageW(window.control(win32::GroupBoxId(0)), BM_CLICK, 0, 0);

    const Clock::time_point clicked = Clock::now();
    ::SendMessageW(window.control(win32::kRunButton), BM_CLICK, 0, 0);
    const Clock::duration click = Clock::now() - clicked;
    Clock::duration longest{};
    MSG message{};
    while (!ended) {
        if (!::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
            continue;
        }
        const Clock::time_point start = Clock::now();
        window.deliver(message);
        longest = std::max(longest, Clock::now() - start);
    }
    const Clock::duration run = Clock::now() - clicked;
    std::printf("%zu drawings: click %.1f ms, run %.0f ms, longest pause of the window %.1f ms, %d message boxes\n",
                drawings.size(), Milliseconds(click), Milliseconds(run), Milliseconds(longest), prompter.boxes);
    return 0;
}
