// What a finished run did, counted from its outcomes: the files written, the objects the filter
// took out of them, and the entries that could not be read or written. The command line's summary
// and the window's both count this way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "batch/batch_run.h"

namespace kestrin::batch {

struct RunCounts {
    std::size_t filesWritten = 0;    // a dry run's files that would be written count here too
    std::int64_t objectsDeleted = 0;  // top-level objects, over the files written
    std::size_t readErrors = 0;
    std::size_t writeErrors = 0;
    bool operator==(const RunCounts&) const = default;
};

RunCounts CountsOf(const BatchResult& result);

}  // namespace kestrin::batch
