// Win32 front-end: the main window's controls, their object names and places in the
// client area at 96 dpi (963 x 447, the window's 14445 x 6705 twips at 15 twips a pixel). The
// window scales every place to its monitor's dpi; the tests compare the real places with these.
// Their captions are messages::MainControlCaption's, by the object name.
#pragma once

#include <array>
#include <string_view>

#include "messages/window_layout.h"
#include "model/jww_header.h"
#include "model/layer_selection.h"

namespace kestrin::win32 {

inline constexpr int kClientWidth = messages::kMainClientWidth;
inline constexpr int kClientHeight = messages::kMainClientHeight;

struct Place {
    int x, y, width, height;
};

enum class ControlKind { label, listBox, button, checkBox, groupBox, edit, comboBox, progressBar };

struct ControlLayout {
    int id;                     // the control's identifier, its WM_COMMAND number
    std::string_view name;      // the object name users and tests know it by
    ControlKind kind;
    Place place;
};

// Identifiers of the single controls, named by their role (the object names users and tests know
// them by stand in the layout table); the arrays follow from kGroupBoxBase and kLayerBoxBase.
enum ControlId : int {
    kTargetListLabel = 100,
    kTargetList,
    kFileButton,
    kClearSelectedButton,
    kClearAllButton,
    kFolderOfFirstButton,
    kSaveSettingsFrame,
    kFolderPathField,
    kDriveList,
    kFolderList,
    kSaveModeFrame,
    kNewNameFrame,
    kNewNameBox,
    kPrefixBox,
    kSuffixBox,
    kAffixText,
    kSameNameBox,
    kProgressBar,
    kRunButton,
    kEndButton,
    kLayerFrame,
    kOptionFrame,
    kPreviewButton,
    kFolderNote,            // beside Frame1's title: a typed folder was not found
    kBackupBox,             // below "上書保存": keep each file a run replaces
    kOptionBoxBase = 200,   // Check5_0 .. Check5_5
    kGroupBoxBase = 300,    // CheckG0_0 .. CheckG0_15, one a layer group
    kLayerBoxBase = 400,    // CheckL<g>_<l> at kLayerBoxBase + 16 * g + l
    kMenuItemBase = 1000,   // the menu bar's items (desk/window_menu.h) at kMenuItemBase + their role
    kMenuItemEnd = 1100,
};

inline constexpr int MenuItemId(int role) { return kMenuItemBase + role; }

inline constexpr int GroupBoxId(int layerGroup) { return kGroupBoxBase + layerGroup; }
inline constexpr int LayerBoxId(int layerGroup, int layer) { return kLayerBoxBase + kLayersPerGroup * layerGroup + layer; }
inline constexpr int OptionBoxId(int option) { return kOptionBoxBase + option; }

// The controls outside the layer grid, in tab order.
const std::array<ControlLayout, 24>& SingleControls();

// The layer grid: the group box of a row ("0 Group" .. "F Group"), F at the bottom, and the
// sixteen layer boxes beside it.
Place GroupBoxPlace(int layerGroup);
Place LayerBoxPlace(int layerGroup, int layer);
// The option boxes "非表示レイヤは除外" .. "表示状態固定プロテクトレイヤは除外", two rows of three.
Place OptionBoxPlace(int option);

// "0" .. "F".
inline char16_t LayerDigit(int value) { return L"0123456789ABCDEF"[value]; }

}  // namespace kestrin::win32
