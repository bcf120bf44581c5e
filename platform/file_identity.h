// Telling whether two paths name the same file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace kestrin::platform {

// A text that is equal for two paths when the system takes them for the same file: relative
// parts and links resolved as far as the path exists, and on Windows also letter case, short
// names and drive spellings of one folder. A path none of which exists is made absolute.
std::string SameFileKey(const std::filesystem::path& path);

// The keys of many paths, as SameFileKey gives them, asking the system as little as the answer
// allows: the current folder once, each folder resolved once, and, in a folder that many of the
// paths lie in, the folder's names read once instead of each file looked at on its own. The
// paths of one run mostly lie in a few folders.
class SameFileKeys {
public:
    std::string of(const std::filesystem::path& path);

private:
    // What is known of one folder: its key, how often it was asked about, and once that is
    // often, the names in it that are links (or whose kind the listing did not tell).
    struct Folder {
        std::string key;
        std::size_t asked = 0;
        std::optional<std::unordered_set<std::string>> linkNames;
    };
    bool isLink(Folder& folder, const std::filesystem::path& folderPath, const std::filesystem::path& name);

    std::optional<std::filesystem::path> currentFolder_;
    std::unordered_map<std::string, Folder> folders_;
};

}  // namespace kestrin::platform
