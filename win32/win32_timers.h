// Win32 front-end: the window core's timers, as timers of one window (SetTimer). The window hands
// each WM_TIMER to fire(); a timer's identifier is its own, never reused while the window lives.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <memory>

#include "desk/timer.h"

namespace kestrin::win32 {

class Win32Timers final : public desk::Timers {
public:
    // Identifiers from `firstId` on, above the window's own timers.
    Win32Timers(HWND window, UINT_PTR firstId) : window_(window), nextId_(firstId) {}
    std::unique_ptr<desk::Timer> make(std::function<void()> fired) override;
    // WM_TIMER: true when `id` is one of these timers (it has then fired, once).
    bool fire(UINT_PTR id);

private:
    friend class Win32Timer;
    HWND window_;
    UINT_PTR nextId_;
    std::map<UINT_PTR, std::function<void()>> fired_;
};

}  // namespace kestrin::win32
