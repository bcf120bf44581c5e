// Runs a batch on a thread of its own so that the window keeps repainting, and hands each report
// of the engine to the UI thread, where the thread waits until it has been dealt with: the
// reports, and the message boxes they raise, come one at a time and in list order.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "batch/batch_run.h"

namespace kestrin::app {

// Called on the UI thread.
struct BatchReports {
    std::function<void(std::size_t number, std::size_t count, const std::string& entry)> entryStarted;
    std::function<void(const std::string& entry, const jww::DrawingError& error)> readFailed;
    std::function<void(std::size_t number, const batch::EntryOutcome& outcome)> entryFinished;
    std::function<void(const batch::BatchResult& result)> finished;
};

class BatchWorker : public QObject {
    Q_OBJECT
public:
    explicit BatchWorker(BatchReports reports, QObject* parent = nullptr);
    // Stops waiting for the UI thread and lets a run still in work finish before it returns.
    ~BatchWorker() override;

    bool running() const { return running_; }
    // Starts a run unless one is in work; `finished` ends it.
    void start(std::vector<std::string> entries, batch::BatchOptions options);

    struct Handshake;

private:
    BatchReports reports_;
    std::shared_ptr<Handshake> handshake_;
    std::jthread thread_;
    bool running_ = false;
};

}  // namespace kestrin::app
