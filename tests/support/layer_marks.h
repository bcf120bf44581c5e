// Layer selections the tests run with.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "model/layer_selection.h"

namespace kestrin::testing {

// One layer marked, no exemptions, as the boxes give it for one target file. Layer 0-1 of the
// sample drawing holds a line, an arc, a circle and two solids.
inline LayerSelection SelectionOfLayer(int group, int layer) {
    SelectionBoxes boxes;
    boxes.layer[group][layer] = true;
    return SelectionFromBoxes(boxes);
}

// The selections a filter is tried with over real drawings: one layer, a layer and a whole group,
// layers no drawing uses, four whole groups, a marked layer with hidden and protected layers
// exempt, and nothing marked.
inline std::vector<LayerSelection> FilterTrialSelections() {
    constexpr int kAll = -1;  // every layer of the group
    const auto marking = [](std::initializer_list<std::pair<int, int>> layers, bool exempt = false) {
        LayerSelection selection;
        for (auto [group, layer] : layers) {
            for (int l = layer == kAll ? 0 : layer; l <= (layer == kAll ? kLayersPerGroup - 1 : layer); ++l) {
                selection.selected[LayerIndex(group, l)] = 1;
            }
        }
        if (exempt) {
            selection.exclusionMode = true;
            selection.excludeOptions[kExcludeHidden] = 1;
            selection.excludeOptions[kExcludeProtected] = 1;
        }
        return selection;
    };
    return {
        marking({{0, 1}}),
        marking({{0, 1}, {1, kAll}}),
        marking({{0, 0}}),
        marking({{2, kAll}, {0, 3}}),
        marking({{15, 15}}),
        marking({{0, kAll}, {1, kAll}, {2, kAll}, {3, kAll}}),
        marking({{0, 1}, {2, kAll}, {15, 15}}, true),
        LayerSelection{},
    };
}

}  // namespace kestrin::testing
