// Layer selections the tests run with.
#pragma once

#include "model/layer_selection.h"

namespace kestrin::testing {

// One layer marked, no exemptions, as the boxes give it for one target file. Layer 0-1 of the
// sample drawing holds a line, an arc, a circle and two solids.
inline LayerSelection SelectionOfLayer(int group, int layer) {
    SelectionBoxes boxes;
    boxes.layer[group][layer] = true;
    return SelectionFromBoxes(boxes);
}

}  // namespace kestrin::testing
