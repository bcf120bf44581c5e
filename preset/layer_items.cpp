/*
 * Translates between the grid's boxes and the short texts that stand for them. MarkLayerItem and
 * ExemptionOfName read one text at a time, LayerItems and ExemptionNames write the texts for a
 * whole set of boxes, and both directions share the same digits and name table.
 */
#include "preset/layer_items.h"

#include <algorithm>

namespace kestrin::preset {
namespace {

int HexValue(std::string_view digit) {
    if (digit.size() != 1) return -1;
    const char c = digit[0];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char HexDigit(int value) { return "0123456789ABCDEF"[value & 15]; }

}  // namespace

bool MarkLayerItem(std::string_view item, SelectionBoxes& boxes) {
    const std::size_t colon = item.find(':');
    if (colon == std::string_view::npos) return false;
    // An empty or longer text gives -1, so ":3" and "10:3" are refused; "a:3" means row 10, box 3.
    // The boxes are changed only after both halves have been checked.
    const int group = HexValue(item.substr(0, colon));
    const std::string_view layerText = item.substr(colon + 1);
    if (group < 0) return false;
    if (layerText == "*") {
        boxes.group[group] = true;
        ApplyGroupBox(boxes, group);
        return true;
    }
    const int layer = HexValue(layerText);
    if (layer < 0) return false;
    boxes.layer[group][layer] = true;
    return true;
}

std::optional<ExcludeOption> ExemptionOfName(std::string_view name) {
    for (int k = 0; k < kExcludeOptionCount; ++k) {
        if (name == kExemptionNames[k] || (name.size() == 1 && name[0] == '0' + k)) return static_cast<ExcludeOption>(k);
    }
    return std::nullopt;
}

std::vector<std::string> LayerItems(const SelectionBoxes& boxes) {
    std::vector<std::string> items;
    for (int g = 0; g < kGroupCount; ++g) {
        const auto& row = boxes.layer[g];
        // A fully marked row whose group box is off is written box by box, because "G:*" would
        // check the group box when read back.
        if (boxes.group[g] && std::all_of(row.begin(), row.end(), [](bool marked) { return marked; })) {
            items.push_back({HexDigit(g), ':', '*'});
            continue;
        }
        for (int l = 0; l < kLayersPerGroup; ++l) {
            if (row[l]) items.push_back({HexDigit(g), ':', HexDigit(l)});
        }
    }
    return items;
}

std::vector<std::string> ExemptionNames(const SelectionBoxes& boxes) {
    std::vector<std::string> names;
    for (int k = 0; k < kExcludeOptionCount; ++k) {
        if (boxes.option[k]) names.emplace_back(kExemptionNames[k]);
    }
    return names;
}

}  // namespace kestrin::preset
