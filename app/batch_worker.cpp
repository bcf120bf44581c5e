#include "app/batch_worker.h"

#include <condition_variable>
#include <mutex>

namespace kestrin::app {

// Shared by the run's thread and the UI thread; outlives both sides' use of it.
struct BatchWorker::Handshake {
    std::mutex mutex;
    std::condition_variable delivered;
    bool abandoned = false;  // the worker is going: the run's thread no longer waits
};

namespace {

// Posts `report` to the thread of `context` and waits until it has run there.
void Deliver(QObject* context, const std::shared_ptr<BatchWorker::Handshake>& handshake,
             std::function<void()> report) {
    auto done = std::make_shared<bool>(false);  // guarded by the handshake's mutex
    QMetaObject::invokeMethod(
        context,
        [handshake, done, report = std::move(report)] {
            report();
            {
                std::lock_guard lock(handshake->mutex);
                *done = true;
            }
            handshake->delivered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(handshake->mutex);
    handshake->delivered.wait(lock, [&] { return *done || handshake->abandoned; });
}

// The engine's observer on the run's thread. Every report carries copies, so nothing it refers
// to lives on this thread's stack.
class MarshallingObserver final : public batch::BatchObserver {
public:
    MarshallingObserver(QObject* context, std::shared_ptr<BatchWorker::Handshake> handshake,
                        const BatchReports& reports)
        : context_(context), handshake_(std::move(handshake)), reports_(reports) {}

    void entryStarted(std::size_t number, std::size_t count, const std::string& entry) override {
        Deliver(context_, handshake_, [this, number, count, entry] { reports_.entryStarted(number, count, entry); });
    }
    void readFailed(const std::string& entry, const jww::DrawingError& error) override {
        Deliver(context_, handshake_, [this, entry, error] { reports_.readFailed(entry, error); });
    }
    void entryFinished(std::size_t number, const batch::EntryOutcome& outcome) override {
        Deliver(context_, handshake_, [this, number, outcome] { reports_.entryFinished(number, outcome); });
    }

private:
    QObject* context_;
    std::shared_ptr<BatchWorker::Handshake> handshake_;
    const BatchReports& reports_;
};

}  // namespace

BatchWorker::BatchWorker(BatchReports reports, QObject* parent)
    : QObject(parent), reports_(std::move(reports)), handshake_(std::make_shared<Handshake>()) {}

BatchWorker::~BatchWorker() {
    {
        std::lock_guard lock(handshake_->mutex);
        handshake_->abandoned = true;
    }
    handshake_->delivered.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BatchWorker::start(std::vector<std::string> entries, batch::BatchOptions options) {
    if (running_) return;
    running_ = true;
    thread_ = std::jthread([this, entries = std::move(entries), options = std::move(options)] {
        MarshallingObserver observer(this, handshake_, reports_);
        batch::BatchResult result = batch::RunBatch(entries, options, &observer);
        QMetaObject::invokeMethod(
            this,
            [this, result = std::move(result)] {
                thread_.join();
                running_ = false;
                reports_.finished(result);
            },
            Qt::QueuedConnection);
    });
}

}  // namespace kestrin::app
