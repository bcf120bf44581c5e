#include "app/qt_dispatcher.h"

namespace kestrin::app {

void QtDispatcher::post(std::function<void()> work) {
    // Held while posting, so that the receiver cannot go between the check and the post.
    std::lock_guard lock(mutex_);
    if (receiver_ == nullptr) return;
    QMetaObject::invokeMethod(receiver_, std::move(work), Qt::QueuedConnection);
}

void QtDispatcher::close() {
    std::lock_guard lock(mutex_);
    receiver_ = nullptr;
}

}  // namespace kestrin::app
