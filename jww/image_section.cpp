#include "jww/image_section.h"

#include "jww/archive_primitives.h"
#include "platform/gzip_inflate.h"

#include <vector>

namespace kestrin::jww {
namespace {

constexpr std::string_view kCompressedSuffix = ".gz";

Failure<DrawingError> SectionFailure(const ByteReader& in, std::size_t start) {
    return Failure(DrawingError{DrawingFailure::imageSection, in.ok() ? start : in.failPosition(), {}});
}

}  // namespace

// Two passes: the first checks every entry and measures what it inflates to, keeping nothing; only
// when the whole section is sound, and the job has the memory for all of it, are the images made.
// A damaged image thus still fails at its own entry, before anything after it is looked at.
Result<void, DrawingError> ReadImageSection(ByteReader& in, JwwEntityStore& store, platform::MemoryShare* memory) {
    const std::size_t countStart = in.position();
    const std::int32_t count = in.i32();
    if (!in.ok() || count < 0 || static_cast<std::size_t>(count) > in.remaining() / kSmallestImageEntryBytes) {
        return SectionFailure(in, countStart);
    }
    store.images.reset();
    struct StoredImage {
        JwwString name;
        std::string_view stored;
        bool compressed = false;
        std::size_t size = 0;  // in memory
    };
    // Entries are added as they are read: room made in advance for a count that the bytes behind
    // it do not back would cost many times the file's size (an entry holds far more in memory
    // than the five bytes it takes at least on disk).
    std::vector<StoredImage> entries;
    std::size_t inflatedTotal = 0;
    std::uint64_t bytesInMemory = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t entryStart = in.position();
        StoredImage& entry = entries.emplace_back();
        if (!ReadString(in, entry.name)) return SectionFailure(in, entryStart);
        const std::int32_t size = in.i32();
        if (!in.ok() || size < 0 || static_cast<std::size_t>(size) > in.remaining()) {
            return SectionFailure(in, entryStart);
        }
        entry.stored = in.take(static_cast<std::size_t>(size));
        entry.compressed = entry.name.endsWithAscii(kCompressedSuffix);
        entry.size = entry.stored.size();
        if (entry.compressed) {
            Result<std::size_t, platform::InflateError> measured =
                platform::MeasureGzip(entry.stored, kMaxInflatedImageBytes - inflatedTotal);
            if (!measured) return Failure(DrawingError{DrawingFailure::damagedImage, entryStart, entry.name.utf8()});
            entry.size = measured.value();
            inflatedTotal += entry.size;
        }
        bytesInMemory += entry.size;
    }
    if (memory) memory->takeForImages(bytesInMemory);
    for (StoredImage& entry : entries) {
        EmbeddedImage& image = store.images[store.images.append(EmbeddedImage{})];
        image.name = std::move(entry.name);
        if (!entry.compressed) {
            image.data.assign(entry.stored);
            continue;
        }
        Result<std::string, platform::InflateError> inflated = platform::InflateMeasuredGzip(entry.stored, entry.size);
        if (!inflated) return Failure(DrawingError{DrawingFailure::damagedImage, countStart, image.name.utf8()});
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
