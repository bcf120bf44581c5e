// Telling whether two paths name the same file.
#pragma once

#include <filesystem>
#include <string>

namespace kestrin::platform {

// A text that is equal for two paths when the system takes them for the same file: relative
// parts and links resolved as far as the path exists, and on Windows also letter case, short
// names and drive spellings of one folder. A path none of which exists is made absolute.
std::string SameFileKey(const std::filesystem::path& path);

}  // namespace kestrin::platform
