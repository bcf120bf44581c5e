// Folder listing of Windows: one FindFirstFileExW walk gives every item with its attributes.
#include "platform/folder_listing.h"

#include <windows.h>

#include "platform/wide_text_win.h"

namespace kestrin::platform {
namespace {

struct FindHandle {
    HANDLE value = INVALID_HANDLE_VALUE;
    ~FindHandle() {
        if (value != INVALID_HANDLE_VALUE) ::FindClose(value);
    }
};

}  // namespace

Result<std::vector<FolderItem>, FileError> ListFolder(const std::filesystem::path& folder) {
    std::wstring pattern = folder.native();
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data{};
    FindHandle find{::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                       FIND_FIRST_EX_LARGE_FETCH)};
    std::vector<FolderItem> items;
    if (find.value == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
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
            item.kind = FolderItem::Kind::file;
        }
        items.push_back(std::move(item));
    } while (::FindNextFileW(find.value, &data));
    const DWORD error = ::GetLastError();
    if (error != ERROR_NO_MORE_FILES) {
        return Failure(FileError{FileFailure::unreadable, windows::SystemErrorText(error)});
    }
    return items;
}

bool IsFolder(const std::filesystem::path& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace kestrin::platform
