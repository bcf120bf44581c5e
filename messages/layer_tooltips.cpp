/*
 * Builds the tooltips and one-line texts for layers, layer groups and drawings. Digit, Quoted and
 * ObjectCountText write numbers, names and counts, so a tooltip and its matching line agree. The
 * notes on hidden layers follow from the state values alone: HiddenNote weighs a layer's state
 * against its group's, while GroupToolTip adds its own note.
 */
#include "messages/layer_tooltips.h"

namespace kestrin::messages {
namespace {

std::string StateText(std::int32_t state) {
    switch (state) {
    case 0: return "非表示";
    case 1: return "表示のみ";
    case 2: return "編集可能";
    case 3: return "書込";
    // A state outside 0 to 3 is shown by its number, so 7 reads "状態 7".
    default: return "状態 " + std::to_string(state);
    }
}

std::string ProtectText(std::int32_t protect) {
    switch (protect) {
    case 1: return "、表示状態変更可能プロテクト";
    case 2: return "、表示状態固定プロテクト";
    default: return {};
    }
}

std::string Quoted(const std::string& name) { return name.empty() ? std::string() : "「" + name + "」"; }

// Thousands grouped by commas, as Japanese Windows and Qt's Japanese locale write them.
std::string Grouped(std::int64_t count) {
    const std::string digits = std::to_string(count);
    // Skips a minus sign, so that only digits are grouped.
    const std::size_t first = count < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, first);
    for (std::size_t at = first; at < digits.size(); ++at) {
        // A comma goes before a digit when the digits from it to the end are a multiple of three:
        // 1234567 gets them at positions 1 and 4, giving "1,234,567". Without `at > first`, 123456
        // would begin with a comma.
        if (at > first && (digits.size() - at) % 3 == 0) grouped += ',';
        grouped += digits[at];
    }
    return grouped;
}

// The mask keeps the index within the 16 digits: 10 gives 'A', and 16 wraps round to '0'.
char Digit(int value) { return "0123456789ABCDEF"[value & 15]; }

// What "hidden" means for the preview and for the exemption "非表示レイヤは除外", which looks at
// the layer's own state only.
std::string HiddenNote(std::int32_t layerState, std::int32_t groupState) {
    // The layer's own state is tested first, so a hidden layer in a hidden group gets only this
    // note.
    if (layerState == 0) return "\nプレビューでは薄く表示、「非表示レイヤは除外」で除外";
    if (groupState == 0) return "\n非表示グループのレイヤ：プレビューではやや薄く表示、「非表示レイヤは除外」では除外されません";
    return {};
}

}  // namespace

std::string ObjectCountText(std::int64_t count) {
    return count == 0 ? "オブジェクトなし" : "オブジェクト " + Grouped(count);
}

std::string LayerToolTip(int layerGroup, int layer, const LayerFacts& facts) {
    return facts.fileName + "\nレイヤ " + Digit(layerGroup) + "-" + Digit(layer) + Quoted(facts.name) + "\n" +
           ObjectCountText(facts.objects) + "\n" + StateText(facts.state) + ProtectText(facts.protect) +
           HiddenNote(facts.state, facts.groupState);
}

std::string GroupToolTip(int layerGroup, const LayerFacts& facts) {
    const std::string note =
        facts.state == 0 ? "\nそのレイヤはプレビューでやや薄く表示、「非表示レイヤは除外」では除外されません" : "";
    return facts.fileName + "\nレイヤグループ " + Digit(layerGroup) + Quoted(facts.name) + "\n" +
           ObjectCountText(facts.objects) + "\n" + StateText(facts.state) + note;
}

std::string LayerLine(int layerGroup, int layer, const std::string& name, std::int64_t objects) {
    // The braces make a string of the three characters; adding the chars with + would sum them as
    // integers.
    return std::string{Digit(layerGroup), '-', Digit(layer)} + Quoted(name) + "\u3000" + ObjectCountText(objects);
}

std::string GroupLine(int layerGroup, const std::string& name, std::int64_t objects) {
    return std::string("グループ ") + Digit(layerGroup) + Quoted(name) + "\u3000" + ObjectCountText(objects);
}

std::string DrawingLine(const std::string& fileName, std::int64_t objects) {
    return fileName + "\u3000" + ObjectCountText(objects);
}

}  // namespace kestrin::messages
