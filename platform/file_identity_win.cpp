// Paths that name one file on Windows: the system's own final name of the part that exists,
// compared without regard to letter case as NTFS and FAT compare names.
#include "platform/file_identity.h"

#include <windows.h>

#include <vector>

#include "platform/long_path_win.h"
#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"

namespace kestrin::platform {
namespace {

// The name the system gives an existing file or folder once links, short names and substituted
// drives are resolved; empty when it cannot be opened.
std::wstring FinalName(const std::filesystem::path& path) {
    const windows::UniqueHandle opened(::CreateFileW(windows::LongPathForm(path).c_str(), 0,
                                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!opened.valid()) return {};
    const HANDLE file = opened.get();
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
    if (length >= name.size()) {
        name.resize(length + 1);
        length = ::GetFinalPathNameByHandleW(file, name.data(), static_cast<DWORD>(name.size()), 0);
    }
    if (length == 0 || length >= name.size()) return {};
    name.resize(length);
    return name;
}

std::wstring Uppercase(const std::wstring& text) {
    if (text.empty()) return text;
    std::wstring upper(text.size(), L'\0');
    const int length = ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, text.c_str(),
                                       static_cast<int>(text.size()), upper.data(), static_cast<int>(upper.size()),
                                       nullptr, nullptr, 0);
    if (length <= 0) return text;
    upper.resize(static_cast<std::size_t>(length));
    return upper;
}

}  // namespace

std::string SameFileKey(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) absolute = path;
    absolute = absolute.lexically_normal();
    // The deepest part of the path that exists gets its final name; the names below it follow.
    std::vector<std::filesystem::path> missing;
    std::filesystem::path existing = absolute;
    std::wstring resolved = FinalName(existing);
    while (resolved.empty() && existing.has_relative_path()) {
        missing.push_back(existing.filename());
        existing = existing.parent_path();
        resolved = FinalName(existing);
    }
    std::filesystem::path key = resolved.empty() ? existing : std::filesystem::path(resolved);
    for (auto name = missing.rbegin(); name != missing.rend(); ++name) key /= *name;
    return windows::Utf8FromWide(Uppercase(key.native()));
}

std::string SameFileKeys::of(const std::filesystem::path& path) { return look(path, false).key; }

PathIdentity SameFileKeys::identify(const std::filesystem::path& path) { return look(path, true); }

// A plain name in a folder takes the folder's key and its own name in capitals, as the system
// compares it; the system is asked only whether the file is a link, which tells a folder too. A
// name that may be a short name (it holds "~"), that ends in a dot or a space (which the system
// drops), or whose file is a link, is resolved in full. The system makes ".." climb by the
// spelling, as lexically_normal does.
PathIdentity SameFileKeys::look(const std::filesystem::path& path, bool askFolder) {
    const auto isFolder = [](DWORD attributes) {
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    };
    const auto inFull = [&] {
        return PathIdentity{SameFileKey(path), askFolder && isFolder(::GetFileAttributesW(windows::LongPathForm(path).c_str()))};
    };
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return inFull();
    const std::filesystem::path normal = absolute.lexically_normal();
    const std::wstring name = normal.filename().native();
    if (name.empty() || name == L"." || name == L".." || name.find(L'~') != std::wstring::npos ||
        name.back() == L'.' || name.back() == L' ') {
        return inFull();
    }
    const DWORD attributes = ::GetFileAttributesW(windows::LongPathForm(normal).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return PathIdentity{SameFileKey(path), isFolder(attributes)};
    }
    const std::filesystem::path folder = normal.parent_path();
    auto [known, inserted] = folders_.try_emplace(windows::Utf8FromWide(folder.native()));
    if (inserted) known->second.key = SameFileKey(folder);
    const std::filesystem::path key = std::filesystem::path(windows::WideFromUtf8(known->second.key)) / Uppercase(name);
    return PathIdentity{windows::Utf8FromWide(key.native()), isFolder(attributes)};
}

}  // namespace kestrin::platform
