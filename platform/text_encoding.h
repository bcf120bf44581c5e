// Conversions between the code page 932 (Shift_JIS with Microsoft's extensions) and UTF-16LE
// bytes that JWW files hold and the UTF-8 text the rest of the program shows and compares.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kestrin::platform {

// True for the bytes that open a two-byte character in code page 932.
constexpr bool IsCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Decodes code page 932 bytes character by character: a lead byte and the byte after it make one
// character, any other byte one character by itself. A final lead byte whose trail byte is
// missing is left out. A character the code page does not define becomes U+FFFD.
std::string Cp932ToUtf8(std::string_view bytes);

// Encodes UTF-8 text in code page 932; nullopt when a character has no code page 932 form.
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// Decodes UTF-16LE bytes (an odd final byte is ignored); unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);

// Encodes UTF-8 text as UTF-16LE; invalid UTF-8 sequences become U+FFFD.
std::string Utf8ToUtf16Le(std::string_view utf8);

}  // namespace kestrin::platform
