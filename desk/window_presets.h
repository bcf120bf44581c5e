// Window core (no toolkit): presets in the windows. What "設定の保存…" writes and what
// "設定の読込…", "前回の設定" and a preset given at the start bring back, the file the last run's
// settings are kept in for each user, and the preset among the names the program was started
// with (a double-click on a .kestrin file in the file manager).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desk/name_choice.h"
#include "preset/preset_file.h"

namespace kestrin::desk {

// The settings of the window: its boxes, its save settings with the output folder shown, the
// names checked in the "名前で指定" view, and group-name patterns a preset brought (the view lists
// layer names only; they travel on to the run and into the next preset unchanged).
preset::RunSettings SettingsOfWindow(const SelectionBoxes& boxes, const batch::SaveSettings& save,
                                     const NameChoice& names, const std::vector<NamePattern>& groupPatterns);

// The file of the last run's settings in the user's settings folder (the front-end knows where
// that lies on its system).
std::filesystem::path LastRunSettingsFile(const std::filesystem::path& userSettingsFolder);

// Keeps the settings a run started with, making the folder when it is missing.
Result<void, preset::PresetError> KeepLastRunSettings(const std::filesystem::path& userSettingsFolder,
                                                      const preset::RunSettings& settings);

// The first name that names a preset (ending in ".kestrin", any case), as given; the others are
// drawings or nothing.
std::optional<std::string> PresetAmongArguments(const std::vector<std::string>& tokens);

}  // namespace kestrin::desk
