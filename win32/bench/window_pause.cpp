// Benchmark of the Windows window: a run over every drawing of a folder in the real window, with
// the window core's run on its worker thread, as "実　行" starts it. Prints how long the click
// took, how long the run took, and the longest time the window's thread spent on one message
// while the run worked: the longest the window could not repaint or move. Layer group 0 is
// marked; the drawings are written into FOLDER\out. With --fill N it times instead how long
// the window takes to list N drawings handed to it at once (as from the file dialog).
//   kestrin-win32-pause.exe FOLDER
//   kestrin-win32-pause.exe --fill N
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace kestrin;
    if (argc != 2 && !(argc == 3 && std::wstring(argv[1]) == L"--fill")) {
        std::fprintf(stderr, "usage: kestrin-win32-pause FOLDER | --fill N\n");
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
    const std::filesystem::path folder = argv[1];
    std::vector<std::string> drawings;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".jww") drawings.push_back(platform::PathToUtf8(entry.path()));
    }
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
