/*
 * Turns the box values into the selection the layer filter uses, and decides whether a run may
 * start. ValidateRun gets its selection from SelectionFromBoxes and returns it unless a check
 * refuses first. Group boxes are not read there; they count only once ApplyGroupBox has copied
 * them into their rows.
 */
#include "model/layer_selection.h"

namespace kestrin {

void ApplyGroupBox(SelectionBoxes& boxes, int layerGroup) {
    if (layerGroup < 0 || layerGroup >= kGroupCount) return;
    boxes.layer[layerGroup].fill(boxes.group[layerGroup]);
}

LayerSelection SelectionFromBoxes(const SelectionBoxes& boxes) {
    LayerSelection selection;
    for (int g = 0; g < kGroupCount; ++g) {
        // The boxes are stored by group but the flat table strides by layer: group 2, layer 3 goes
        // to 2 + 16 * 3 = 50.
        for (int l = 0; l < kLayersPerGroup; ++l) selection.selected[LayerIndex(g, l)] = boxes.layer[g][l] ? 1 : 0;
    }
    for (int k = 0; k < kExcludeOptionCount; ++k) {
        selection.excludeOptions[k] = boxes.option[k] ? 1 : 0;
        selection.exclusionMode = selection.exclusionMode || boxes.option[k];
    }
    return selection;
}

Result<LayerSelection, RunRefusal> ValidateRun(const SelectionBoxes& boxes, std::size_t targetFileCount,
                                               bool layersByName) {
    if (targetFileCount == 0) return Failure(RunRefusal::noFile);
    LayerSelection selection = SelectionFromBoxes(boxes);
    int marked = 0;
    // Each mark is 0 or 1, so the sum is the number of marked layers.
    for (std::int16_t mark : selection.selected) marked += mark;
    if (marked == 0 && !layersByName) return Failure(RunRefusal::noLayer);
    if (marked == kLayerCount) return Failure(RunRefusal::allLayers);
    int checkedOptions = 0;
    for (bool checked : boxes.option) checkedOptions += checked ? 1 : 0;
    if (checkedOptions >= 5) return Failure(RunRefusal::badOptions);
    return selection;
}

}  // namespace kestrin
