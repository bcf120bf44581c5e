/*
 * Composes four-line texts from a layer insight: file name, layer or group with its quoted name,
 * object count, state. Small helpers word each value, and the two public functions join the
 * pieces, keeping nothing between calls.
 */
#include "win32/layer_box_tooltips.h"

#include "model/layer_address.h"

namespace kestrin::win32 {
namespace {

std::string StateText(std::int32_t state) {
    switch (state) {
    case 0: return "非表示";
    case 1: return "表示のみ";
    case 2: return "編集可能";
    case 3: return "書込";
    default: return "状態 " + std::to_string(state);
    }
}

// Opens with its own "、" so that it can follow the state directly; values other than 1 and 2 add
// nothing.
std::string ProtectText(std::int32_t protect) {
    switch (protect) {
    case 1: return "、表示状態変更可能プロテクト";
    case 2: return "、表示状態固定プロテクト";
    default: return {};
    }
}

std::string Quoted(const std::string& name) { return name.empty() ? std::string() : "「" + name + "」"; }

// "1,234" as the Qt window's locale shows it.
std::string Grouped(std::int64_t count) {
    std::string digits = std::to_string(count);
    // Going from the right, a comma put in does not shift the places still to come. The '-' test
    // stops one from following the sign: -123456 gives "-123,456", not "-,123,456".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0 && digits[static_cast<std::size_t>(at) - 1] != '-'; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    return digits;
}

std::string CountText(std::int64_t count) { return count == 0 ? "オブジェクトなし" : "オブジェクト " + Grouped(count); }

// `value` must be 0 to 15, as it indexes the literal directly: 10 gives 'A'.
char Digit(int value) { return "0123456789ABCDEF"[value]; }

}  // namespace

std::string LayerBoxToolTip(const desk::LayerInsight& insight, int layerGroup, int layer) {
    const auto at = static_cast<std::size_t>(LayerIndex(layerGroup, layer));
    return insight.fileName + "\nレイヤ " + Digit(layerGroup) + "-" + Digit(layer) + Quoted(insight.layerName[at]) +
           "\n" + CountText(insight.objects[at]) + "\n" + StateText(insight.layerState[at]) +
           ProtectText(insight.layerProtect[at]);
}

std::string GroupBoxToolTip(const desk::LayerInsight& insight, int layerGroup) {
    const auto at = static_cast<std::size_t>(layerGroup);
    return insight.fileName + "\nレイヤグループ " + Digit(layerGroup) + Quoted(insight.groupName[at]) + "\n" +
           CountText(insight.groupObjects[at]) + "\n" + StateText(insight.groupState[at]);
}

}  // namespace kestrin::win32
