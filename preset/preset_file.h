// Reading and writing preset files.
#pragma once

#include <string>

#include "preset/preset_format.h"

namespace kestrin::preset {

// The preset in the file at `path` (UTF-8); a file larger than any preset is refused unread.
Result<ReadPreset, PresetError> LoadPresetFile(const std::string& path);

// Writes the preset of `settings` to `path` (UTF-8), replacing the file only once the new one
// is complete.
Result<void, PresetError> SavePresetFile(const std::string& path, const RunSettings& settings);

}  // namespace kestrin::preset
