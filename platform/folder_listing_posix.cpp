// Folder listing of POSIX systems: the kind of each item from readdir, a stat only where the
// file system does not give it or an item is a link.
#include "platform/folder_listing.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

#include <system_error>

namespace kestrin::platform {
namespace {

// Closes the stream on every way out of ListFolder, the early returns included.
struct FolderStream {
    DIR* stream = nullptr;
    ~FolderStream() {
        if (stream) ::closedir(stream);
    }
};

// Gives `other` for the mode of a link itself, so callers pass the mode of its target.
FolderItem::Kind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FolderItem::Kind::file;
    if (S_ISDIR(mode)) return FolderItem::Kind::folder;
    return FolderItem::Kind::other;
}

}  // namespace

Result<std::vector<FolderItem>, FileError> ListFolder(const std::filesystem::path& folder) {
    FolderStream folderStream{::opendir(folder.c_str())};
    if (!folderStream.stream) {
        const int error = errno;
        // Both errors mean that no folder is at the path; the rest, such as a refused permission,
        // count as unreadable.
        return Failure(FileError{error == ENOENT || error == ENOTDIR ? FileFailure::missing : FileFailure::unreadable,
                                 std::strerror(error)});
    }
    // Lets fstatat look names up relative to the open folder, without building paths. The
    // descriptor belongs to the stream and is closed with it.
    const int folderFd = ::dirfd(folderStream.stream);
    std::vector<FolderItem> items;
    for (;;) {
        // readdir gives null both at the end and on an error, and leaves errno alone at the end.
        // It must be zero before each call, since a failed fstatat in the round before may have
        // set it.
        errno = 0;
        const dirent* entry = ::readdir(folderStream.stream);
        if (!entry) {
            // An error part-way drops the items read so far: the caller gets a whole list or a
            // failure.
            if (errno != 0) return Failure(FileError{FileFailure::unreadable, std::strerror(errno)});
            break;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        FolderItem item{name, FolderItem::Kind::other};
        struct stat info {};
        switch (entry->d_type) {
            case DT_REG: item.kind = FolderItem::Kind::file; break;
            case DT_DIR: item.kind = FolderItem::Kind::folder; break;
            case DT_LNK:
                // What the link leads to: a file is taken, a folder is not walked into.
                if (::fstatat(folderFd, name, &info, 0) == 0) {
                    // If the target cannot be looked at, as with a dangling link, this is skipped
                    // and the kind stays `other`.
                    item.kind = S_ISDIR(info.st_mode) ? FolderItem::Kind::linkedFolder : KindOfMode(info.st_mode);
                }
                break;
            case DT_UNKNOWN:
                // The item itself is looked at first, because a stat that follows links could not
                // tell a linked folder from a real one. Only a link costs the second look.
                if (::fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
                    if (S_ISLNK(info.st_mode)) {
                        struct stat target {};
                        if (::fstatat(folderFd, name, &target, 0) == 0) {
                            item.kind =
                                S_ISDIR(target.st_mode) ? FolderItem::Kind::linkedFolder : KindOfMode(target.st_mode);
                        }
                    } else {
                        item.kind = KindOfMode(info.st_mode);
                    }
                }
                break;
            default: break;
        }
        items.push_back(std::move(item));
    }
    return items;
}

bool IsFolder(const std::filesystem::path& path) {
    struct stat info {};
    // stat follows links, so a link to a folder gives true and a dangling one false.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> subfolders;
    std::error_code error;
    // With `error` passed in, failures to open or step end the loop instead of throwing.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        // This follows links, so linked folders are listed too; an entry whose kind cannot be
        // found out is left out.
        if (it->is_directory(kindError)) subfolders.push_back(it->path());
    }
    // Letter case ignored, as the desktops' file managers list folders; names that differ only in
    // case keep a fixed order, capitals first.
    const auto folded = [](const std::filesystem::path& path) {
        std::string name = path.filename().string();
        // Only the bytes of A–Z change, so the multi-byte characters of a UTF-8 name stay whole.
        for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return name;
    };
    std::sort(subfolders.begin(), subfolders.end(), [&](const std::filesystem::path& a, const std::filesystem::path& b) {
        const std::string x = folded(a), y = folded(b);
        // "b" thus comes between "A" and "C", where plain byte order would put it after both.
        return x != y ? x < y : a.filename() < b.filename();
    });
    return subfolders;
}

}  // namespace kestrin::platform
