// The window core's timers for the Qt window: single-shot QTimers on the window's thread.
#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "desk/timer.h"

namespace kestrin::app {

class QtTimers final : public desk::Timers {
public:
    // The timers live no longer than `owner`.
    explicit QtTimers(QObject& owner) : owner_(owner) {}
    std::unique_ptr<desk::Timer> make(std::function<void()> fired) override;

private:
    QObject& owner_;
};

}  // namespace kestrin::app
