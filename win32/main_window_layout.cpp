#include "win32/main_window_layout.h"

namespace kestrin::win32 {
namespace {

using Kind = ControlKind;

// The left half: the target list and its buttons, the save settings, the run. The right half,
// from x 400: the layer grid over the option boxes.
constexpr std::array<ControlLayout, 23> kSingleControls = {{
    {kTargetListLabel, "Label2", Kind::label, L"対象ファイル　（エクスプローラーからドラックも可)", {8, 6, 384, 16}},
    {kTargetList, "List1", Kind::listBox, L"", {8, 24, 272, 128}},
    {kFileButton, "Command1", Kind::button, L"ファイル選択", {288, 24, 104, 26}},
    {kClearSelectedButton, "Command5", Kind::button, L"選択クリア", {288, 56, 104, 26}},
    {kClearAllButton, "Command4", Kind::button, L"ALL クリア", {288, 88, 104, 26}},
    // The preview opens a window of its own, so the window keeps its size and its controls.
    {kPreviewButton, "CommandPreview", Kind::button, L"プレビュー", {288, 120, 104, 26}},
    {kFolderOfFirstButton, "Command2", Kind::button, L"対象ファイルと同じフォルダ（先頭のファイル）", {8, 156, 384, 24}},
    {kSaveSettingsFrame, "Frame1", Kind::groupBox, L"保存条件の指定", {8, 184, 384, 216}},
    {kFolderPathField, "Dir1Path", Kind::edit, L"", {16, 202, 368, 22}},
    {kDriveList, "Drive1", Kind::comboBox, L"", {16, 230, 200, 240}},
    {kFolderList, "Dir1", Kind::listBox, L"", {16, 258, 200, 134}},
    {kSaveModeFrame, "Frame4", Kind::groupBox, L"", {224, 226, 160, 166}},
    {kNewNameFrame, "Frame5", Kind::groupBox, L"", {232, 234, 144, 102}},
    {kNewNameBox, "Check1", Kind::checkBox, L"別名保存", {242, 250, 126, 20}},
    {kPrefixBox, "Check2", Kind::checkBox, L"前付", {242, 274, 60, 20}},
    {kSuffixBox, "Check3", Kind::checkBox, L"後付", {306, 274, 62, 20}},
    {kAffixText, "Text13", Kind::edit, L"", {242, 302, 126, 22}},  // messages::kInitialAffixText
    {kSameNameBox, "Check4", Kind::checkBox, L"上書保存", {242, 348, 126, 20}},
    {kProgressBar, "ProgressBar1", Kind::progressBar, L"", {8, 408, 180, 30}},
    {kRunButton, "Command6", Kind::button, L"実　行", {196, 408, 94, 30}},
    {kEndButton, "Command7", Kind::button, L"終　了", {298, 408, 94, 30}},
    {kLayerFrame, "Frame2", Kind::groupBox, L"削除するレイヤグループ、レイヤの指定", {400, 4, 555, 350}},
    {kOptionFrame, "Frame3", Kind::groupBox, L"Option", {400, 358, 555, 82}},
}};

constexpr int kGridLeft = 408;
constexpr int kGridTop = 22;
constexpr int kRowHeight = 20;
constexpr int kGroupBoxWidth = 68;
constexpr int kLayerBoxWidth = 29;

// Columns as wide as their longest caption: the third holds the two protection options.
constexpr std::array<int, 3> kOptionColumnLeft = {408, 548, 696};
constexpr std::array<int, 3> kOptionColumnWidth = {138, 146, 254};

constexpr std::array<std::wstring_view, kExcludeOptionCount> kOptionCaptions = {
    L"非表示レイヤは除外",
    L"表示のみレイヤは除外",
    L"編集可能レイヤは除外",
    L"書込レイヤは除外",
    L"表示状態変更可能プロテクトレイヤは除外",
    L"表示状態固定プロテクトレイヤは除外",
};

}  // namespace

const std::array<ControlLayout, 23>& SingleControls() { return kSingleControls; }

Place GroupBoxPlace(int layerGroup) { return {kGridLeft, kGridTop + kRowHeight * layerGroup, kGroupBoxWidth, kRowHeight}; }

Place LayerBoxPlace(int layerGroup, int layer) {
    return {kGridLeft + kGroupBoxWidth + 2 + kLayerBoxWidth * layer, kGridTop + kRowHeight * layerGroup, kLayerBoxWidth,
            kRowHeight};
}

Place OptionBoxPlace(int option) {
    const int column = option / 2;
    return {kOptionColumnLeft[column], 376 + 28 * (option % 2), kOptionColumnWidth[column], 22};
}

std::wstring_view OptionCaption(int option) { return kOptionCaptions[option]; }

}  // namespace kestrin::win32
