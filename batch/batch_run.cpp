#include "batch/batch_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_set>

#include "batch/backup.h"
#include "batch/path_conflicts.h"
#include "jww/image_section.h"
#include "jww/kept_objects_copy.h"
#include "model/drawing_statistics.h"
#include "model/store_operations.h"
#include "platform/file_identity.h"
#include "platform/grouped_replace.h"
#include "platform/memory_budget.h"
#include "platform/sha256.h"

namespace kestrin::batch {
namespace {

// Drawings that replace files wait, written in full, for one flush of their group; a group is
// flushed once it holds this many files or bytes, or its first file has waited this long, so that
// the reports, which follow the flushes, keep coming.
constexpr std::size_t kGroupFiles = 64;
constexpr std::uint64_t kGroupBytes = std::uint64_t{64} << 20;
constexpr std::chrono::milliseconds kGroupAge{250};
// A waiting file keeps its descriptor open until the flush; the groups of all threads together
// hold at most this many.
constexpr std::size_t kWaitingDescriptors = 512;

// A job holds a drawing's images three times at the peak of its work: as read, in the filtered
// drawing, and in the bytes it writes.
constexpr std::uint64_t kCopiesOfImages = 3;

// What one thread keeps from file to file: the drawing in work (filtered where it was read), its
// flags and buffers, and the replacements waiting for their flush.
struct Worker {
    jww::DrawingContext context;
    platform::ReplaceGroup group;
    std::size_t groupFiles = kGroupFiles;
    platform::MemoryBudget* memory = nullptr;  // the run's, shared by all workers

    bool groupDue() const {
        return group.waitingFiles() >= groupFiles || group.waitingBytes() >= kGroupBytes ||
               (group.waitingFiles() > 0 && std::chrono::steady_clock::now() - group.firstWaiting() >= kGroupAge);
    }
};

// For each entry, whether it reads or writes a file an earlier entry writes: such an entry comes
// only after the earlier writes are in place, so that it meets them as a run one file at a time
// would. Paths are compared as the system takes them (links, relative parts).
std::vector<bool> EntriesAfterWrites(const std::vector<RunEntry>& entries, const std::vector<std::string>& outputs,
                                     const BatchOptions& options) {
    std::vector<bool> after(entries.size(), false);
    if (options.dryRun) return after;
    platform::SameFileKeys keys;
    std::unordered_set<std::string> written;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string input = keys.of(platform::PathFromUtf8(entries[i].input));
        std::string output = keys.of(platform::PathFromUtf8(outputs[i]));
        after[i] = written.contains(input) || written.contains(output);
        written.insert(std::move(output));
    }
    return after;
}

// The flush's word on a drawing that waited for it.
void SettleWrite(EntryOutcome& outcome, Result<void, platform::FileError> flushed) {
    if (flushed) return;
    outcome.status = EntryOutcome::Status::writeError;
    outcome.error = jww::DrawingError{jww::DrawingFailure::cannotWrite, 0, std::move(flushed).error().detail};
}

struct Processed {
    EntryOutcome outcome;
    bool waiting = false;  // written in full, waiting in the worker's group to be put in place
};

// The share of the run's memory a worker holds for one drawing. When the drawing is done, its
// large buffers are given back to the system before the share goes back to the budget, so that no
// worker keeps more than it holds.
class DrawingMemory {
public:
    explicit DrawingMemory(Worker& worker) : worker_(worker), share_(worker.memory, kCopiesOfImages) {
        worker_.context.memory = &share_;
    }
    DrawingMemory(const DrawingMemory&) = delete;
    DrawingMemory& operator=(const DrawingMemory&) = delete;
    ~DrawingMemory() {
        worker_.context.memory = nullptr;
        if (share_.held() == 0) return;
        worker_.context.currentDrawing.store.images.reset();
        std::string().swap(worker_.context.outputBuffer);
    }

private:
    Worker& worker_;
    platform::MemoryShare share_;
};

// The objects of each layer that the filter did not keep, with the layers' names.
std::vector<LayerRemoval> RemovedByLayer(const LayerObjectCounts& removedCounts, const JwwHeader& header) {
    std::vector<LayerRemoval> removed;
    for (int group = 0; group < kGroupCount; ++group) {
        for (int layer = 0; layer < kLayersPerGroup; ++layer) {
            const int index = LayerIndex(group, layer);
            const std::int64_t objects = removedCounts.byLayer[index];
            if (objects != 0) removed.push_back({index, objects, header.layerName[index].utf8()});
        }
    }
    return removed;
}

// The objects of each layer in `before` that `filtered` no longer holds.
LayerObjectCounts RemovedCounts(const LayerObjectCounts& before, const JwwData& filtered) {
    LayerObjectCounts removed = CountObjectsByLayer(filtered.store.entities);
    for (int i = 0; i < kLayerCount; ++i) removed.byLayer[i] = before.byLayer[i] - removed.byLayer[i];
    return removed;
}

// One entry through read, filter and write, on the thread that runs it.
Processed ProcessEntry(Worker& worker, const RunEntry& runEntry, const std::string& output,
                       const BatchOptions& options) {
    const std::string& entry = runEntry.input;
    const DrawingMemory memory(worker);
    jww::DrawingContext& context = worker.context;
    EntryOutcome outcome;
    outcome.input = entry;
    JwwData& current = context.currentDrawing;
    ResetDrawing(current);
    jww::ReadResult read = jww::ReadJwwFileHeader(context, entry, current);
    // Where the layers to delete are known before the objects are read, the kept objects are
    // copied from their stored bytes into the output; any drawing the copy does not take is read
    // whole and filtered where it was read, which gives the same bytes.
    jww::KeptObjectsCopy copy;
    const bool copied = read && options.names.empty() &&
                        jww::CopyKeptObjects(context.inputBuffer.view(), context.inputHeaderEnd, current.header,
                                             options.selection, context.readTags, context.writeTags,
                                             context.outputBuffer, copy);
    if (read && !copied) read = jww::ReadJwwFileObjects(context, current);
    if (!read) {
        outcome.status = EntryOutcome::Status::readError;
        outcome.error = std::move(read).error();
        return {std::move(outcome)};
    }
    if (copied) {
        outcome.filter = copy.report;
        if (options.detailedReport) outcome.removedByLayer = RemovedByLayer(copy.removed, current.header);
    } else {
        const bool countsNeeded = options.detailedReport || !options.names.empty();
        const LayerObjectCounts before =
            countsNeeded ? CountObjectsByLayer(current.store.entities) : LayerObjectCounts{};
        if (options.names.empty()) {
            FilterDrawingInPlace(current, options.selection, &outcome.filter);
        } else {
            const LayerSelection resolved =
                ResolveNames(options.selection, options.names, current.header, before, &outcome.names);
            FilterDrawingInPlace(current, resolved, &outcome.filter);
        }
        if (options.detailedReport) outcome.removedByLayer = RemovedByLayer(RemovedCounts(before, current), current.header);
    }
    const JwwData& filtered = current;
    outcome.output = output;
    if (!IsPlainFileName(OutputFileName(EntryFileName(entry), options.save))) {
        // Settings whose text holds a path are refused before a run (NameTextProblem); a name
        // that is still no plain file name (an entry named "..") is not written.
        outcome.status = EntryOutcome::Status::writeError;
        outcome.error =
            jww::DrawingError{jww::DrawingFailure::cannotWrite, 0, "the prefix or suffix makes no valid file name",
                              platform::FileCause::invalidName, 0};
        return {std::move(outcome)};
    }
    if (options.dryRun) {
        outcome.status = EntryOutcome::Status::dryRun;
        return {std::move(outcome)};
    }
    if (options.backup) {
        // Nothing is replaced that could not be kept first; the kept file is in place before the
        // new one is renamed over the output.
        Result<std::string, platform::FileError> kept = options.backup->keep(runEntry, output);
        if (!kept) {
            outcome.status = EntryOutcome::Status::writeError;
            outcome.error = jww::DrawingError{jww::DrawingFailure::cannotWrite, 0,
                                              "the file it replaces could not be kept: " + kept.error().detail};
            return {std::move(outcome)};
        }
        outcome.backup = std::move(kept).value();
    }
    context.writeFaults = options.writeFaults;
    // Written back under the name it was read by, a drawing replaces the file just read, which the
    // read told all the write needs of; a backup moves that file away first.
    const bool writtenBack = outcome.output == entry && !options.backup;
    const platform::ReadFileState* destination = writtenBack ? &context.inputState : nullptr;
    // The filter leaves the header as it was read, so it is written as it was stored.
    const std::string_view storedHeader = context.inputBuffer.view().substr(0, context.inputHeaderEnd);
    Result<platform::ReplaceStep, jww::DrawingError> written =
        copied ? jww::WriteEncodedJwwFile(context, outcome.output, worker.group, destination)
               : jww::WriteJwwFile(context, outcome.output, filtered, filtered.header.version, worker.group,
                                   destination, storedHeader);
    if (!written) {
        outcome.status = EntryOutcome::Status::writeError;
        outcome.error = std::move(written).error();
        return {std::move(outcome)};
    }
    if (options.detailedReport) {
        outcome.writtenBytes = context.outputBuffer.size();
        outcome.writtenSha256 = platform::Sha256Hex(context.outputBuffer);
    }
    return {std::move(outcome), written.value() == platform::ReplaceStep::waiting};
}

// Tells the observer how an entry ended and adds it to the result's lists.
void Finish(BatchResult& result, BatchObserver* observer, std::size_t number, EntryOutcome outcome) {
    if (observer && outcome.status == EntryOutcome::Status::readError) observer->readFailed(outcome.input, *outcome.error);
    if (observer) observer->entryFinished(number, outcome);
    if (outcome.status == EntryOutcome::Status::readError) result.readErrors.push_back(outcome.input);
    if (outcome.status == EntryOutcome::Status::writeError) result.writeErrors.push_back(outcome.output);
    result.entries.push_back(std::move(outcome));
}

// An entry's report follows its write; while a drawing waits for its group's flush, it and the
// entries after it are held, so that the reports keep the list's order.
BatchResult RunSequential(const std::vector<RunEntry>& entries, const std::vector<std::string>& outputs,
                          const BatchOptions& options, platform::MemoryBudget& memory, BatchObserver* observer) {
    const std::vector<bool> afterWrites = EntriesAfterWrites(entries, outputs, options);
    BatchResult result;
    Worker worker;
    worker.memory = &memory;
    struct Held {
        std::size_t number;
        EntryOutcome outcome;
        bool waiting;
        bool started;  // entryStarted already told
    };
    std::vector<Held> held;
    auto flush = [&] {
        std::vector<Result<void, platform::FileError>> flushed = worker.group.flush();
        std::size_t next = 0;
        for (Held& h : held) {
            if (h.waiting) SettleWrite(h.outcome, std::move(flushed[next++]));
            if (observer && !h.started) observer->entryStarted(h.number, entries.size(), entries[h.number - 1].input);
            Finish(result, observer, h.number, std::move(h.outcome));
        }
        held.clear();
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!held.empty() && afterWrites[i]) flush();
        const bool started = held.empty();
        if (observer && started) observer->entryStarted(i + 1, entries.size(), entries[i].input);
        Processed processed = ProcessEntry(worker, entries[i], outputs[i], options);
        if (held.empty() && !processed.waiting) {
            Finish(result, observer, i + 1, std::move(processed.outcome));
            continue;
        }
        held.push_back({i + 1, std::move(processed.outcome), processed.waiting, started});
        if (worker.groupDue()) flush();
    }
    flush();
    return result;
}

BatchResult RunParallel(const std::vector<RunEntry>& entries, const std::vector<std::string>& outputs,
                        const BatchOptions& options, platform::MemoryBudget& memory, BatchObserver* observer) {
    std::vector<EntryPaths> paths;
    paths.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        paths.push_back({entries[i].input, options.dryRun ? std::string() : outputs[i]});
    }
    const std::vector<std::vector<std::size_t>> chains = ChainsOfMeetingPaths(paths);
    // Entries whose paths meet run on one thread, so an entry that must follow earlier writes
    // finds them, if they still wait, in its own thread's group.
    const std::vector<bool> afterWrites = EntriesAfterWrites(entries, outputs, options);
    const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(options.jobs, chains.size()));

    std::vector<std::optional<EntryOutcome>> outcomes(entries.size());
    std::mutex mutex;
    std::condition_variable finished;
    std::atomic<std::size_t> nextChain{0};
    auto work = [&] {
        Worker worker;
        worker.memory = &memory;
        worker.groupFiles = std::clamp<std::size_t>(kWaitingDescriptors / threads, 1, kGroupFiles);
        std::vector<std::pair<std::size_t, EntryOutcome>> waiting;
        auto flush = [&] {
            std::vector<Result<void, platform::FileError>> flushed = worker.group.flush();
            std::lock_guard lock(mutex);
            for (std::size_t k = 0; k < waiting.size(); ++k) {
                SettleWrite(waiting[k].second, std::move(flushed[k]));
                outcomes[waiting[k].first] = std::move(waiting[k].second);
            }
            waiting.clear();
            finished.notify_all();
        };
        for (std::size_t c = nextChain++; c < chains.size(); c = nextChain++) {
            for (std::size_t i : chains[c]) {
                if (afterWrites[i] && !waiting.empty()) flush();
                Processed processed = ProcessEntry(worker, entries[i], outputs[i], options);
                if (processed.waiting) {
                    waiting.emplace_back(i, std::move(processed.outcome));
                } else {
                    std::lock_guard lock(mutex);
                    outcomes[i] = std::move(processed.outcome);
                    finished.notify_all();
                }
                if (worker.groupDue()) flush();
            }
        }
        flush();
    };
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

// The patterns that landed in no drawing read; none when no drawing was read.
std::vector<PatternRef> UnmatchedPatterns(const NameSelection& names, const std::vector<EntryOutcome>& entries) {
    const std::vector<PatternRef> all = AllPatterns(names);
    std::vector<bool> matched(all.size(), false);
    bool anyRead = false;
    for (const EntryOutcome& entry : entries) {
        if (entry.status == EntryOutcome::Status::readError) continue;
        anyRead = true;
        for (std::size_t i = 0; i < entry.names.patterns.size() && i < all.size(); ++i) {
            matched[i] = matched[i] || !entry.names.patterns[i].layers.empty();
        }
    }
    std::vector<PatternRef> unmatched;
    for (std::size_t i = 0; anyRead && i < all.size(); ++i) {
        if (!matched[i]) unmatched.push_back(all[i]);
    }
    return unmatched;
}

}  // namespace

std::uint64_t DefaultMemoryBudget() {
    return std::max(kCopiesOfImages * jww::kMaxInflatedImageBytes, platform::PhysicalMemoryBytes() / 4);
}

BatchResult RunBatch(const std::vector<RunEntry>& entries, const BatchOptions& options, BatchObserver* observer) {
    std::vector<std::string> outputs;
    outputs.reserve(entries.size());
    for (const RunEntry& entry : entries) outputs.push_back(OutputPath(entry, options.save));
    if (!options.dryRun) MakeTreeFolders(entries, outputs);
    platform::MemoryBudget memory(options.memoryBudget != 0 ? options.memoryBudget : DefaultMemoryBudget());
    BatchResult result = options.jobs <= 1 || entries.size() <= 1
                             ? RunSequential(entries, outputs, options, memory, observer)
                             : RunParallel(entries, outputs, options, memory, observer);
    result.unmatchedPatterns = UnmatchedPatterns(options.names, result.entries);
    return result;
}

BatchResult RunBatch(const std::vector<std::string>& entries, const BatchOptions& options, BatchObserver* observer) {
    return RunBatch(NamedEntries(entries), options, observer);
}

}  // namespace kestrin::batch
