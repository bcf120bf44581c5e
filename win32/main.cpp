// Kestrin: deletes, in one run over many Jw_cad drawings, every object on the chosen layers.
// The start-up entry of the native Windows window: a second copy hands its drawings to the
// running window and ends at once; the first shows the main window, an adapter over the window
// core, with the command line's drawings listed.
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "desk/main_window_controller.h"
#include "desk/startup.h"
#include "messages/handover_texts.h"
#include "messages/window_texts.h"
#include "platform/program_arguments.h"
#include "platform/wide_text_win.h"
#include "render_gdiplus/gdiplus_scene_painter.h"
#include "win32/com_apartment.h"
#include "win32/handover_win32.h"
#include "win32/program_folders.h"
#include "win32/win32_instance_lock.h"
#include "win32/win32_main_window.h"
#include "win32/win32_prompter.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    using namespace kestrin;
    // Explorer's "送る", a shortcut with files dropped on it and a typed command line all hand
    // the names over as one text, split by the window's own grammar.
    const std::vector<std::string> tokens = desk::CommandLineTokens(platform::ProgramArgumentText(), {});
    const win32::Win32InstanceLock lock;
    if (!desk::ProgramStarts(lock.status())) {
        std::error_code error;
        const std::vector<std::string> left =
            win32::HandOverNames(desk::NamesToHandOver(tokens, std::filesystem::current_path(error)));
        if (!left.empty()) {
            const std::wstring text = platform::windows::WideFromUtf8(messages::HandoverFailedMessage(left));
            const std::wstring caption = platform::windows::WideFromUtf8(messages::MainCaption());
            ::MessageBoxW(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
            return 1;
        }
        return 0;
    }

    // The shell (opening a listed file) and the open dialog work through COM on this thread.
    const win32::ComApartment com;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES |
                                                       ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);

    // GDI+ paints the preview; it stays started until the window has gone.
    const render_gdiplus::GdiplusSession gdiplus;
    std::error_code noCurrentFolder;
    desk::StartupState startup =
        desk::StartupFromArguments(tokens, win32::OutputFolderCandidate(),
                                   {win32::ProfileFolder(), win32::DocumentsFolder()},
                                   std::filesystem::current_path(noCurrentFolder));
    startup.userSettingsFolder = win32::UserSettingsFolder();
    win32::Win32MainWindow window;
    win32::AcceptHandoversFromLowerLevels(window.handle());
    win32::Win32Prompter prompter(window.handle());
    desk::MainWindowController controller(window, prompter, *window.dispatcher(),
                                          {[] { ::PostQuitMessage(0); }, {}});
    window.attach(controller);
    // A second copy's drawings are taken off the window's thread and queued for it, so that they
    // arrive while the window is busy; WM_COPYDATA stays for copies that find no pipe.
    const std::unique_ptr<win32::HandoverPipeServer> handoverPipe =
        win32::ServeHandovers(window.dispatcher(), controller);
    controller.load(startup);
    window.show(show);
    return window.runMessageLoop();
}
