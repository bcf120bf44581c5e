// The menu bar's captions with their access keys, for both windows. A menu's key is never one of
// the buttons' (messages/access_keys.h): Alt and that letter would then reach neither. An item's
// key works only while its menu is open.
#pragma once

#include <string>

#include "messages/access_keys.h"
#include "messages/last_run_texts.h"
#include "messages/name_view_texts.h"
#include "messages/preset_texts.h"

namespace kestrin::messages {

// "設定(&T)": the settings of a run (presets).
inline std::string SettingsMenuCaption() { return CaptionWithAccessKey("設定", 'T'); }

inline std::string SavePresetMenuCaption() { return CaptionWithAccessKey(SavePresetCaption(), 'S'); }
inline std::string LoadPresetMenuCaption() { return CaptionWithAccessKey(LoadPresetCaption(), 'O'); }
inline std::string LastRunSettingsMenuCaption() { return CaptionWithAccessKey(LastRunSettingsCaption(), 'P'); }

// "実行結果(&L)": the last run (its report, its output folder, undoing it).
inline std::string LastRunMenuCaption() { return CaptionWithAccessKey("実行結果", 'L'); }

inline std::string SaveReportMenuCaption() { return CaptionWithAccessKey(SaveReportCaption(), 'R'); }
inline std::string OpenOutputFolderMenuCaption() { return CaptionWithAccessKey(OpenOutputFolderCaption(), 'O'); }
inline std::string UndoLastRunMenuCaption() { return CaptionWithAccessKey(UndoLastRunCaption(), 'U'); }

// "対象(&I)": the target list. Its item walks a chosen folder for its drawings.
inline std::string TargetsMenuCaption() { return CaptionWithAccessKey("対象", 'I'); }
inline std::string ChooseFolderMenuCaption() { return CaptionWithAccessKey("フォルダから追加…", 'F'); }
// "レイヤ(&Y)": layers chosen otherwise than by the grid's boxes.
inline std::string LayersMenuCaption() { return CaptionWithAccessKey("レイヤ", 'Y'); }
inline std::string NameViewMenuItemCaption() { return CaptionWithAccessKey(NameViewMenuCaption(), 'N'); }

}  // namespace kestrin::messages
