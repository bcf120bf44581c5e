/*
 * Runs one-shot callbacks from WM_TIMER: make() files a callback under a new identifier, start()
 * arms it, and fire() looks it up and calls it.
 */
#include "win32/win32_timers.h"

#include <utility>

namespace kestrin::win32 {

class Win32Timer final : public desk::Timer {
public:
    Win32Timer(Win32Timers& timers, UINT_PTR id) : timers_(timers), id_(id) {}
    ~Win32Timer() override {
        stop();
        // A WM_TIMER still queued for this identifier then finds no entry, and fire() returns
        // false.
        timers_.fired_.erase(id_);
    }
    // Starting again replaces the wait in progress.
    void start(int milliseconds) override {
        ::SetTimer(timers_.window_, id_, static_cast<UINT>(milliseconds > 0 ? milliseconds : USER_TIMER_MINIMUM), nullptr);
    }
    void stop() override { ::KillTimer(timers_.window_, id_); }

private:
    // Used by the destructor too, so the Win32Timers must outlive its timers.
    Win32Timers& timers_;
    UINT_PTR id_;
};

std::unique_ptr<desk::Timer> Win32Timers::make(std::function<void()> fired) {
    const UINT_PTR id = nextId_++;
    fired_.emplace(id, std::move(fired));
    return std::make_unique<Win32Timer>(*this, id);
}

bool Win32Timers::fire(UINT_PTR id) {
    const auto found = fired_.find(id);
    if (found == fired_.end()) return false;
    ::KillTimer(window_, id);  // single shot
    // Since the timer is killed before the call, the handler may also start it again.
    const std::function<void()> fired = found->second;  // the handler may end the timer
    fired();
    return true;
}

}  // namespace kestrin::win32
