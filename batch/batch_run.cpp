#include "batch/batch_run.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <unordered_set>
#include <mutex>
#include <optional>
#include <thread>

#include "batch/backup.h"
#include "batch/path_conflicts.h"
#include "model/drawing_statistics.h"
#include "model/store_operations.h"
#include "platform/sha256.h"

namespace kestrin::batch {
namespace {

// What one thread keeps from file to file: the drawing in work, its flags and buffers, and the
// drawing the filter builds.
struct Worker {
    jww::DrawingContext context;
    JwwData filterOutput;
};

// The objects of each layer that the filter did not keep, with the layers' names.
std::vector<LayerRemoval> RemovedByLayer(const JwwData& read, const JwwData& filtered) {
    const LayerObjectCounts before = CountObjectsByLayer(read.store.entities);
    const LayerObjectCounts after = CountObjectsByLayer(filtered.store.entities);
    std::vector<LayerRemoval> removed;
    for (int group = 0; group < kGroupCount; ++group) {
        for (int layer = 0; layer < kLayersPerGroup; ++layer) {
            const int index = LayerIndex(group, layer);
            const std::int64_t objects = before.byLayer[index] - after.byLayer[index];
            if (objects != 0) removed.push_back({index, objects, read.header.layerName[index].utf8()});
        }
    }
    return removed;
}

// One entry through read, filter and write, on the thread that runs it.
EntryOutcome ProcessEntry(Worker& worker, const RunEntry& runEntry, const std::string& output,
                          const BatchOptions& options) {
    const std::string& entry = runEntry.input;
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
    if (options.detailedReport) outcome.removedByLayer = RemovedByLayer(current, filtered);
    outcome.output = output;
    if (!IsPlainFileName(OutputFileName(EntryFileName(entry), options.save))) {
        // Settings whose text holds a path are refused before a run (NameTextProblem); a name
        // that is still no plain file name (an entry named "..") is not written.
        outcome.status = EntryOutcome::Status::writeError;
        outcome.error =
            jww::DrawingError{jww::DrawingFailure::cannotWrite, 0, "the prefix or suffix makes no valid file name"};
        return outcome;
    }
    if (options.dryRun) {
        outcome.status = EntryOutcome::Status::dryRun;
        return outcome;
    }
    if (options.backup) {
        // Nothing is replaced that could not be kept first.
        Result<std::string, platform::FileError> kept = options.backup->keep(runEntry, output);
        if (!kept) {
            outcome.status = EntryOutcome::Status::writeError;
            outcome.error = jww::DrawingError{jww::DrawingFailure::cannotWrite, 0,
                                              "the file it replaces could not be kept: " + kept.error().detail};
            return outcome;
        }
        outcome.backup = std::move(kept).value();
    }
    context.writeFaults = options.writeFaults;
    jww::WriteResult written = jww::WriteJwwFile(context, outcome.output, filtered, filtered.header.version);
    if (!written) {
        outcome.status = EntryOutcome::Status::writeError;
        outcome.error = std::move(written).error();
    } else if (options.detailedReport) {
        outcome.writtenBytes = context.outputBuffer.size();
        outcome.writtenSha256 = platform::Sha256Hex(context.outputBuffer);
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

// The folders below the output folder that the drawings found in a tree are written into, made
// before the run; one that cannot be made fails its drawings' writes with the system's words.
void MakeTreeFolders(const std::vector<RunEntry>& entries, const std::vector<std::string>& outputs) {
    std::unordered_set<std::string> made;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].walkedFolder.empty()) continue;
        const std::filesystem::path folder = platform::PathFromUtf8(outputs[i]).parent_path();
        if (folder.empty() || !made.insert(platform::PathToUtf8(folder)).second) continue;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
    }
}

BatchResult RunSequential(const std::vector<RunEntry>& entries, const std::vector<std::string>& outputs,
                          const BatchOptions& options, BatchObserver* observer) {
    BatchResult result;
    Worker worker;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (observer) observer->entryStarted(i + 1, entries.size(), entries[i].input);
        Finish(result, observer, i + 1, ProcessEntry(worker, entries[i], outputs[i], options));
    }
    return result;
}

BatchResult RunParallel(const std::vector<RunEntry>& entries, const std::vector<std::string>& outputs,
                        const BatchOptions& options, BatchObserver* observer) {
    std::vector<EntryPaths> paths;
    paths.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        paths.push_back({entries[i].input, options.dryRun ? std::string() : outputs[i]});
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
                EntryOutcome outcome = ProcessEntry(worker, entries[i], outputs[i], options);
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

BatchResult RunBatch(const std::vector<RunEntry>& entries, const BatchOptions& options, BatchObserver* observer) {
    std::vector<std::string> outputs;
    outputs.reserve(entries.size());
    for (const RunEntry& entry : entries) outputs.push_back(OutputPath(entry, options.save));
    if (!options.dryRun) MakeTreeFolders(entries, outputs);
    if (options.jobs <= 1 || entries.size() <= 1) return RunSequential(entries, outputs, options, observer);
    return RunParallel(entries, outputs, options, observer);
}

BatchResult RunBatch(const std::vector<std::string>& entries, const BatchOptions& options, BatchObserver* observer) {
    return RunBatch(NamedEntries(entries), options, observer);
}

}  // namespace kestrin::batch
