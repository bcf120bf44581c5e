// The layers marked for deletion, the exemptions by layer state, and the check that decides
// whether a batch run may start. The main window and the command line both describe their
// settings as the values of the grid's boxes; everything after that is decided here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/jww_header.h"
#include "platform/result.h"

namespace kestrin {

inline constexpr int kExcludeOptionCount = 6;

// The exemption boxes, by index: a marked layer is kept when its state in the drawing is the
// one its checked box names.
enum ExcludeOption : int {
    kExcludeHidden = 0,            // layer state 0
    kExcludeDisplayOnly = 1,       // layer state 1
    kExcludeEditable = 2,          // layer state 2
    kExcludeWriteLayer = 3,        // layer state 3
    kExcludeProtected = 4,         // protect state 1, display state changeable
    kExcludeProtectedFixed = 5,    // protect state 2, display state fixed
};

// The values of the boxes as the user left them: one row of sixteen layer boxes per layer group
// (row g, box l stands for layer l of group g), the sixteen group boxes and the six option boxes.
struct SelectionBoxes {
    std::array<std::array<bool, kLayersPerGroup>, kGroupCount> layer{};
    std::array<bool, kGroupCount> group{};
    std::array<bool, kExcludeOptionCount> option{};
};

// A group box marks or clears its whole row. Call it after the group box of `layerGroup` has
// taken its new value: every layer box of the row takes that value, whatever it held before.
// A layer box changed on its own leaves the group box as it is.
void ApplyGroupBox(SelectionBoxes& boxes, int layerGroup);

// What the layer filter decides with.
struct LayerSelection {
    // 1 when layer l of group g (at LayerIndex(g, l)) is marked for deletion, 0 when not.
    std::array<std::int16_t, kLayerCount> selected{};
    // 1 for each checked option box, in the order of ExcludeOption.
    std::array<std::int16_t, kExcludeOptionCount> excludeOptions{};
    // Whether the exemptions apply at all: true when any option box is checked.
    bool exclusionMode = false;
    bool operator==(const LayerSelection&) const = default;
};

// The boxes as a run reads them: the layer boxes into `selected`, the option boxes into
// `excludeOptions`, and the exemptions applying when any option box is checked.
LayerSelection SelectionFromBoxes(const SelectionBoxes& boxes);

// Why a run may not start.
enum class RunRefusal {
    noFile,      // the target list is empty (the window then focuses "ファイル選択")
    noLayer,     // no layer marked
    allLayers,   // all 256 layers marked
    badOptions,  // five or six option boxes checked
};

// Decides whether a run over `targetFileCount` files may start with these boxes, and gives the
// selection it runs with. The tests run in this order and the first that fails refuses: no
// target file; no layer marked, or all 256 marked; five or more option boxes checked. Six checked
// boxes are refused like five: the four layer states alone would then exempt every marked layer,
// and the run would delete nothing. `layersByName`: the run also selects layers by their names in
// each drawing, so it may start with no box marked; all 256 marked is refused all the same.
Result<LayerSelection, RunRefusal> ValidateRun(const SelectionBoxes& boxes, std::size_t targetFileCount,
                                               bool layersByName = false);

}  // namespace kestrin
