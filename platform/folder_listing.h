// The subfolders of a folder, for the output folder list, in the order the system's file manager
// shows them.
#pragma once

#include <filesystem>
#include <vector>

namespace kestrin::platform {

// The folders directly in `folder`, sorted by name. On Windows they are listed with
// FindFirstFileExW (no per-entry look-up of times or short names, fetched in large parts, which
// matters on a network folder of thousands of entries) and sorted as Explorer sorts them: letter
// case ignored and runs of digits taken as numbers ("2" before "10"). Elsewhere they are sorted
// as the desktops' file managers and Qt's folder views sort them: letter case (A–Z) ignored.
// Empty when the folder cannot be read.
std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder);

}  // namespace kestrin::platform
