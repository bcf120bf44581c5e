#include "platform/gzip_inflate.h"

#include <algorithm>
#include <zlib.h>

namespace kestrin::platform {

namespace {

// One pass over every gzip member of the data. Each piece of output is handed to `take` and only
// counted here, so the pass itself needs no more memory than zlib's window and one chunk.
struct InflatePass {
    bool ok = false;
    std::size_t size = 0;  // the bytes the data inflates to, when ok
    std::string error;
};

template <class Take>
InflatePass Inflate(std::string_view gzipData, std::size_t limit, Take take) {
    InflatePass pass;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        pass.error = "zlib could not be initialised";
        return pass;
    }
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
        if (produced > limit - pass.size) {
            pass.error = "the image inflates beyond the size allowed";
            break;
        }
        take(chunk.data(), produced);
        pass.size += produced;
        if (stream.avail_in == 0 && inputLeft > 0) feed();
        if (rc == Z_STREAM_END) {
            // Another gzip member may follow the first.
            if (stream.avail_in == 0 && inputLeft == 0) {
                pass.ok = true;
                break;
            }
            if (stream.avail_in >= 2 && stream.next_in[0] == 0x1F && stream.next_in[1] == 0x8B) {
                inflateReset(&stream);
                continue;
            }
            pass.ok = true;  // trailing bytes after the last member are ignored, as gzip does
            break;
        }
        if (rc == Z_BUF_ERROR && stream.avail_in == 0 && inputLeft == 0) {
            pass.error = "the gzip data ends early";
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            pass.error = "the gzip data is damaged";
            break;
        }
    }
    inflateEnd(&stream);
    return pass;
}

}  // namespace

// Two passes: the first inflates into nothing and only measures and checks the data (the CRC and
// the length of every member included); only data found whole and within the bound is inflated
// again into a buffer of exactly its size. Damaged data, data that ends early and data that grows
// past the bound thus cost no memory for their output, whatever they would inflate to, and the
// buffer never grows by doubling beyond the image.
InflateResult InflateGzip(std::string_view gzipData, std::size_t limit) {
    InflateResult result;
    const InflatePass measured = Inflate(gzipData, limit, [](const char*, std::size_t) {});
    if (!measured.ok) {
        result.error = measured.error;
        return result;
    }
    result.bytes.resize(measured.size);
    std::size_t filled = 0;
    const InflatePass copied = Inflate(gzipData, measured.size, [&](const char* piece, std::size_t n) {
        std::copy(piece, piece + n, result.bytes.data() + filled);
        filled += n;
    });
    if (!copied.ok || filled != measured.size) {
        result.bytes.clear();
        result.error = copied.ok ? "the gzip data changed while it was inflated" : copied.error;
        return result;
    }
    result.ok = true;
    return result;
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
