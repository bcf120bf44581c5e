// The menu bar's captions with their access keys, for both windows. A menu's key is never one of
// the buttons' (messages/access_keys.h): Alt and that letter would then reach neither. An item's
// key works only while its menu is open.
#pragma once

#include <string>

#include "messages/access_keys.h"
#include "messages/name_view_texts.h"
#include "messages/preset_texts.h"

namespace kestrin::messages {

// "設定(&T)": the settings of a run (presets).
inline std::string SettingsMenuCaption() { return CaptionWithAccessKey("設定", 'T'); }

inline std::string SavePresetMenuCaption() { return CaptionWithAccessKey(SavePresetCaption(), 'S'); }
inline std::string LoadPresetMenuCaption() { return CaptionWithAccessKey(LoadPresetCaption(), 'O'); }
inline std::string LastRunSettingsMenuCaption() { return CaptionWithAccessKey(LastRunSettingsCaption(), 'P'); }

// "レイヤ(&L)": layers chosen otherwise than by the grid's boxes.
inline std::string LayersMenuCaption() { return CaptionWithAccessKey("レイヤ", 'L'); }
inline std::string NameViewMenuItemCaption() { return CaptionWithAccessKey(NameViewMenuCaption(), 'N'); }

}  // namespace kestrin::messages
