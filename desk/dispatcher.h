// Window core (no toolkit): how work reaches the window's thread. A run or a background read
// never touches the window itself; it posts what the window is to do, and the window's thread
// runs it later. Qt posts through its event queue, a Win32 window through PostMessage.
#pragma once

#include <functional>

namespace kestrin::desk {

class Dispatcher {
public:
    virtual ~Dispatcher() = default;
    // Callable from any thread. `work` runs on the window's thread after the caller has returned,
    // in the order of the posts; once the window has gone, it is dropped unrun.
    virtual void post(std::function<void()> work) = 0;
};

}  // namespace kestrin::desk
