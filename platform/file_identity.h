// Telling whether two paths name the same file.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace kestrin::platform {

// A text that is equal for two paths when the system takes them for the same file: relative
// parts and links resolved as far as the path exists, and on Windows also letter case, short
// names and drive spellings of one folder. A path none of which exists is made absolute.
std::string SameFileKey(const std::filesystem::path& path);

// The keys of many paths, as SameFileKey gives them, with each folder resolved once: the paths of
// one run mostly lie in a few folders, and resolving every path in full asks the system about
// each of its folders again.
class SameFileKeys {
public:
    std::string of(const std::filesystem::path& path);

private:
    std::unordered_map<std::string, std::string> folderKeys_;
};

}  // namespace kestrin::platform
