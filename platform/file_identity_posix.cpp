#include "platform/file_identity.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

#include "platform/file_access.h"

namespace kestrin::platform {
namespace {

// Paths asked about in one folder before its names are read in one listing: below this, looking
// at each file costs the system less than reading a large folder would.
constexpr std::size_t kPathsBeforeListing = 8;

// Whether a folder compares names without regard to letter case (a FAT volume, a case-folding
// ext4 folder): one of its names, with the case of its letters turned, is looked up.
bool FoldsCase(const std::filesystem::path& folder, const std::string& name) {
    std::string turned = name;
    for (char& c : turned) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    struct stat info {};
    return ::lstat((folder / turned).c_str(), &info) == 0;
}

// The absolute spelling of `path`, taken in `currentFolder` where it is relative, where every part
// of it is a plain name (no empty part, no "." or "..", no separator at the end): then it is
// already its normal form, and its folder and name are found by its last separator.
std::optional<std::string> PlainAbsolute(const std::string& currentFolder, const std::string& path) {
    if (path.empty()) return std::nullopt;
    std::string absolute;
    if (path.front() == '/') {
        absolute = path;
    } else {
        absolute.reserve(currentFolder.size() + 1 + path.size());
        absolute = currentFolder;
        if (absolute.empty() || absolute.back() != '/') absolute += '/';
        absolute += path;
    }
    if (absolute.size() < 2 || absolute.front() != '/') return std::nullopt;
    for (std::size_t start = 1;;) {
        const std::size_t end = absolute.find('/', start);
        const std::string_view part =
            std::string_view(absolute).substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        if (end == std::string::npos) return absolute;
        start = end + 1;
    }
}

}  // namespace

// The path is made absolute first: of a relative path none of which exists yet (an output in the
// current folder), weakly_canonical keeps the relative spelling, which would then never meet the
// absolute spelling of the same file.
std::string SameFileKey(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return PathToUtf8(path.lexically_normal());
    std::filesystem::path key = std::filesystem::weakly_canonical(absolute, error);
    if (error) key = absolute.lexically_normal();
    return PathToUtf8(key);
}

// What a folder's listing tells of its names; nullopt when the folder cannot be read, or when it
// folds letter case, where a name need not be spelled as listed and each path is looked at on its
// own.
std::optional<SameFileKeys::Listing> SameFileKeys::readListing(const std::filesystem::path& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return std::nullopt;
    Listing names;
    std::string withLetters;  // a name to tell by whether the folder folds case
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) names.links.emplace(name);
        if (entry->d_type == DT_DIR && name != "." && name != "..") names.folders.emplace(name);
        if (withLetters.empty() && name != "." && name != ".." &&
            std::any_of(name.begin(), name.end(), [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; })) {
            withLetters = name;
        }
    }
    ::closedir(listing);
    if (!withLetters.empty() && FoldsCase(folder, withLetters)) return std::nullopt;
    return names;
}

SameFileKeys::NameKind SameFileKeys::kindOf(Folder& folder, const std::string& folderPath, std::string_view name,
                                            const std::string& path) {
    if (!folder.listing && ++folder.asked == kPathsBeforeListing + 1) {
        folder.listing = readListing(std::filesystem::path(folderPath));
    }
    if (folder.listing) {
        const std::string named(name);
        if (folder.listing->links.contains(named)) return NameKind::link;
        return folder.listing->folders.contains(named) ? NameKind::folder : NameKind::plain;
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return NameKind::plain;
    if (S_ISLNK(info.st_mode)) return NameKind::link;
    return S_ISDIR(info.st_mode) ? NameKind::folder : NameKind::plain;
}

std::string SameFileKeys::of(const std::filesystem::path& path) { return look(path, false).key; }

PathIdentity SameFileKeys::identify(const std::filesystem::path& path) { return look(path, true); }

// A path that names a plain file in a folder takes the folder's key and its own name; one whose
// last part is a link, or that climbs out of a folder with "..", which a link below it would
// change, is resolved in full. A name the folder does not hold is no link: an output that does not
// exist yet is known by its folder and its name.
PathIdentity SameFileKeys::look(const std::filesystem::path& path, bool askFolder) {
    // Resolved in full; whether it is a folder is asked of the system on its own.
    const auto inFull = [askFolder](const std::filesystem::path& resolved) {
        struct stat info {};
        return PathIdentity{SameFileKey(resolved),
                            askFolder && ::stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode)};
    };
    if (!currentFolder_) {
        std::error_code error;
        currentFolder_ = std::filesystem::current_path(error);
        if (error) currentFolder_ = std::filesystem::path();
    }
    if (currentFolder_->empty() && path.is_relative()) return inFull(path);
    if (std::optional<std::string> plain = PlainAbsolute(currentFolder_->native(), path.native())) {
        return lookPlain(*plain, askFolder);
    }
    const std::filesystem::path absolute = path.is_absolute() ? path : *currentFolder_ / path;
    for (const std::filesystem::path& part : absolute) {
        if (part == "..") return inFull(absolute);
    }
    const std::filesystem::path normal = absolute.lexically_normal();
    const std::filesystem::path name = normal.filename();
    if (name.empty() || name == "." || name == "..") return inFull(absolute);
    return lookPlain(normal.native(), askFolder);
}

PathIdentity SameFileKeys::lookPlain(const std::string& absolute, bool askFolder) {
    const std::size_t slash = absolute.rfind('/');
    const std::string folderPath = slash == 0 ? std::string("/") : absolute.substr(0, slash);
    const std::string_view name = std::string_view(absolute).substr(slash + 1);
    auto [known, inserted] = folders_.try_emplace(folderPath);
    Folder& folder = known->second;
    if (inserted) folder.key = SameFileKey(std::filesystem::path(folderPath));
    const NameKind kind = kindOf(folder, folderPath, name, absolute);
    if (kind == NameKind::link) {
        struct stat info {};
        return PathIdentity{SameFileKey(std::filesystem::path(absolute)),
                            askFolder && ::stat(absolute.c_str(), &info) == 0 && S_ISDIR(info.st_mode)};
    }
    std::string key = folder.key;
    if (!key.empty() && key.back() != '/') key += '/';
    key += name;
    return PathIdentity{std::move(key), kind == NameKind::folder};
}

}  // namespace kestrin::platform
