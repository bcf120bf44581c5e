// The window core's dispatcher for the Qt window: work posted from any thread runs on the thread
// of the receiving object (the main window), through Qt's event queue.
#pragma once

#include <QObject>
#include <mutex>

#include "desk/dispatcher.h"

namespace kestrin::app {

class QtDispatcher final : public desk::Dispatcher {
public:
    explicit QtDispatcher(QObject& receiver) : receiver_(&receiver) {}

    void post(std::function<void()> work) override;
    // On the receiver's thread, before the receiver goes: later posts are dropped unrun. Work
    // already queued goes with the receiver. A thread still running (a drawing read for the
    // insight) may hold the dispatcher longer than the window lives.
    void close();

private:
    std::mutex mutex_;
    QObject* receiver_;
};

}  // namespace kestrin::app
