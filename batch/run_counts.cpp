/*
 * Sums a finished run's outcomes into the few totals a summary shows.
 */
#include "batch/run_counts.h"

namespace kestrin::batch {

RunCounts CountsOf(const BatchResult& result) {
    RunCounts counts;
    for (const EntryOutcome& entry : result.entries) {
        if (entry.status == EntryOutcome::Status::written || entry.status == EntryOutcome::Status::dryRun) {
            ++counts.filesWritten;
            // Entries that failed add nothing here; a drawing going from 120 objects to 100 adds
            // 20.
            counts.objectsDeleted += entry.filter.objectsBefore - entry.filter.objectsAfter;
        }
    }
    counts.readErrors = result.readErrors.size();
    counts.writeErrors = result.writeErrors.size();
    return counts;
}

}  // namespace kestrin::batch
