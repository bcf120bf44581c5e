// What a folder holds, one level deep: every item with its kind, as the walk over a project folder
// needs it, and the subfolders in the file manager's order, for the output folder list.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_access.h"
#include "platform/result.h"

namespace kestrin::platform {

struct FolderItem {
    enum class Kind {
        file,          // a regular file, or a link to one
        folder,        // a folder that is no link
        linkedFolder,  // a link (or, on Windows, a junction) to a folder: never walked into
        other,         // a device, a FIFO, a socket, a dangling link
    };
    std::string name;  // UTF-8, without the folder
    Kind kind = Kind::other;
};

// The items of `folder` in no particular order, "." and ".." left out. A folder that cannot be
// listed is `missing` or `unreadable` with the system's words.
Result<std::vector<FolderItem>, FileError> ListFolder(const std::filesystem::path& folder);

// True when `path` is a folder (a link to a folder counts: the user named it).
bool IsFolder(const std::filesystem::path& path);

// The folders directly in `folder`, sorted by name. On Windows they are listed with
// FindFirstFileExW (no per-entry look-up of times or short names, fetched in large parts, which
// matters on a network folder of thousands of entries) and sorted as Explorer sorts them: letter
// case ignored and runs of digits taken as numbers ("2" before "10"). Elsewhere they are sorted
// as the desktops' file managers and Qt's folder views sort them: letter case (A–Z) ignored.
// Empty when the folder cannot be read.
std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder);

}  // namespace kestrin::platform
