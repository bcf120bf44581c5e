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
inline std::string SavePresetDialogTitle() { return "設定の保存"; }
inline std::string LoadPresetDialogTitle() { return "設定の読込"; }

// A preset's output folder that is not a folder here (a preset from another computer): the
// other settings are shown, the output folder stays.
inline std::string PresetFolderMissingNote(const std::string& folder) {
    return "設定ファイルの出力先フォルダが見つかりません：" + folder + "\n出力先フォルダは変更されていません。";
}

// Why the preset at `path` could not be read or written. A read that fails changes no setting,
// and the message says so.
std::string PresetErrorMessage(const std::string& path, const preset::PresetError& error);

// The keys of a preset that this version leaves aside; empty when there are none.
std::string IgnoredKeysNote(const std::string& path, const std::vector<std::string>& keys);

}  // namespace kestrin::messages
