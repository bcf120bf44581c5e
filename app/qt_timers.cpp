/*
 * Backs the window core's timers with single-shot QTimers that are children of the owner. Both the
 * owner and the wrapper may delete the QTimer, in either order, and the QPointer tells the wrapper
 * when the owner was first.
 */
#include "app/qt_timers.h"

#include <QPointer>
#include <QTimer>

namespace kestrin::app {
namespace {

class QtTimer final : public desk::Timer {
public:
    QtTimer(QObject& owner, std::function<void()> fired) : timer_(new QTimer(&owner)) {
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, timer_, std::move(fired));
    }
    ~QtTimer() override { delete timer_.data(); }
    // Starting a timer that already runs begins its time anew; after the owner is gone it does
    // nothing.
    void start(int milliseconds) override {
        if (timer_) timer_->start(milliseconds);
    }
    void stop() override {
        if (timer_) timer_->stop();
    }

private:
    QPointer<QTimer> timer_;  // gone with its owner
};

}  // namespace

std::unique_ptr<desk::Timer> QtTimers::make(std::function<void()> fired) {
    return std::make_unique<QtTimer>(owner_, std::move(fired));
}

}  // namespace kestrin::app
