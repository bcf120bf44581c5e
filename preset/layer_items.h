// The words for the grid's boxes that the command line and the preset files share: "G:L" for
// layer L of group G and "G:*" for the whole group (one hexadecimal digit each, either case),
// and the names of the six exemptions.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/layer_selection.h"

namespace kestrin::preset {

// The exemptions by name, in the order of ExcludeOption.
inline constexpr std::array<std::string_view, kExcludeOptionCount> kExemptionNames = {
    "hidden", "display-only", "editable", "write", "protected", "protected-fixed"};

// Marks the box, or the whole row with its group box, that `item` names; false when it names
// none.
bool MarkLayerItem(std::string_view item, SelectionBoxes& boxes);

// The option an exemption name or its number 0-5 stands for.
std::optional<ExcludeOption> ExemptionOfName(std::string_view name);

// The items that mark the boxes again: "G:*" for a row whose group box is checked and whose
// boxes are all marked, "G:L" for every other marked box; group by group, in capitals.
std::vector<std::string> LayerItems(const SelectionBoxes& boxes);

// The names of the checked option boxes, in their order.
std::vector<std::string> ExemptionNames(const SelectionBoxes& boxes);

}  // namespace kestrin::preset
