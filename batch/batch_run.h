// The batch run: every entry in list order is read, filtered and written under its output name;
// entries that cannot be read or written are listed and the run goes on. The window and the
// command line both run their batches through here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/output_path.h"
#include "jww/jww_file.h"
#include "model/layer_filter.h"
#include "model/layer_selection.h"
#include "model/name_selection.h"
#include "platform/file_access.h"

namespace kestrin::batch {

class BackupKeeper;

struct BatchOptions {
    LayerSelection selection;  // as accepted by ValidateRun
    NameSelection names;       // resolved in each drawing and added to `selection` there
    SaveSettings save;
    unsigned jobs = 1;    // files in work at once; 1 follows the list strictly one file at a time
    bool dryRun = false;  // read and filter, write nothing
    // The bytes all jobs together may hold in the large buffers of their drawings (embedded
    // images and their copies); 0: the larger of what one drawing at the bound of its images
    // needs and a quarter of the machine's memory. A job that would go beyond it waits.
    std::uint64_t memoryBudget = 0;
    const platform::WriteFaults* writeFaults = nullptr;  // failures to inject, for tests
    // Count the removed objects per layer and take the size and SHA-256 of each file written,
    // for a report of the run.
    bool detailedReport = false;
    // Keeps every file an output replaces before it is replaced (batch/backup.h); none if null.
    BackupKeeper* backup = nullptr;
};

// The objects a run removed from one layer of a drawing.
struct LayerRemoval {
    int layerIndex = 0;        // LayerIndex(layerGroup, layer)
    std::int64_t objects = 0;  // top-level objects removed
    std::string name;          // the layer's name in the drawing (UTF-8), often empty
};

struct EntryOutcome {
    enum class Status { written, readError, writeError, dryRun };
    std::string input;   // the entry path exactly as listed
    std::string output;  // the output path (empty when the entry could not be read)
    Status status = Status::written;
    // Why the entry was not written: the read's failure (readError) or the write's (writeError).
    std::optional<jww::DrawingError> error;
    FilterReport filter;
    // With BatchOptions::detailedReport: the layers objects were removed from, in layer order,
    // and for a written file its size and SHA-256.
    std::vector<LayerRemoval> removedByLayer;
    std::uint64_t writtenBytes = 0;
    std::string writtenSha256;
    std::string backup;  // where the file the output replaced was kept (BatchOptions::backup)
    // Where each name pattern landed in this drawing (empty without patterns or when unread).
    NameResolution names;
};

struct BatchResult {
    std::vector<EntryOutcome> entries;     // in list order
    std::vector<std::string> readErrors;   // entry paths that could not be read, in list order
    std::vector<std::string> writeErrors;  // output paths that could not be written, in list order
    // The name patterns that selected no layer in any drawing read: most often a misspelt name.
    // Empty when no drawing could be read, since then nothing is known of the names.
    std::vector<PatternRef> unmatchedPatterns;
};

// Told what happens, on the thread that called RunBatch, always in list order.
class BatchObserver {
public:
    virtual ~BatchObserver() = default;
    // Entry `number` (1-based) of `count` is about to be reported.
    virtual void entryStarted(std::size_t number, std::size_t count, const std::string& entry) {
        (void)number, (void)count, (void)entry;
    }
    // The reader could not read an entry.
    virtual void readFailed(const std::string& entry, const jww::DrawingError& error) { (void)entry, (void)error; }
    virtual void entryFinished(std::size_t number, const EntryOutcome& outcome) { (void)number, (void)outcome; }
};

// Runs the batch. With one job the entries run strictly in list order, each reported before the
// next is read. With more, files run on several threads; entries whose paths meet run in list
// order on one thread, so the files, the lists and the messages are those of the one-job run.
BatchResult RunBatch(const std::vector<std::string>& entries, const BatchOptions& options,
                     BatchObserver* observer = nullptr);
// The same over drawings that may have been found in folders (batch/drawing_search.h): their
// outputs keep their tree below the output folder, whose subfolders are made as needed.
BatchResult RunBatch(const std::vector<RunEntry>& entries, const BatchOptions& options,
                     BatchObserver* observer = nullptr);

// What a run's memory budget is when the options leave it at 0.
std::uint64_t DefaultMemoryBudget();

}  // namespace kestrin::batch
