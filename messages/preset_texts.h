// What users are told about preset files, and the captions of the commands that save and load
// them, for the command line and both windows.
#pragma once

#include <string>
#include <vector>

#include "preset/preset_format.h"

namespace kestrin::messages {

inline std::string SavePresetCaption() { return "設定の保存…"; }
inline std::string LoadPresetCaption() { return "設定の読込…"; }
inline std::string LastRunSettingsCaption() { return "前回の設定"; }
inline std::string PresetDialogFilter() { return "Kestrin設定ファイル (*.kestrin)"; }

// Why the preset at `path` could not be read or written. A read that fails changes no setting,
// and the message says so.
std::string PresetErrorMessage(const std::string& path, const preset::PresetError& error);

// The keys of a preset that this version leaves aside; empty when there are none.
std::string IgnoredKeysNote(const std::string& path, const std::vector<std::string>& keys);

}  // namespace kestrin::messages
