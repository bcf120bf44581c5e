// UTF-8 and UTF-16 through MultiByteToWideChar and WideCharToMultiByte.
#include "platform/wide_text_win.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace kestrin::platform::windows {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at `pos`, or 0 when none starts there
// (no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t SequenceLength(std::string_view s, std::size_t pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // C0 and C1 could only begin overlong forms, and F5 and above would pass U+10FFFF. They get 0,
    // as does a continuation byte with no lead before it.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        // After E0, a second byte of 80 to 9F would spell a character below U+0800, which is
        // overlong; after ED, A0 to BF would spell a surrogate. ED A0 80 (U+D800) is refused
        // because A0 is above 9F.
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        // F0 needs at least 90 to reach U+10000, and F4 at most 8F to stay within U+10FFFF.
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (pos + length > s.size()) return 0;
    const auto b1 = static_cast<unsigned char>(s[pos + 1]);
    if (b1 < low || b1 > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[pos + i]))) return 0;
    }
    return length;
}

// Converts well-formed UTF-8, in slices that fit the int counts of the system function.
void AppendWellFormed(std::string_view utf8, std::wstring& out) {
    while (!utf8.empty()) {
        // The slice must not end inside a character, so it backs up until the byte after it begins
        // one. UTF-8 never gives more UTF-16 units than it has bytes, so the result's count fits
        // an int too.
        std::size_t take = std::min<std::size_t>(utf8.size(), INT_MAX / 2);
        while (take < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[take]))) --take;
        const int inCount = static_cast<int>(take);
        const int needed = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inCount, nullptr, 0);
        const std::size_t before = out.size();
        out.resize(before + static_cast<std::size_t>(needed));
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), inCount, out.data() + before, needed);
        utf8.remove_prefix(take);
    }
}

}  // namespace

std::wstring WideFromUtf8(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    std::size_t runStart = 0, pos = 0;
    while (pos < utf8.size()) {
        const std::size_t length = SequenceLength(utf8, pos);
        if (length > 0) {
            pos += length;
            continue;
        }
        // The run before the bad byte is converted first, to keep the order; it may be empty. For
        // 41 E3 81 42, "A" is appended, E3 and 81 become one U+FFFD each, and "B" is the run left
        // for the call after the loop.
        AppendWellFormed(utf8.substr(runStart, pos - runStart), out);
        out.push_back(kReplacement);
        runStart = ++pos;
    }
    AppendWellFormed(utf8.substr(runStart), out);
    return out;
}

std::string Utf8FromWide(std::wstring_view wide) {
    // Unpaired surrogates are replaced first, so that every system version converts the same.
    std::wstring clean(wide);
    for (std::size_t i = 0; i < clean.size(); ++i) {
        const wchar_t c = clean[i];
        // A proper pair is stepped over whole; otherwise its low half would be taken for an
        // unpaired surrogate on the next turn.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < clean.size() && clean[i + 1] >= 0xDC00 && clean[i + 1] <= 0xDFFF) {
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            clean[i] = kReplacement;
        }
    }
    std::string out;
    std::wstring_view rest(clean);
    while (!rest.empty()) {
        // One UTF-16 unit takes at most three UTF-8 bytes, so this slice size keeps the output
        // count within an int. A high surrogate at the slice's end is left for the next one,
        // together with its low half.
        std::size_t take = std::min<std::size_t>(rest.size(), INT_MAX / 4);
        if (take < rest.size() && rest[take - 1] >= 0xD800 && rest[take - 1] <= 0xDBFF) --take;
        const int inCount = static_cast<int>(take);
        const int needed = ::WideCharToMultiByte(CP_UTF8, 0, rest.data(), inCount, nullptr, 0, nullptr, nullptr);
        const std::size_t before = out.size();
        out.resize(before + static_cast<std::size_t>(needed));
        ::WideCharToMultiByte(CP_UTF8, 0, rest.data(), inCount, out.data() + before, needed, nullptr, nullptr);
        rest.remove_prefix(take);
    }
    return out;
}

std::string SystemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer and stores its address through this argument, hence the cast
    // and the LocalFree below. Placeholders such as %1 stay as they are, since no arguments are
    // passed.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
        reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.' || text.back() == L'\x3002')) {
        text.pop_back();
    }
    if (text.empty()) return "Windows error " + std::to_string(code);
    return Utf8FromWide(text);
}

}  // namespace kestrin::platform::windows
