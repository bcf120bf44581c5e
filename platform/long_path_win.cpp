/*
 * Resolves a long path before adding the prefix, because Windows no longer interprets ".", ".." or
 * "/" in a prefixed path.
 */
#include "platform/long_path_win.h"

#include <windows.h>

namespace kestrin::platform::windows {

std::wstring LongPathForm(const std::wstring& path) {
    constexpr std::size_t kShortEnough = MAX_PATH - 12;
    if (path.size() < kShortEnough || path.substr(0, 4) == L"\\\\?\\" || path.substr(0, 4) == L"\\\\.\\") {
        return path;
    }
    const std::wstring& given = path;
    std::wstring full(given.size() + MAX_PATH, L'\0');
    DWORD length = ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    // A buffer too small makes the call return the size needed, terminating null included; on
    // success it returns the length without the null.
    if (length >= full.size()) {
        full.resize(length + 1);
        length = ::GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (length == 0 || length >= full.size()) return given;
    full.resize(length);
    // \\server\share becomes \\?\UNC\server\share, its two leading backslashes dropped.
    if (full.substr(0, 2) == L"\\\\") return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace kestrin::platform::windows
