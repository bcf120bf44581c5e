// Telling whether two paths name the same file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kestrin::platform {

// A text that is equal for two paths when the system takes them for the same file: relative
// parts and links resolved as far as the path exists, and on Windows also letter case, short
// names and drive spellings of one folder. A path none of which exists is made absolute.
std::string SameFileKey(const std::filesystem::path& path);

// A path's key, as SameFileKey gives it, and whether the path names a folder (a link to a folder
// counts: whoever named it meant the folder).
struct PathIdentity {
    std::string key;
    bool folder = false;
};

// The keys of many paths, as SameFileKey gives them, asking the system as little as the answer
// allows: the current folder once, each folder resolved once, and, in a folder that many of the
// paths lie in, the folder's names read once instead of each file looked at on its own. The
// paths of one run mostly lie in a few folders.
class SameFileKeys {
public:
    std::string of(const std::filesystem::path& path);
    // The key, as of() gives it, and whether the path is a folder. The look that tells a plain
    // name from a link tells a folder from a file too, so this costs the system what of() does,
    // save for links and paths resolved in full.
    PathIdentity identify(const std::filesystem::path& path);

private:
    // What a folder's listing, or a look at one name, tells of a name in it.
    enum class NameKind {
        plain,   // a file (or a device, a pipe), or nothing by that name
        folder,  // a folder that is no link
        link,    // a link, or a name whose kind the listing did not tell
    };
    // What is known of one folder: its key, how often it was asked about, and once that is
    // often, the names in it that are links (or whose kind the listing did not tell) and those
    // that are folders.
    struct Listing {
        std::unordered_set<std::string> links;
        std::unordered_set<std::string> folders;
    };
    struct Folder {
        std::string key;
        std::size_t asked = 0;
        std::optional<Listing> listing;
    };
    static std::optional<Listing> readListing(const std::filesystem::path& folder);
    PathIdentity look(const std::filesystem::path& path, bool askFolder);
    // A path that is absolute and normal, with a name in a folder.
    PathIdentity lookPlain(const std::string& absolute, bool askFolder);
    // `path` is the folder's path and the name joined.
    NameKind kindOf(Folder& folder, const std::string& folderPath, std::string_view name, const std::string& path);

    std::optional<std::filesystem::path> currentFolder_;
    std::unordered_map<std::string, Folder> folders_;
};

}  // namespace kestrin::platform
