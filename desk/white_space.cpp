#include "desk/white_space.h"

#include <cstdint>

namespace kestrin::desk {
namespace {

// Two or three bytes: every white space character lies below U+10000.
struct Decoded {
    char32_t c = 0;
    std::size_t length = 0;  // 0 when the bytes form no character
};

std::uint8_t Byte(std::string_view text, std::size_t at) { return static_cast<std::uint8_t>(text[at]); }

bool Continues(std::string_view text, std::size_t at) { return at < text.size() && (Byte(text, at) & 0xC0) == 0x80; }

// The character that starts at `at`, when it is one of up to three bytes.
Decoded DecodeAt(std::string_view text, std::size_t at) {
    const std::uint8_t lead = Byte(text, at);
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2 && Continues(text, at + 1)) {
        return {static_cast<char32_t>(((lead & 0x1F) << 6) | (Byte(text, at + 1) & 0x3F)), 2};
    }
    if ((lead & 0xF0) == 0xE0 && Continues(text, at + 1) && Continues(text, at + 2)) {
        const char32_t c = static_cast<char32_t>(((lead & 0x0F) << 12) | ((Byte(text, at + 1) & 0x3F) << 6) |
                                                 (Byte(text, at + 2) & 0x3F));
        if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) return {c, 3};
    }
    return {};
}

// The length of the white space character that ends just before `end`; 0 when none does.
std::size_t WhiteSpaceBefore(std::string_view text, std::size_t end) {
    const std::string_view before = text.substr(0, end);
    for (std::size_t length = 1; length <= 3 && length <= end; ++length) {
        const Decoded d = DecodeAt(before, end - length);
        if (d.length == length) return IsWhiteSpace(d.c) ? length : 0;
    }
    return 0;
}

}  // namespace

bool IsWhiteSpace(char32_t c) {
    if (c == 0x20 || (c >= 0x09 && c <= 0x0D)) return true;
    switch (c) {
        case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
            return true;
        default:
            return c >= 0x2000 && c <= 0x200A;
    }
}

std::string TrimWhiteSpace(std::string_view utf8) {
    std::size_t begin = 0;
    while (begin < utf8.size()) {
        const Decoded d = DecodeAt(utf8, begin);
        if (d.length == 0 || !IsWhiteSpace(d.c)) break;
        begin += d.length;
    }
    std::size_t end = utf8.size();
    while (end > begin) {
        const std::size_t length = WhiteSpaceBefore(utf8, end);
        if (length == 0) break;
        end -= length;
    }
    return std::string(utf8.substr(begin, end - begin));
}

}  // namespace kestrin::desk
