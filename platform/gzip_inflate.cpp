#include "platform/gzip_inflate.h"

#include <algorithm>
#include <zlib.h>

namespace kestrin::platform {

InflateResult InflateGzip(std::string_view gzipData, std::size_t limit) {
    InflateResult result;
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        result.error = "zlib could not be initialised";
        return result;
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

    std::string& out = result.bytes;
    constexpr std::size_t kChunk = 64 * 1024;
    int rc = Z_OK;
    for (;;) {
        if (out.size() >= limit && rc != Z_STREAM_END) {
            // Room is exhausted; the stream may still be at its end with nothing more to give.
            unsigned char probe;
            stream.next_out = &probe;
            stream.avail_out = 1;
            rc = inflate(&stream, Z_NO_FLUSH);
            if (stream.avail_out == 0) {
                result.error = "the image inflates beyond the size allowed";
                break;
            }
        } else {
            const std::size_t before = out.size();
            const std::size_t room = std::min(kChunk, limit - before);
            out.resize(before + room);
            stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
            stream.avail_out = static_cast<uInt>(room);
            rc = inflate(&stream, Z_NO_FLUSH);
            out.resize(before + room - stream.avail_out);
        }
        if (stream.avail_in == 0 && inputLeft > 0) feed();
        if (rc == Z_STREAM_END) {
            // Another gzip member may follow the first.
            if (stream.avail_in == 0 && inputLeft == 0) {
                result.ok = true;
                break;
            }
            if (stream.avail_in >= 2 && stream.next_in[0] == 0x1F && stream.next_in[1] == 0x8B) {
                inflateReset(&stream);
                rc = Z_OK;
                continue;
            }
            result.ok = true;  // trailing bytes after the last member are ignored, as gzip does
            break;
        }
        if (rc == Z_BUF_ERROR && stream.avail_in == 0 && inputLeft == 0) {
            result.error = "the gzip data ends early";
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            result.error = "the gzip data is damaged";
            break;
        }
    }
    inflateEnd(&stream);
    if (!result.ok) result.bytes.clear();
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
