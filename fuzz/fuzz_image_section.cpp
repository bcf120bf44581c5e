// The embedded-image section alone, gzip inflation included: any bytes give success or a failure
// inside the data; a section that reads writes back to one that reads as the same images.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "jww/image_section.h"

using namespace kestrin;
using namespace kestrin::jww;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    JwwEntityStore store;
    if (const Result<void, DrawingError> read = ReadImageSection(in, store); !read) {
        KESTRIN_FUZZ_CHECK(read.error().offset <= size);
        return 0;
    }
    std::size_t inflated = 0;
    for (const EmbeddedImage& image : store.images) inflated += image.data.size();
    KESTRIN_FUZZ_CHECK(inflated <= kMaxInflatedImageBytes + size);

    std::string written;
    ByteWriter out(written);
    WriteImageSection(out, store);
    ByteReader back(written);
    JwwEntityStore reread;
    KESTRIN_FUZZ_CHECK(ReadImageSection(back, reread).ok());
    KESTRIN_FUZZ_CHECK(back.remaining() == 0);
    KESTRIN_FUZZ_CHECK(reread.images.upperBound() == store.images.upperBound());
    for (std::int32_t i = 1; i <= store.images.upperBound(); ++i) {
        KESTRIN_FUZZ_CHECK(reread.images[i].data == store.images[i].data);
        // "a.gz" comes back as "a"; a plain name, and one such as "a.gz.gz" whose bytes are
        // compressed again, come back unchanged.
        const JwwString& name = store.images[i].name;
        const JwwString plain = name.withoutLastCharacters(3);
        const bool dropsSuffix = name.endsWithAscii(".gz") && !plain.endsWithAscii(".gz");
        KESTRIN_FUZZ_CHECK(reread.images[i].name == (dropsSuffix ? plain : name));
    }
    return 0;
}
