#include "batch/batch_run.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "batch/path_conflicts.h"
#include "model/store_operations.h"

namespace kestrin::batch {
namespace {

// What one thread keeps from file to file: the drawing in work, its flags and buffers, and the
// drawing the filter builds.
struct Worker {
    jww::DrawingContext context;
    JwwData filterOutput;
};

// One entry through read, filter and write, on the thread that runs it.
EntryOutcome ProcessEntry(Worker& worker, const std::string& entry, const BatchOptions& options) {
    jww::DrawingContext& context = worker.context;
    EntryOutcome outcome;
    outcome.input = entry;
    JwwData& current = context.currentDrawing;
    ResetDrawing(current);
    jww::ReadResult read = jww::ReadJwwFile(context, entry, current);
    if (!read) {
        outcome.status = EntryOutcome::Status::readError;
        outcome.error = std::move(read).error();
        return outcome;
    }
    JwwData& filtered = worker.filterOutput;
    FilterDrawing(current, options.selection, filtered, &outcome.filter);
    outcome.output = OutputPath(entry, options.save);
    if (!IsPlainFileName(OutputFileName(EntryFileName(entry), options.save))) {
        // Settings whose text holds a path are refused before a run (NameTextProblem); a name
        // that is still no plain file name (an entry named "..") is not written.
        outcome.status = EntryOutcome::Status::writeError;
        outcome.error =
            jww::DrawingError{jww::DrawingFailure::cannotWrite, 0, "the prefix or suffix makes no valid file name",
                              platform::FileCause::invalidName, 0};
        return outcome;
    }
    if (options.dryRun) {
        outcome.status = EntryOutcome::Status::dryRun;
        return outcome;
    }
    context.writeFaults = options.writeFaults;
    jww::WriteResult written = jww::WriteJwwFile(context, outcome.output, filtered, filtered.header.version);
    if (!written) {
        outcome.status = EntryOutcome::Status::writeError;
        outcome.error = std::move(written).error();
    }
    return outcome;
}

// Tells the observer how an entry ended and adds it to the result's lists.
void Finish(BatchResult& result, BatchObserver* observer, std::size_t number, EntryOutcome outcome) {
    if (observer && outcome.status == EntryOutcome::Status::readError) observer->readFailed(outcome.input, *outcome.error);
    if (observer) observer->entryFinished(number, outcome);
    if (outcome.status == EntryOutcome::Status::readError) result.readErrors.push_back(outcome.input);
    if (outcome.status == EntryOutcome::Status::writeError) result.writeErrors.push_back(outcome.output);
    result.entries.push_back(std::move(outcome));
}

BatchResult RunSequential(const std::vector<std::string>& entries, const BatchOptions& options,
                          BatchObserver* observer) {
    BatchResult result;
    Worker worker;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (observer) observer->entryStarted(i + 1, entries.size(), entries[i]);
        Finish(result, observer, i + 1, ProcessEntry(worker, entries[i], options));
    }
    return result;
}

BatchResult RunParallel(const std::vector<std::string>& entries, const BatchOptions& options,
                        BatchObserver* observer) {
    std::vector<EntryPaths> paths;
    paths.reserve(entries.size());
    for (const std::string& entry : entries) {
        paths.push_back({entry, options.dryRun ? std::string() : OutputPath(entry, options.save)});
    }
    const std::vector<std::vector<std::size_t>> chains = ChainsOfMeetingPaths(paths);

    std::vector<std::optional<EntryOutcome>> outcomes(entries.size());
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> nextChain{0};
    auto work = [&] {
        Worker worker;
        for (std::size_t c = nextChain++; c < chains.size(); c = nextChain++) {
            for (std::size_t i : chains[c]) {
                EntryOutcome outcome = ProcessEntry(worker, entries[i], options);
                std::lock_guard lock(mutex);
                outcomes[i] = std::move(outcome);
                finished.notify_all();
            }
        }
    };
    const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(options.jobs, chains.size()));
    std::vector<std::jthread> workers;
    workers.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);

    // Report in list order as the outcomes arrive.
    BatchResult result;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return outcomes[i].has_value(); });
        EntryOutcome outcome = std::move(*outcomes[i]);
        outcomes[i].reset();
        lock.unlock();
        if (observer) observer->entryStarted(i + 1, entries.size(), outcome.input);
        Finish(result, observer, i + 1, std::move(outcome));
    }
    return result;
}

}  // namespace

BatchResult RunBatch(const std::vector<std::string>& entries, const BatchOptions& options, BatchObserver* observer) {
    if (options.jobs <= 1 || entries.size() <= 1) return RunSequential(entries, options, observer);
    return RunParallel(entries, options, observer);
}

}  // namespace kestrin::batch
