// Window core (no toolkit): the "名前で指定" view's state. It lists the layer names of the target
// list (one row per folded name, with the number of drawings and objects), keeps which names
// the user checked, filters the rows by a typed text, and turns the checked names into the name
// patterns a run resolves in each drawing. Both windows draw it; neither decides anything here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/name_inventory.h"
#include "model/name_selection.h"

namespace kestrin::desk {

struct NameChoiceRow {
    std::string folded;     // the name as patterns compare it; the row's key
    std::string shown;      // the first spelling seen, as the drawings store it
    std::string spellings;  // every spelling seen, for the tooltip: "寸法 | 　寸法"
    std::size_t drawings = 0;
    std::int64_t objects = 0;
    bool checked = false;
};

class NameChoice {
public:
    // New names for the rows (the target list changed); every check stays.
    void setNames(const NameInventory& names);
    // Checks of names read from a preset or the last run: kept even when no drawing of the list
    // has them yet, so that listing the drawings later shows them checked.
    void setCheckedPatterns(const std::vector<NamePattern>& patterns);

    // The rows whose folded name holds the folded `filter` (all rows for an empty filter), in the
    // order of the folded names; a checked name that no drawing has is a row with no drawings.
    std::vector<NameChoiceRow> rows(std::string_view filter = {}) const;

    // Checks or clears a listed name; a name no drawing has can only be cleared.
    void setChecked(const std::string& folded, bool checked);

    // The checked names as layer-name patterns, each matching exactly its folded name.
    std::vector<NamePattern> checkedPatterns() const;

    // For the grid of the highlighted drawing: the layers the checked names select there, apart
    // from the boxes checked by hand.
    std::array<bool, kLayerCount> layersSelectedIn(const JwwHeader& header) const;

private:
    std::vector<NameChoiceRow> rows_;
    // The checked names by folded name, with the text a pattern of them is written in.
    std::vector<std::pair<std::string, std::string>> checked_;
};

}  // namespace kestrin::desk
