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

namespace {

// Where a string's payload begins (from the string's first byte) and how it is encoded.
struct StringShape {
    std::uint32_t payloadOffset = 0;
    StringForm form = StringForm::cp932;
};

// Reads a string's prefix and takes its payload: false (and the reader failed) when the string
// does not fit in what is left.
bool TakeString(ByteReader& in, StringShape& shape) {
    const std::size_t start = in.position();
    std::uint64_t units = in.u8();
    if (units == 0xFF) {
        std::uint16_t word = in.u16();
        if (word == 0xFFFE) {
            shape.form = StringForm::utf16;
            units = in.u8();
            if (units == 0xFF) units = ReadWideLength(in, in.u16());
        } else {
            units = ReadWideLength(in, word);
        }
    }
    if (!in.ok()) return false;
    shape.payloadOffset = static_cast<std::uint32_t>(in.position() - start);
    const std::uint64_t byteCount = shape.form == StringForm::utf16 ? units * 2 : units;
    if (byteCount > in.remaining()) {
        in.fail();
        return false;
    }
    in.take(static_cast<std::size_t>(byteCount));
    return true;
}

}  // namespace

bool ReadString(ByteReader& in, JwwString& out) {
    const std::size_t start = in.position();
    StringShape shape;
    if (!TakeString(in, shape)) return false;
    out.assignEncoded(in.bytes().substr(start, in.position() - start), shape.payloadOffset, shape.form);
    return true;
}

bool SkipString(ByteReader& in) {
    StringShape shape;
    return TakeString(in, shape);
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
