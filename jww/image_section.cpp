#include "jww/image_section.h"

#include "jww/archive_primitives.h"
#include "jww/archive_tags.h"
#include "platform/gzip_inflate.h"

namespace kestrin::jww {
namespace {

constexpr std::string_view kCompressedSuffix = ".gz";

std::string DamagedImageMessage(const JwwString& name) {
    return "画像データに不具合があります。（" + name.utf8() + "）";
}

}  // namespace

std::string ReadImageSection(ByteReader& in, JwwEntityStore& store) {
    const std::int32_t count = in.i32();
    if (!in.ok() || count < 0 || static_cast<std::size_t>(count) > in.remaining() / kSmallestImageEntryBytes) {
        return std::string(kFaultyDataMessage);
    }
    store.images.reset();
    store.images.resize(static_cast<std::size_t>(count));
    std::size_t inflatedTotal = 0;
    for (EmbeddedImage& image : store.images) {
        if (!ReadString(in, image.name)) return std::string(kFaultyDataMessage);
        const std::int32_t size = in.i32();
        if (!in.ok() || size < 0 || static_cast<std::size_t>(size) > in.remaining()) {
            return std::string(kFaultyDataMessage);
        }
        const std::string_view stored = in.take(static_cast<std::size_t>(size));
        if (!image.name.endsWithAscii(kCompressedSuffix)) {
            image.data.assign(stored);
            continue;
        }
        platform::InflateResult inflated = platform::InflateGzip(stored, kMaxInflatedImageBytes - inflatedTotal);
        if (!inflated.ok) return DamagedImageMessage(image.name);
        inflatedTotal += inflated.bytes.size();
        image.data = std::move(inflated.bytes);
    }
    return {};
}

void WriteImageSection(ByteWriter& out, const JwwEntityStore& store) {
    out.i32(store.images.upperBound());
    for (const EmbeddedImage& image : store.images) {
        if (image.name.endsWithAscii(kCompressedSuffix)) {
            WriteString(out, image.name.withoutLastCharacters(kCompressedSuffix.size()));
        } else {
            WriteString(out, image.name);
        }
        out.i32(static_cast<std::int32_t>(image.data.size()));
        out.bytes(image.data);
    }
}

}  // namespace kestrin::jww
