// The test's own thread as a window's thread: its messages run through the window under test, as
// the program's loop runs them, until the test has what it waits for.
#pragma once

#include <windows.h>

#include <chrono>

namespace kestrin::win32::testing {

// Runs the thread's messages through `window.deliver` until `done` holds (true) or `seconds` have
// passed (false).
template <class Window, class Done>
bool PumpUntil(Window& window, Done done, int seconds = 60) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) window.deliver(message);
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

}  // namespace kestrin::win32::testing
