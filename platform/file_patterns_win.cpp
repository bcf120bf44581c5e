// Wildcards in file operands, matched against the long names of a folder's files.
#include "platform/file_patterns.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

#include "platform/long_path_win.h"
#include "platform/wide_text_win.h"

namespace kestrin::platform {
namespace {

// The change is made in place and keeps the length. Pattern and name both pass through here, which
// is what makes the exact comparison in Matches ignore letter case.
std::wstring Upper(std::wstring_view text) {
    std::wstring upper(text);
    if (!upper.empty()) ::CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

// "*" any run of characters, "?" one character. The system's own matching is not used: it also
// matches the short 8.3 alias, so that "*.jww" would take "plan.jwwx" (alias PLAN~1.JWW).
bool Matches(std::wstring_view pattern, std::wstring_view name) {
    // `starAt` is the last "*" met and `resumeAt` the place in the name where its run ends for
    // now. With "*AB" against "AAB" the star first takes nothing, "A" fits, and "B" fails on the
    // second "A"; the run then grows to one character and "AB" fits the rest.
    std::size_t p = 0, n = 0, starAt = std::wstring_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::wstring_view::npos) {
            // Going back to the last star is enough: whatever an earlier star could take in
            // addition, the last one can take too.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    // The name is used up here, so a pattern with more than stars left fails: "A?" does not match
    // "A".
    return p == pattern.size();
}

// `folder` is empty (the current folder) or ends in a path separator or a drive's ":".
std::vector<std::wstring> MatchingNames(const std::wstring& folder, std::wstring_view pattern) {
    std::vector<std::wstring> names;
    const std::wstring search = windows::LongPathForm(folder + L"*");
    WIN32_FIND_DATAW found{};
    const HANDLE find = ::FindFirstFileExW(search.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
    // With no names the caller keeps the operand as typed, so an unreadable folder looks the same
    // as one without a match.
    if (find == INVALID_HANDLE_VALUE) return names;
    const std::wstring upperPattern = Upper(pattern);
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (Matches(upperPattern, Upper(found.cFileName))) names.emplace_back(found.cFileName);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        const int order = ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                                 static_cast<int>(b.size()), TRUE);
        // Names that differ only in case are ordered by their exact characters, so the result does
        // not hang on the order of the listing.
        return order == CSTR_LESS_THAN || (order == CSTR_EQUAL && a < b);
    });
    return names;
}

}  // namespace

std::vector<std::string> ExpandFilePatterns(const std::vector<std::string>& operands) {
    std::vector<std::string> expanded;
    expanded.reserve(operands.size());
    for (const std::string& operand : operands) {
        const std::wstring wide = windows::WideFromUtf8(operand);
        // The colon counts as a separator: "C:*.jww" is cut into "C:" and "*.jww". Wildcards
        // before the cut are not expanded, so "a*\b.jww" stays as typed.
        const std::size_t cut = wide.find_last_of(L"\\/:");
        const std::size_t nameStart = cut == std::wstring::npos ? 0 : cut + 1;
        const std::wstring_view name = std::wstring_view(wide).substr(nameStart);
        if (name.find_first_of(L"*?") == std::wstring_view::npos) {
            expanded.push_back(operand);
            continue;
        }
        const std::wstring folderPart = wide.substr(0, nameStart);
        const std::vector<std::wstring> names = MatchingNames(folderPart, name);
        if (names.empty()) {
            expanded.push_back(operand);
            continue;
        }
        for (const std::wstring& match : names) expanded.push_back(windows::Utf8FromWide(folderPart + match));
    }
    return expanded;
}

}  // namespace kestrin::platform
