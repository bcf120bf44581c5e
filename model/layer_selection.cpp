#include "model/layer_selection.h"

namespace kestrin {
namespace {

constexpr std::array<std::string_view, 15> kMessageTexts = {
    "",
    "ファイルが選択されていません。",
    "対象文字が指定されていません。",
    "Optionの指定が不正です。",
    "文字高が指定されていません。",
    "文字間隔が指定されていません。",
    "初期値は、マイナスの指定は出来ません。",
    "増加値は、マイナスの指定は出来ません。",
    "作業が指定されていません。",
    "グループが指定されていません。",
    "レイヤが指定されていません。",
    "文字種が指定されていません。",
    "全てのレイヤが選択されています。",
    "レイヤが選択されていません。",
    "移動量の指定が不正です。",
};

}  // namespace

void ApplyGroupBox(SelectionBoxes& boxes, int layerGroup) {
    if (layerGroup < 0 || layerGroup >= kGroupCount) return;
    boxes.layer[layerGroup].fill(boxes.group[layerGroup]);
}

void Get_GLayaState(const SelectionBoxes& boxes, LayerSelection& selection) {
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) selection.selected[LayerIndex(g, l)] = boxes.layer[g][l] ? 1 : 0;
    }
    for (int k = 0; k < kExcludeOptionCount; ++k) selection.excludeOptions[k] = boxes.option[k] ? 1 : 0;
}

std::string_view MessageTable(int messageNumber) {
    if (messageNumber < 1 || messageNumber >= static_cast<int>(kMessageTexts.size())) return {};
    return kMessageTexts[static_cast<std::size_t>(messageNumber)];
}

CheckResult Check_data(const SelectionBoxes& boxes, std::size_t targetFileCount) {
    CheckResult result;
    Get_GLayaState(boxes, result.selection);
    if (targetFileCount == 0) {
        result.messageNumber = kMessageNoFile;
        return result;
    }

    int marked = 0;
    for (std::int16_t mark : result.selection.selected) marked += mark;
    if (marked == 0) {
        result.messageNumber = kMessageNoLayer;
        return result;
    }
    if (marked == kLayerCount) {
        result.messageNumber = kMessageAllLayers;
        return result;
    }

    int checkedOptions = 0;
    for (bool checked : boxes.option) checkedOptions += checked ? 1 : 0;
    if (checkedOptions >= 5) {
        result.messageNumber = kMessageBadOption;
        return result;
    }
    result.selection.exclusionMode = checkedOptions > 0;
    result.dataOk = true;
    return result;
}

}  // namespace kestrin
