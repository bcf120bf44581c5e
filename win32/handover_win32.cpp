#include "win32/handover_win32.h"

#include <string_view>

#include "desk/handover_message.h"
#include "desk/main_window_controller.h"
#include "win32/win32_dispatcher.h"
#include "win32/handover_pipe.h"
#include "win32/win32_main_window.h"

namespace kestrin::win32 {
namespace {

std::vector<std::string> NamesOf(const std::vector<std::string>& messages, std::size_t from) {
    std::vector<std::string> names;
    for (std::size_t i = from; i < messages.size(); ++i) {
        desk::HandoverMessageReader reader;
        reader.take(messages[i]);
        names.insert(names.end(), reader.names().begin(), reader.names().end());
    }
    return names;
}

}  // namespace

std::vector<std::string> HandOverNames(const std::vector<std::string>& names, std::chrono::milliseconds busyWait,
                                       const std::wstring& pipeName) {
    const std::vector<std::string> messages = desk::EncodeHandover(names);
    const auto until = std::chrono::steady_clock::now() + desk::kHandoverWait;
    // The running copy's receiver off its window's thread takes them however busy the window is.
    const PipeHandover piped = HandOverThroughPipe(pipeName, messages, until, kMainWindowClass);
    if (piped.messagesTaken == messages.size()) return {};
    // Otherwise the window's own messages: a copy that could not make its pipe, or whose receiver
    // did not answer in time.
    // The running copy may hold the lock a moment before its window is made.
    HWND running = nullptr;
    while ((running = ::FindWindowW(kMainWindowClass, nullptr)) == nullptr) {
        if (std::chrono::steady_clock::now() >= until) return NamesOf(messages, piped.messagesTaken);
        ::Sleep(50);
    }
    DWORD process = 0;
    ::GetWindowThreadProcessId(running, &process);
    // Only the program the user works in may bring a window to the front; it lets the other.
    ::AllowSetForegroundWindow(process);
    for (std::size_t i = piped.messagesTaken; i < messages.size(); ++i) {
        COPYDATASTRUCT data{};
        data.dwData = kHandoverCopyData;
        data.cbData = static_cast<DWORD>(messages[i].size());
        data.lpData = const_cast<char*>(messages[i].data());
        DWORD_PTR taken = 0;
        // Not given up when the window seems hung: a window that fills its list or shows a
        // dialog takes the message once it gets to it.
        if (!::SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                                   static_cast<UINT>(busyWait.count()), &taken) ||
            taken != TRUE) {
            return NamesOf(messages, i);
        }
    }
    return {};
}

std::unique_ptr<HandoverPipeServer> ServeHandovers(std::shared_ptr<Win32Dispatcher> dispatcher,
                                                   desk::MainWindowController& controller,
                                                   const std::wstring& pipeName) {
    return HandoverPipeServer::Start(pipeName, [dispatcher = std::move(dispatcher), &controller](
                                                   std::vector<std::string> names) {
        dispatcher->post([&controller, names = std::move(names)] { controller.takeHandedOverNames(names); });
    });
}

void AcceptHandoversFromLowerLevels(HWND window) {
    ::ChangeWindowMessageFilterEx(window, WM_COPYDATA, MSGFLT_ALLOW, nullptr);
}

std::vector<std::string> HandedOverNames(const COPYDATASTRUCT& data, bool& isHandover) {
    isHandover = false;
    if (data.dwData != kHandoverCopyData || data.lpData == nullptr) return {};
    desk::HandoverMessageReader reader;
    reader.take(std::string_view(static_cast<const char*>(data.lpData), data.cbData));
    if (reader.state() != desk::HandoverMessageReader::State::complete) return {};
    isHandover = true;
    return reader.names();
}

}  // namespace kestrin::win32
