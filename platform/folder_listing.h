// What a folder holds, one level deep, as the walk over a project folder needs it.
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

}  // namespace kestrin::platform
