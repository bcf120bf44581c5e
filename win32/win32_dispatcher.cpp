#include "win32/win32_dispatcher.h"

#include <utility>

namespace kestrin::win32 {

void Win32Dispatcher::post(std::function<void()> work) {
    const std::lock_guard lock(mutex_);
    if (window_ == nullptr) return;
    queue_.push_back(std::move(work));
    // One message is enough for everything that queues up before the window's thread takes it.
    if (!messagePending_ && ::PostMessageW(window_, kRunPostedWork, 0, 0)) messagePending_ = true;
}

void Win32Dispatcher::runPosted() {
    // Only the work queued when the message came: what is posted meanwhile waits for the next
    // message, so a run that posts without pause never keeps the window from its paint and input.
    std::size_t count = 0;
    {
        const std::lock_guard lock(mutex_);
        messagePending_ = false;
        if (window_ == nullptr) return;
        count = queue_.size();
    }
    for (; count > 0; --count) {
        std::function<void()> work;
        {
            const std::lock_guard lock(mutex_);
            // A message box of earlier work may have run the rest from its own loop already.
            if (window_ == nullptr || queue_.empty()) return;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
    }
}

void Win32Dispatcher::close() {
    std::deque<std::function<void()>> dropped;
    {
        const std::lock_guard lock(mutex_);
        window_ = nullptr;
        dropped.swap(queue_);
    }
}

}  // namespace kestrin::win32
