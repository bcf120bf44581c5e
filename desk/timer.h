// Window core (no toolkit): timers on the window's thread, beside the dispatcher. The core decides
// how long to wait (the highlight settling, a retry while a run works, a note's time on screen);
// each front-end fires the timer from its own event loop, and tests fire it by hand.
#pragma once

#include <functional>
#include <memory>

namespace kestrin::desk {

class Timer {
public:
    virtual ~Timer() = default;
    // Fires once, `milliseconds` from now, on the window's thread; a start while it waits starts
    // the wait again.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
};

class Timers {
public:
    virtual ~Timers() = default;
    // A stopped timer that calls `fired` each time it fires; it never fires once destroyed.
    virtual std::unique_ptr<Timer> make(std::function<void()> fired) = 0;
};

}  // namespace kestrin::desk
