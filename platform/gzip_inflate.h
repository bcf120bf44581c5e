// Inflating gzip data held in memory, with a bound on what it may grow to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace kestrin::platform {

struct InflateError {
    std::string detail;  // why the data did not inflate: damaged, cut short, over the bound
};

// Inflates one gzip stream or several concatenated members. Fails when the data is damaged,
// ends early, or would inflate to more than `limit` bytes. Such data is refused before any
// buffer is made for its output; data that inflates whole gets a buffer of exactly its size.
Result<std::string, InflateError> InflateGzip(std::string_view gzipData, std::size_t limit);

// The two halves of InflateGzip, for a caller that must know what all of a drawing's images
// inflate to before it makes room for any of them: the size the data inflates to, the data checked
// whole on the way (CRC and length of every member) and nothing kept; then the data inflated into
// a buffer of exactly the size measured.
Result<std::size_t, InflateError> MeasureGzip(std::string_view gzipData, std::size_t limit);
Result<std::string, InflateError> InflateMeasuredGzip(std::string_view gzipData, std::size_t size);

// Compresses bytes as one gzip member (used to build drawings as Jw_cad stores them).
std::string DeflateGzip(std::string_view bytes);

}  // namespace kestrin::platform
