// Window core (no toolkit): the boxes as the preview reads them, kept up to date by each click
// instead of read again from the window: reading all 278 boxes of the grid takes the system a
// visible moment (under Wine), one click changes one box, or one group's sixteen.
#pragma once

#include <array>

#include "desk/preview_state.h"
#include "model/layer_selection.h"

namespace kestrin::desk {

class PreviewBoxes {
public:
    // Starts from the boxes as the window shows them, once, when the preview opens.
    explicit PreviewBoxes(const SelectionBoxes& boxes) : boxes_(boxes) {}

    void layerBoxChanged(int layerGroup, int layer, bool checked) { boxes_.layer[layerGroup][layer] = checked; }
    // A group box marks or clears its row: `layers` are the row's boxes as they are now.
    void groupBoxChanged(int layerGroup, bool checked, const std::array<bool, kLayersPerGroup>& layers) {
        boxes_.group[layerGroup] = checked;
        for (int l = 0; l < kLayersPerGroup; ++l) boxes_.layer[layerGroup][l] = layers[l];
    }
    void optionBoxChanged(int option, bool checked) { boxes_.option[option] = checked; }

    const SelectionBoxes& boxes() const { return boxes_; }
    PreviewMarks marks(const NameMarks& names = {}) const { return PreviewMarksOf(boxes_, names); }

private:
    SelectionBoxes boxes_;
};

}  // namespace kestrin::desk
