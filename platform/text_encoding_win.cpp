// The conversions through the code page 932 and UTF-8 tables of Windows.
#include "platform/text_encoding.h"

#include <windows.h>

#include <climits>

#include "platform/wide_text_win.h"

namespace kestrin::platform {
namespace {

constexpr UINT kCodePage932 = 932;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// Decodes code page 932 bytes that all belong to defined characters; false when one does not.
bool DecodeDefined(std::string_view bytes, std::wstring& out) {
    if (bytes.empty()) {
        out.clear();
        return true;
    }
    if (bytes.size() > INT_MAX) return false;
    const int inCount = static_cast<int>(bytes.size());
    const int needed = ::MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, bytes.data(), inCount, nullptr, 0);
    if (needed <= 0) return false;
    out.resize(static_cast<std::size_t>(needed));
    return ::MultiByteToWideChar(kCodePage932, MB_ERR_INVALID_CHARS, bytes.data(), inCount, out.data(), needed) ==
           needed;
}

// Single bytes that code page 932 leaves without a character. Windows' table maps them to U+0080
// and to private-use characters so that any byte survives a round trip; here, as in other
// implementations of the code page, they are undefined.
bool IsUndefinedSingleByte(unsigned char b) { return b == 0x80 || b == 0xA0 || b >= 0xFD; }

// The JIS forms of characters that code page 932 holds in Microsoft's form only, as other
// implementations of the code page take them: the JIS wave dash is stored as the full-width
// tilde, the yen sign as the backslash byte that Japanese fonts show as a yen sign, and so on.
wchar_t CodePage932Variant(wchar_t c) {
    switch (c) {
        case 0x00A2: return 0xFFE0;  // cent sign
        case 0x00A3: return 0xFFE1;  // pound sign
        case 0x00A5: return 0x005C;  // yen sign
        case 0x00AC: return 0xFFE2;  // not sign
        case 0x2014: return 0x2015;  // em dash
        case 0x2016: return 0x2225;  // double vertical line
        case 0x203E: return 0x007E;  // overline
        case 0x2212: return 0xFF0D;  // minus sign
        case 0x301C: return 0xFF5E;  // wave dash
        default: return c;
    }
}

}  // namespace

std::string Cp932ToUtf8(std::string_view bytes) {
    // Most text is all defined characters and converts in one call; the system splits it into
    // characters by the same lead byte rule.
    bool plain = true;
    for (std::size_t pos = 0; pos < bytes.size() && plain;) {
        const auto b = static_cast<unsigned char>(bytes[pos]);
        const std::size_t width = IsCp932LeadByte(b) ? 2 : 1;
        plain = pos + width <= bytes.size() && !(width == 1 && IsUndefinedSingleByte(b));
        pos += width;
    }
    std::wstring wide;
    if (plain && DecodeDefined(bytes, wide)) return windows::Utf8FromWide(wide);

    std::string out;
    out.reserve(bytes.size() * 3 / 2);
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[pos]);
        const std::size_t width = IsCp932LeadByte(b) ? 2 : 1;
        if (pos + width > bytes.size()) break;  // a final lone lead byte is left out
        if (!(width == 1 && IsUndefinedSingleByte(b)) && DecodeDefined(bytes.substr(pos, width), wide)) {
            out += windows::Utf8FromWide(wide);
        } else {
            out.append(kReplacementUtf8);
        }
        pos += width;
    }
    return out;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    if (utf8.empty()) return std::string();
    if (utf8.size() > INT_MAX / 2) return std::nullopt;
    const int wideCount = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                                static_cast<int>(utf8.size()), nullptr, 0);
    if (wideCount <= 0) return std::nullopt;  // not valid UTF-8
    std::wstring wide(static_cast<std::size_t>(wideCount), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          wideCount);
    for (wchar_t& c : wide) c = CodePage932Variant(c);
    // No best fit: a character the code page lacks is refused, never swapped for a look-alike.
    BOOL usedDefault = FALSE;
    const int needed = ::WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide.data(), wideCount, nullptr, 0,
                                             nullptr, &usedDefault);
    if (needed <= 0 || usedDefault) return std::nullopt;
    std::string out(static_cast<std::size_t>(needed), '\0');
    ::WideCharToMultiByte(kCodePage932, WC_NO_BEST_FIT_CHARS, wide.data(), wideCount, out.data(), needed, nullptr,
                          &usedDefault);
    if (usedDefault) return std::nullopt;
    // Nor is a character encoded as one of the bytes the decoder holds undefined.
    for (std::size_t pos = 0; pos < out.size();) {
        const auto b = static_cast<unsigned char>(out[pos]);
        if (!IsCp932LeadByte(b) && IsUndefinedSingleByte(b)) return std::nullopt;
        pos += IsCp932LeadByte(b) ? 2 : 1;
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::wstring wide(bytes.size() / 2, L'\0');  // an odd final byte is ignored
    for (std::size_t i = 0; i < wide.size(); ++i) {
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    }
    return windows::Utf8FromWide(wide);
}

std::string Utf8ToUtf16Le(std::string_view utf8) {
    const std::wstring wide = windows::WideFromUtf8(utf8);
    std::string out(wide.size() * 2, '\0');
    for (std::size_t i = 0; i < wide.size(); ++i) {
        out[2 * i] = static_cast<char>(wide[i] & 0xFF);
        out[2 * i + 1] = static_cast<char>((wide[i] >> 8) & 0xFF);
    }
    return out;
}

}  // namespace kestrin::platform
