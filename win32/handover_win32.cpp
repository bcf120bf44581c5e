#include "win32/handover_win32.h"

#include <chrono>
#include <string_view>

#include "desk/handover_message.h"
#include "win32/win32_main_window.h"

namespace kestrin::win32 {

bool HandOverNames(const std::vector<std::string>& names) {
    const auto until = std::chrono::steady_clock::now() + desk::kHandoverWait;
    // The running copy may hold the lock a moment before its window is made.
    HWND running = nullptr;
    while ((running = ::FindWindowW(kMainWindowClass, nullptr)) == nullptr) {
        if (std::chrono::steady_clock::now() >= until) return false;
        ::Sleep(50);
    }
    DWORD process = 0;
    ::GetWindowThreadProcessId(running, &process);
    // Only the program the user works in may bring a window to the front; it lets the other.
    ::AllowSetForegroundWindow(process);
    for (const std::string& message : desk::EncodeHandover(names)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        COPYDATASTRUCT data{};
        data.dwData = kHandoverCopyData;
        data.cbData = static_cast<DWORD>(message.size());
        data.lpData = const_cast<char*>(message.data());
        DWORD_PTR taken = 0;
        if (!::SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                                   static_cast<UINT>(left.count()), &taken) ||
            taken != TRUE) {
            return false;
        }
    }
    return true;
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
