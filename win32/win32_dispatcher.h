// Win32 front-end: the window core's dispatcher. Work posted from any thread waits in a queue;
// one message posted to the window (kRunPostedWork) has the window's thread run it, in the order
// of the posts. After close() (the window is going) everything posted is dropped unrun.
#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <mutex>

#include "desk/dispatcher.h"

namespace kestrin::win32 {

inline constexpr UINT kRunPostedWork = WM_APP + 1;

class Win32Dispatcher : public desk::Dispatcher {
public:
    explicit Win32Dispatcher(HWND window) : window_(window) {}

    void post(std::function<void()> work) override;
    // On the window's thread, when kRunPostedWork arrives: runs the work queued by then, one item
    // after the other; work posted meanwhile comes with the next message. A message box shown by
    // one item runs the items after it from its own message loop, still in order.
    void runPosted();
    // Drops the queue and every later post.
    void close();

private:
    std::mutex mutex_;
    HWND window_;
    std::deque<std::function<void()>> queue_;
    bool messagePending_ = false;
};

}  // namespace kestrin::win32
