// The archive primitives on arbitrary bytes: each input is a program of operations, one byte
// choosing the next primitive. Every value read writes back to bytes that read as the same value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "jww/archive_primitives.h"
#include "jww/archive_tags.h"

using namespace kestrin;
using namespace kestrin::jww;

namespace {

void CheckCount(ByteReader& in) {
    const std::size_t start = in.position();
    const std::uint32_t count = ReadCount(in);
    if (!in.ok()) return;
    std::string written;
    ByteWriter out(written);
    WriteCount(out, count);
    ByteReader back(written);
    KESTRIN_FUZZ_CHECK(ReadCount(back) == count && back.ok() && back.remaining() == 0);
    // The shortest form is the one written; a count read in its shortest form comes back as read.
    const std::string_view consumed = in.bytes().substr(start, in.position() - start);
    if (consumed.size() == 2 || count >= 0xFFFF) KESTRIN_FUZZ_CHECK(written == consumed);
}

void CheckString(ByteReader& in) {
    const std::size_t start = in.position();
    const std::size_t before = in.remaining();
    JwwString text;
    if (!ReadString(in, text)) {
        KESTRIN_FUZZ_CHECK(!in.ok());
        return;
    }
    KESTRIN_FUZZ_CHECK(text.encoded() == in.bytes().substr(start, in.position() - start));
    KESTRIN_FUZZ_CHECK(text.encoded().size() <= before);
    if (text.form() == StringForm::utf16) KESTRIN_FUZZ_CHECK(text.payload().size() % 2 == 0);
    std::string written;
    ByteWriter out(written);
    WriteString(out, text);
    KESTRIN_FUZZ_CHECK(written == text.encoded());

    // The decoded text, the shortest form of the same payload, and the helpers over the payload.
    const std::string utf8 = text.utf8();
    const JwwString shortest = JwwString::FromPayload(text.payload(), text.form());
    KESTRIN_FUZZ_CHECK(shortest.payload() == text.payload() && shortest.form() == text.form());
    ByteReader reread(shortest.encoded());
    JwwString again;
    KESTRIN_FUZZ_CHECK(ReadString(reread, again) && reread.remaining() == 0 && again == shortest);
    const JwwString shorter = text.withoutLastCharacters(3);
    KESTRIN_FUZZ_CHECK(shorter.form() == text.form() && shorter.payload().size() <= text.payload().size());
    (void)text.endsWithAscii(".gz");
    (void)JwwString::FromUtf8(utf8, text.form()).utf8();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
    ArchiveTagState tags;
    while (in.ok() && in.remaining() > 0) {
        switch (in.u8() % 4) {
            case 0: CheckCount(in); break;
            case 1: CheckString(in); break;
            case 2: {
                const std::size_t before = in.remaining();
                const std::string_view name = ReadClassName(in);
                KESTRIN_FUZZ_CHECK(name.size() <= before);
                break;
            }
            case 3: {
                const Result<EntityType, DrawingFailure> tag = ReadObjectTag(in, tags);
                if (tag) {
                    KESTRIN_FUZZ_CHECK(tag.value() != EntityType::none);
                } else {
                    KESTRIN_FUZZ_CHECK(tag.error() == DrawingFailure::objectList ||
                                       tag.error() == DrawingFailure::unknownObjectClass);
                    tags.reset();
                }
                break;
            }
        }
    }
    return 0;
}
