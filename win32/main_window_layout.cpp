#include "win32/main_window_layout.h"

namespace kestrin::win32 {
namespace {

using Kind = ControlKind;

// The left half: the target list and its buttons, the save settings, the run. The right half,
// from x 400: the layer grid over the option boxes.
constexpr std::array<ControlLayout, 24> kSingleControls = {{
    {kTargetListLabel, "Label2", Kind::label, {8, 6, 384, 16}},
    {kTargetList, "List1", Kind::listBox, {8, 24, 272, 128}},
    {kFileButton, "Command1", Kind::button, {288, 24, 104, 26}},
    {kClearSelectedButton, "Command5", Kind::button, {288, 56, 104, 26}},
    {kClearAllButton, "Command4", Kind::button, {288, 88, 104, 26}},
    // The preview opens a window of its own, so the window keeps its size and its controls.
    {kPreviewButton, "CommandPreview", Kind::button, {288, 120, 104, 26}},
    {kFolderOfFirstButton, "Command2", Kind::button, {8, 156, 384, 24}},
    {kSaveSettingsFrame, "Frame1", Kind::groupBox, {8, 184, 384, 216}},
    {kFolderPathField, "Dir1Path", Kind::edit, {16, 202, 368, 22}},
    {kDriveList, "Drive1", Kind::comboBox, {16, 230, 200, 240}},
    {kFolderList, "Dir1", Kind::listBox, {16, 258, 200, 134}},
    {kSaveModeFrame, "Frame4", Kind::groupBox, {224, 226, 160, 166}},
    {kNewNameFrame, "Frame5", Kind::groupBox, {232, 234, 144, 102}},
    {kNewNameBox, "Check1", Kind::checkBox, {242, 250, 126, 20}},
    {kPrefixBox, "Check2", Kind::checkBox, {242, 274, 60, 20}},
    {kSuffixBox, "Check3", Kind::checkBox, {306, 274, 62, 20}},
    {kAffixText, "Text13", Kind::edit, {242, 302, 126, 22}},  // messages::kInitialAffixText
    {kSameNameBox, "Check4", Kind::checkBox, {242, 348, 126, 20}},
    // In the room Frame4 leaves below "上書保存"; nothing else moves.
    {kBackupBox, "CheckBackup", Kind::checkBox, {242, 370, 126, 20}},
    {kProgressBar, "ProgressBar1", Kind::progressBar, {8, 408, 180, 30}},
    {kRunButton, "Command6", Kind::button, {196, 408, 94, 30}},
    {kEndButton, "Command7", Kind::button, {298, 408, 94, 30}},
    {kLayerFrame, "Frame2", Kind::groupBox, {400, 4, 558, 350}},
    {kOptionFrame, "Frame3", Kind::groupBox, {400, 358, 558, 82}},
}};

constexpr int kGridLeft = 406;
constexpr int kGridTop = 22;
constexpr int kRowHeight = 20;
constexpr int kGroupBoxWidth = 68;
// Room for the check mark's square and three figures of a count under the digit.
constexpr int kLayerBoxWidth = 30;

// Columns as wide as their longest caption: the third holds the two protection options.
constexpr std::array<int, 3> kOptionColumnLeft = {408, 548, 696};
constexpr std::array<int, 3> kOptionColumnWidth = {138, 146, 254};


}  // namespace

const std::array<ControlLayout, 24>& SingleControls() { return kSingleControls; }

Place GroupBoxPlace(int layerGroup) { return {kGridLeft, kGridTop + kRowHeight * layerGroup, kGroupBoxWidth, kRowHeight}; }

Place LayerBoxPlace(int layerGroup, int layer) {
    return {kGridLeft + kGroupBoxWidth + 2 + kLayerBoxWidth * layer, kGridTop + kRowHeight * layerGroup, kLayerBoxWidth,
            kRowHeight};
}

Place OptionBoxPlace(int option) {
    const int column = option / 2;
    return {kOptionColumnLeft[column], 376 + 28 * (option % 2), kOptionColumnWidth[column], 22};
}

}  // namespace kestrin::win32
