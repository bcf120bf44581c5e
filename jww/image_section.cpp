#include "jww/image_section.h"

#include "jww/archive_primitives.h"
#include "platform/gzip_inflate.h"

namespace kestrin::jww {
namespace {

constexpr std::string_view kCompressedSuffix = ".gz";

Failure<DrawingError> SectionFailure(const ByteReader& in, std::size_t start) {
    return Failure(DrawingError{DrawingFailure::imageSection, in.ok() ? start : in.failPosition(), {}});
}

}  // namespace

Result<void, DrawingError> ReadImageSection(ByteReader& in, JwwEntityStore& store) {
    const std::size_t countStart = in.position();
    const std::int32_t count = in.i32();
    if (!in.ok() || count < 0 || static_cast<std::size_t>(count) > in.remaining() / kSmallestImageEntryBytes) {
        return SectionFailure(in, countStart);
    }
    store.images.reset();
    std::size_t inflatedTotal = 0;
    // Entries are added as they are read: room made in advance for a count that the bytes behind
    // it do not back would cost many times the file's size (an entry holds far more in memory
    // than the five bytes it takes at least on disk).
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t entryStart = in.position();
        EmbeddedImage& image = store.images[store.images.append(EmbeddedImage{})];
        if (!ReadString(in, image.name)) return SectionFailure(in, entryStart);
        const std::int32_t size = in.i32();
        if (!in.ok() || size < 0 || static_cast<std::size_t>(size) > in.remaining()) {
            return SectionFailure(in, entryStart);
        }
        const std::string_view stored = in.take(static_cast<std::size_t>(size));
        if (!image.name.endsWithAscii(kCompressedSuffix)) {
            image.data.assign(stored);
            continue;
        }
        Result<std::string, platform::InflateError> inflated =
            platform::InflateGzip(stored, kMaxInflatedImageBytes - inflatedTotal);
        if (!inflated) return Failure(DrawingError{DrawingFailure::damagedImage, entryStart, image.name.utf8()});
        inflatedTotal += inflated.value().size();
        image.data = std::move(inflated).value();
    }
    return {};
}

void WriteImageSection(ByteWriter& out, const JwwEntityStore& store) {
    out.i32(store.images.upperBound());
    for (const EmbeddedImage& image : store.images) {
        if (!image.name.endsWithAscii(kCompressedSuffix)) {
            WriteString(out, image.name);
        } else if (const JwwString plain = image.name.withoutLastCharacters(kCompressedSuffix.size());
                   !plain.endsWithAscii(kCompressedSuffix)) {
            WriteString(out, plain);
        } else {
            // A name such as "x.gz.gz": without its last ".gz" it would still mark compressed
            // bytes, and the plain bytes written under it would not read back. It keeps its name
            // and its bytes are compressed again, so the image reads back as it was.
            WriteString(out, image.name);
            const std::string compressed = platform::DeflateGzip(image.data);
            out.i32(static_cast<std::int32_t>(compressed.size()));
            out.bytes(compressed);
            continue;
        }
        out.i32(static_cast<std::int32_t>(image.data.size()));
        out.bytes(image.data);
    }
}

}  // namespace kestrin::jww
