#include "jww/archive_primitives.h"

namespace kestrin::jww {

std::uint32_t ReadCount(ByteReader& in) {
    const std::uint16_t word = in.u16();
    if (word != 0xFFFF) return word;
    return in.u32();
}

std::uint16_t ToCount16(std::uint32_t count) {
    return count <= 0xFFFE ? static_cast<std::uint16_t>(count) : 0xFFFF;
}

void WriteCount(ByteWriter& out, std::uint32_t count) {
    const std::uint16_t word = ToCount16(count);
    out.u16(word);
    if (word == 0xFFFF) out.u32(count);
}

namespace {

// The length that follows a first byte of 0xFF: a 16-bit length below 0xFFFF, else 32 bits.
std::uint64_t ReadWideLength(ByteReader& in, std::uint16_t word) {
    if (word != 0xFFFF) return word;
    return in.u32();
}

}  // namespace

bool ReadString(ByteReader& in, JwwString& out) {
    const std::size_t start = in.position();
    StringForm form = StringForm::cp932;
    std::uint64_t units = in.u8();
    if (units == 0xFF) {
        std::uint16_t word = in.u16();
        if (word == 0xFFFE) {
            form = StringForm::utf16;
            units = in.u8();
            if (units == 0xFF) units = ReadWideLength(in, in.u16());
        } else {
            units = ReadWideLength(in, word);
        }
    }
    if (!in.ok()) return false;
    const std::size_t payloadOffset = in.position() - start;
    const std::uint64_t byteCount = form == StringForm::utf16 ? units * 2 : units;
    if (byteCount > in.remaining()) {
        in.fail();
        return false;
    }
    in.take(static_cast<std::size_t>(byteCount));
    out.assignEncoded(in.bytes().substr(start, in.position() - start), static_cast<std::uint32_t>(payloadOffset), form);
    return true;
}

void WriteString(ByteWriter& out, const JwwString& text) { out.bytes(text.encoded()); }

std::string_view ReadClassName(ByteReader& in) {
    const std::uint16_t length = in.u16();
    return in.take(length);
}

void WriteClassHeader(ByteWriter& out, std::string_view className, std::int32_t version) {
    out.u16(0xFFFF);
    out.u16(static_cast<std::uint16_t>(version));
    out.u16(static_cast<std::uint16_t>(className.size()));
    out.bytes(className);
}

}  // namespace kestrin::jww
