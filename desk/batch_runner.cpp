#include "desk/batch_runner.h"

#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

#include "batch/backup.h"
#include "batch/self_overwrite.h"
#include "kestrin/version.h"
#include "messages/report_rows.h"
#include "messages/run_refusals.h"
#include "platform/local_time.h"

namespace kestrin::desk {

// What the run's thread has reported and the window's thread has not yet taken. Shared with the
// deliveries posted to the window, which may come after the runner has gone.
struct BatchRunner::Queue {
    std::mutex mutex;
    std::size_t started = 0;  // the number of the latest entry reported
    std::deque<std::pair<std::size_t, batch::EntryOutcome>> failures;
    std::optional<batch::BatchResult> result;
    std::optional<std::string> writtenOverItself;  // the entry that refused the run
    // The two entries that refused the run by meeting at one file, and their texts.
    std::optional<std::tuple<batch::MeetingEntries, std::string, std::string>> entriesMeet;
    std::optional<batch::RunReport> report;  // with the run's result or refusal
    std::optional<std::vector<batch::UndoOutcome>> undone;
    bool deliveryPosted = false;  // a delivery is on its way and will take whatever is queued
    BatchRunner* owner = nullptr;  // touched on the window's thread only

    // On the window's thread, unless the runner has gone.
    void deliver() {
        if (owner != nullptr) owner->deliver();
    }
};

namespace {

using Queue = BatchRunner::Queue;

// The program the windows' reports name.
std::string ProgramText() { return std::string("kestrin ") + kVersion; }

// One delivery at a time is on its way; it takes everything queued until it runs.
void PostDelivery(const std::shared_ptr<Queue>& queue, Dispatcher& dispatcher, std::unique_lock<std::mutex>& lock) {
    if (queue->deliveryPosted) return;
    queue->deliveryPosted = true;
    lock.unlock();
    dispatcher.post([queue] { queue->deliver(); });
}

// The engine's observer, on the run's thread: it queues and never waits.
class QueueingObserver final : public batch::BatchObserver {
public:
    QueueingObserver(std::shared_ptr<Queue> queue, Dispatcher& dispatcher)
        : queue_(std::move(queue)), dispatcher_(dispatcher) {}

    void entryStarted(std::size_t number, std::size_t, const std::string&) override {
        std::unique_lock lock(queue_->mutex);
        queue_->started = number;
        postDelivery(lock);
    }
    void entryFinished(std::size_t number, const batch::EntryOutcome& outcome) override {
        using Status = batch::EntryOutcome::Status;
        if (outcome.status != Status::readError && outcome.status != Status::writeError) return;
        std::unique_lock lock(queue_->mutex);
        queue_->failures.emplace_back(number, outcome);
        postDelivery(lock);
    }
    void finished(batch::BatchResult result, batch::RunReport report) {
        std::unique_lock lock(queue_->mutex);
        queue_->result = std::move(result);
        queue_->report = std::move(report);
        postDelivery(lock);
    }
    void writtenOverItself(std::string entry, batch::RunReport report) {
        std::unique_lock lock(queue_->mutex);
        queue_->writtenOverItself = std::move(entry);
        queue_->report = std::move(report);
        postDelivery(lock);
    }
    void entriesMeet(batch::MeetingEntries meeting, std::string firstEntry, std::string secondEntry,
                     batch::RunReport report) {
        std::unique_lock lock(queue_->mutex);
        queue_->entriesMeet.emplace(std::move(meeting), std::move(firstEntry), std::move(secondEntry));
        queue_->report = std::move(report);
        postDelivery(lock);
    }

private:
    void postDelivery(std::unique_lock<std::mutex>& lock) { PostDelivery(queue_, dispatcher_, lock); }

    std::shared_ptr<Queue> queue_;
    Dispatcher& dispatcher_;
};

}  // namespace

BatchRunner::BatchRunner(Dispatcher& dispatcher, RunReports reports)
    : dispatcher_(dispatcher), reports_(std::move(reports)), queue_(std::make_shared<Queue>()) {
    queue_->owner = this;
}

BatchRunner::~BatchRunner() {
    queue_->owner = nullptr;
    if (thread_.joinable()) thread_.join();
}

void BatchRunner::beginWork(std::size_t count) {
    running_ = true;
    shown_ = 0;
    count_ = count;
    // A fresh queue, so that nothing of earlier work is delivered again.
    queue_->owner = nullptr;
    queue_ = std::make_shared<Queue>();
    queue_->owner = this;
}

void BatchRunner::start(std::vector<std::string> entries, batch::BatchOptions options, std::string layers) {
    start(batch::NamedEntries(entries), std::move(options), std::move(layers));
}

void BatchRunner::start(std::vector<batch::RunEntry> entries, batch::BatchOptions options, std::string layers) {
    if (running_) return;
    beginWork(entries.size());
    const platform::LocalTime started = platform::LocalTimeNow();
    batch::RunReport report;
    report.program = ProgramText();
    report.started = platform::Iso8601(started);
    std::error_code error;
    report.workingFolder = platform::PathToUtf8(std::filesystem::current_path(error));
    report.layers = std::move(layers);
    options.detailedReport = true;
    thread_ = std::thread([queue = queue_, &dispatcher = dispatcher_, entries = std::move(entries),
                           options = std::move(options), report = std::move(report),
                           stamp = platform::FileNameStamp(started)]() mutable {
        QueueingObserver observer(queue, dispatcher);
        const batch::EntryFiles files = batch::IdentifyEntryFiles(entries, options.save);
        if (const auto entry = batch::FirstEntryWrittenOverItself(options.save, files)) {
            report.rows = messages::ReportRowsOfRefusedRun(entries, options.save, {*entry},
                                                           messages::WrittenOverItselfMessage(entries[*entry].input));
            observer.writtenOverItself(entries[*entry].input, std::move(report));
            return;
        }
        if (const auto meetings = batch::EntriesMeetingAtOneFile(entries, options.save, files); !meetings.empty()) {
            report.rows = messages::ReportRowsOfMeetings(entries, options.save, meetings);
            const batch::MeetingEntries& meeting = meetings.front();
            observer.entriesMeet(meeting, entries[meeting.first].input, entries[meeting.second].input,
                                 std::move(report));
            return;
        }
        // Each run keeps its files in a folder of its own, named by the run's start.
        std::optional<batch::BackupKeeper> keeper;
        if (options.save.backup) options.backup = &keeper.emplace(stamp);
        batch::BatchResult result = batch::RunBatch(entries, options, &observer);
        report.rows = messages::ReportRowsOf(result);
        observer.finished(std::move(result), std::move(report));
    });
}

void BatchRunner::startUndo(batch::RunReport report) {
    if (running_) return;
    beginWork(0);
    thread_ = std::thread([queue = queue_, &dispatcher = dispatcher_, report = std::move(report)]() mutable {
        std::vector<batch::UndoOutcome> outcomes = batch::UndoRuns({std::move(report)});
        std::unique_lock lock(queue->mutex);
        queue->undone = std::move(outcomes);
        PostDelivery(queue, dispatcher, lock);
    });
}

void BatchRunner::workEnded() {
    thread_.join();
    running_ = false;
    delivering_ = false;
}

void BatchRunner::showProgress(std::size_t number) {
    if (number <= shown_) return;
    shown_ = number;
    if (reports_.progress) reports_.progress(number, count_);
}

void BatchRunner::deliver() {
    // A report is waiting for the user: the loop below takes this one's reports after it.
    if (delivering_) return;
    delivering_ = true;
    const std::shared_ptr<Queue> queue = queue_;
    for (;;) {
        std::unique_lock lock(queue->mutex);
        queue->deliveryPosted = false;  // what is reported from now on is posted again
        if (queue->undone) {
            const std::vector<batch::UndoOutcome> outcomes = std::move(*queue->undone);
            lock.unlock();
            workEnded();
            if (reports_.undone) reports_.undone(outcomes);
            return;
        }
        if (queue->writtenOverItself) {
            const std::string entry = std::move(*queue->writtenOverItself);
            lastReport_ = std::move(queue->report);
            lock.unlock();
            workEnded();
            if (reports_.writtenOverItself) reports_.writtenOverItself(entry);
            return;
        }
        if (queue->entriesMeet) {
            auto [meeting, firstEntry, secondEntry] = std::move(*queue->entriesMeet);
            lastReport_ = std::move(queue->report);
            lock.unlock();
            workEnded();
            if (reports_.entriesMeet) reports_.entriesMeet(meeting, firstEntry, secondEntry);
            return;
        }
        if (!queue->failures.empty()) {
            auto [number, outcome] = std::move(queue->failures.front());
            queue->failures.pop_front();
            lock.unlock();
            showProgress(number);
            if (reports_.failed) reports_.failed(number, outcome);
            if (queue->owner == nullptr) return;  // the runner went while the user was asked
            continue;
        }
        const std::size_t started = queue->started;
        std::optional<batch::BatchResult> result = std::move(queue->result);
        queue->result.reset();
        if (result) lastReport_ = std::move(queue->report);
        lock.unlock();
        showProgress(started);
        if (result) {
            workEnded();
            if (reports_.finished) reports_.finished(*result);
            return;
        }
        break;
    }
    delivering_ = false;
}

}  // namespace kestrin::desk
