// Name folding with Windows' own normalization and case mapping.
#include "platform/name_folding.h"

#include <windows.h>

#include <climits>
#include <vector>

#include "platform/wide_text_win.h"

namespace kestrin::platform {
namespace {

// The text in compatibility normalization form (NFKC); the text as it is when the system cannot
// normalize it.
std::wstring Normalized(const std::wstring& text) {
    if (text.empty() || text.size() > INT_MAX / 4) return text;
    const int length = static_cast<int>(text.size());
    int room = ::NormalizeString(NormalizationKC, text.data(), length, nullptr, 0);
    // The first answer is an estimate; a short buffer says how much more it needs.
    for (int attempt = 0; attempt < 8 && room > 0; ++attempt) {
        std::wstring out(static_cast<std::size_t>(room), L'\0');
        const int written = ::NormalizeString(NormalizationKC, text.data(), length, out.data(), room);
        if (written > 0) {
            out.resize(static_cast<std::size_t>(written));
            return out;
        }
        if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
        room = -written;
    }
    return text;
}

// The text in lower case by the invariant locale's simple case mapping.
std::wstring LowerCase(const std::wstring& text) {
    if (text.empty() || text.size() > INT_MAX) return text;
    const int length = static_cast<int>(text.size());
    const int room = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.data(), length, nullptr, 0, nullptr,
                                     nullptr, 0);
    if (room <= 0) return text;
    std::wstring out(static_cast<std::size_t>(room), L'\0');
    const int written = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, text.data(), length, out.data(), room,
                                        nullptr, nullptr, 0);
    if (written <= 0) return text;
    out.resize(static_cast<std::size_t>(written));
    return out;
}

// The text without the characters the system classes as white space.
std::wstring WithoutWhiteSpace(const std::wstring& text) {
    if (text.empty() || text.size() > INT_MAX) return text;
    std::vector<WORD> types(text.size());
    if (!::GetStringTypeW(CT_CTYPE1, text.data(), static_cast<int>(text.size()), types.data())) return text;
    std::wstring kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(types[i] & C1_SPACE)) kept.push_back(text[i]);
    }
    return kept;
}

}  // namespace

std::string FoldName(std::string_view utf8) {
    return windows::Utf8FromWide(WithoutWhiteSpace(LowerCase(Normalized(windows::WideFromUtf8(utf8)))));
}

}  // namespace kestrin::platform
