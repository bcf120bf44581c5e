// Inflating gzip data held in memory, with a bound on what it may grow to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrin::platform {

struct InflateResult {
    bool ok = false;
    std::string bytes;  // the inflated data when ok
    std::string error;  // why it failed otherwise (damaged data, over the bound)
};

// Inflates one gzip stream or several concatenated members. Fails when the data is damaged,
// ends early, or would inflate to more than `limit` bytes. Such data is refused before any
// buffer is made for its output; data that inflates whole gets a buffer of exactly its size.
InflateResult InflateGzip(std::string_view gzipData, std::size_t limit);

// Compresses bytes as one gzip member (used to build drawings as Jw_cad stores them).
std::string DeflateGzip(std::string_view bytes);

}  // namespace kestrin::platform
