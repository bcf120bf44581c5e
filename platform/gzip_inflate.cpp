#include "platform/gzip_inflate.h"

#include <algorithm>
#include <zlib.h>

namespace kestrin::platform {

namespace {

// One pass over every gzip member of the data. Each piece of output is handed to `take` and only
// counted here, so the pass itself needs no more memory than zlib's window and one chunk. Gives
// the number of bytes the data inflates to.
template <class Take>
Result<std::size_t, InflateError> Inflate(std::string_view gzipData, std::size_t limit, Take take) {
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return Failure(InflateError{"zlib could not be initialised"});
    std::size_t size = 0;
    const char* problem = nullptr;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzipData.data()));
    // zlib counts in 32-bit units; data beyond that is fed in slices.
    std::size_t inputLeft = gzipData.size();
    auto feed = [&] {
        const auto slice = static_cast<uInt>(std::min<std::size_t>(inputLeft, 1u << 30));
        stream.avail_in = slice;
        inputLeft -= slice;
    };
    feed();

    constexpr std::size_t kChunk = 64 * 1024;
    std::string chunk(kChunk, '\0');
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(kChunk);
        const int rc = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = kChunk - stream.avail_out;
        if (produced > limit - size) {
            problem = "the image inflates beyond the size allowed";
            break;
        }
        take(chunk.data(), produced);
        size += produced;
        if (stream.avail_in == 0 && inputLeft > 0) feed();
        if (rc == Z_STREAM_END) {
            // Another gzip member may follow the first.
            if (stream.avail_in == 0 && inputLeft == 0) break;
            if (stream.avail_in >= 2 && stream.next_in[0] == 0x1F && stream.next_in[1] == 0x8B) {
                inflateReset(&stream);
                continue;
            }
            break;  // trailing bytes after the last member are ignored, as gzip does
        }
        if (rc == Z_BUF_ERROR && stream.avail_in == 0 && inputLeft == 0) {
            problem = "the gzip data ends early";
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            problem = "the gzip data is damaged";
            break;
        }
    }
    inflateEnd(&stream);
    if (problem != nullptr) return Failure(InflateError{problem});
    return size;
}

}  // namespace

// Two passes: the first inflates into nothing and only measures and checks the data (the CRC and
// the length of every member included); only data found whole and within the bound is inflated
// again into a buffer of exactly its size. Damaged data, data that ends early and data that grows
// past the bound thus cost no memory for their output, whatever they would inflate to, and the
// buffer never grows by doubling beyond the image.
Result<std::string, InflateError> InflateGzip(std::string_view gzipData, std::size_t limit) {
    Result<std::size_t, InflateError> measured = MeasureGzip(gzipData, limit);
    if (!measured) return Failure(std::move(measured).error());
    return InflateMeasuredGzip(gzipData, measured.value());
}

Result<std::size_t, InflateError> MeasureGzip(std::string_view gzipData, std::size_t limit) {
    return Inflate(gzipData, limit, [](const char*, std::size_t) {});
}

Result<std::string, InflateError> InflateMeasuredGzip(std::string_view gzipData, std::size_t size) {
    std::string bytes(size, '\0');
    std::size_t filled = 0;
    Result<std::size_t, InflateError> copied = Inflate(gzipData, size, [&](const char* piece, std::size_t n) {
        std::copy(piece, piece + n, bytes.data() + filled);
        filled += n;
    });
    if (!copied) return Failure(std::move(copied).error());
    if (filled != size) return Failure(InflateError{"the gzip data changed while it was inflated"});
    return bytes;
}

std::string DeflateGzip(std::string_view bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace kestrin::platform
