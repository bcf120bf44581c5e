// Folders listed the Windows way: one FindFirstFileExW pass gives every item with its attributes;
// subfolders in Explorer's order.
#include "platform/folder_listing.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/long_path_win.h"
#include "platform/wide_text_win.h"

namespace kestrin::platform {
namespace {

// Ends the search on every return from ListFolder. A failed search is marked by
// INVALID_HANDLE_VALUE, not null, and must not reach FindClose.
struct FindHandle {
    HANDLE value = INVALID_HANDLE_VALUE;
    ~FindHandle() {
        if (value != INVALID_HANDLE_VALUE) ::FindClose(value);
    }
};

}  // namespace

Result<std::vector<FolderItem>, FileError> ListFolder(const std::filesystem::path& folder) {
    std::wstring pattern = folder.native();
    // The separator is added only where it is missing: "C:\a" is searched as "C:\a\*". An empty
    // path gets none, since "\*" would mean the root of the drive.
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern = windows::LongPathForm(pattern + L"*");
    WIN32_FIND_DATAW data{};
    FindHandle find{::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                       FIND_FIRST_EX_LARGE_FETCH)};
    std::vector<FolderItem> items;
    if (find.value == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        // Folders other than a root hold at least "." and "..", so finding nothing at all is an
        // empty list here and not a failure.
        if (error == ERROR_FILE_NOT_FOUND) return items;  // an empty drive root
        const bool missing = error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME || error == ERROR_DIRECTORY;
        return Failure(FileError{missing ? FileFailure::missing : FileFailure::unreadable,
                                 windows::SystemErrorText(error)});
    }
    do {
        const std::wstring_view name = data.cFileName;
        if (name == L"." || name == L"..") continue;
        FolderItem item{windows::Utf8FromWide(name), FolderItem::Kind::other};
        const DWORD attributes = data.dwFileAttributes;
        const bool reparse = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            // Symbolic links and junctions to folders alike: the walk does not go through them.
            item.kind = reparse ? FolderItem::Kind::linkedFolder : FolderItem::Kind::folder;
        } else if ((attributes & FILE_ATTRIBUTE_DEVICE) == 0) {
            // `reparse` is not asked for here, so a link to a file counts as a file.
            item.kind = FolderItem::Kind::file;
        }
        items.push_back(std::move(item));
    } while (::FindNextFileW(find.value, &data));
    // FindNextFileW returns false both at the end and on a failure, and only the last error tells
    // them apart. A failure part-way drops the items gathered so far.
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) {
        return Failure(FileError{FileFailure::unreadable, windows::SystemErrorText(error)});
    }
    return items;
}

bool IsFolder(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test
    // a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) {
    std::vector<std::wstring> names;
    std::wstring search = folder.native();
    // No separator follows a colon: "C:*" searches the current folder of the drive, while "C:\*"
    // would search its root.
    if (!search.empty() && search.back() != L'\\' && search.back() != L'/' && search.back() != L':') search += L'\\';
    search = windows::LongPathForm(search + L"*");
    WIN32_FIND_DATAW found{};
    const HANDLE find = ::FindFirstFileExW(search.c_str(), FindExInfoBasic, &found, FindExSearchLimitToDirectories,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
    // The caller cannot tell an unreadable folder from one without subfolders.
    if (find == INVALID_HANDLE_VALUE) return {};
    do {
        // FindExSearchLimitToDirectories is only a hint: files may come too.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        names.push_back(name);
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        const int order = ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE | SORT_DIGITSASNUMBERS, a.data(),
                                            static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), nullptr,
                                            nullptr, 0);
        // Zero means that the comparison failed; equal names give CSTR_EQUAL, which is not zero.
        if (order == 0) return a < b;  // a system without the flag (before Windows 7)
        // Names the comparison takes as equal, such as "Docs" and "docs", are ordered by their
        // exact characters, so the result does not hang on the order of the listing.
        return order == CSTR_LESS_THAN || (order == CSTR_EQUAL && a < b);
    });
    std::vector<std::filesystem::path> subfolders;
    subfolders.reserve(names.size());
    // Joined to `folder` as it was given, not to `search`, so the form made for the system call
    // does not show in the results.
    for (const std::wstring& name : names) subfolders.push_back(folder / name);
    return subfolders;
}

}  // namespace kestrin::platform
