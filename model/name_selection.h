// Layers chosen by name beside the positions of the grid. The same content lies at different
// positions in different drawings ("寸法" is 8-4 in one office's drawings and 0-7 in another's),
// so each drawing resolves the patterns against its own layer and group names; what they select
// there is added to the positions marked by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/drawing_statistics.h"
#include "model/jww_header.h"
#include "model/layer_selection.h"
#include "model/name_pattern.h"

namespace kestrin {

struct NameSelection {
    std::vector<NamePattern> layerPatterns;  // each selects the layers whose name it matches
    std::vector<NamePattern> groupPatterns;  // each selects all sixteen layers of a group it matches
    bool empty() const { return layerPatterns.empty() && groupPatterns.empty(); }
    std::size_t patternCount() const { return layerPatterns.size() + groupPatterns.size(); }
    bool operator==(const NameSelection&) const = default;
};

enum class PatternKind { layer, group };

// One pattern of a NameSelection: the kind and its place in that kind's list.
struct PatternRef {
    PatternKind kind = PatternKind::layer;
    std::size_t index = 0;
    bool operator==(const PatternRef&) const = default;
};

// Every pattern of the selection, layer patterns first, each list in its order.
std::vector<PatternRef> AllPatterns(const NameSelection& names);
const NamePattern& PatternOf(const NameSelection& names, PatternRef ref);

// One layer a pattern selects in one drawing.
struct ResolvedLayer {
    int layerIndex = 0;             // LayerIndex(g, l)
    std::string name;               // the name that matched, UTF-8 as stored: the layer's or its group's
    std::int64_t objectsLost = 0;   // top-level objects the run deletes there (0 when exempted)
};

// Where one pattern landed in one drawing.
struct PatternResolution {
    PatternRef pattern;
    std::vector<ResolvedLayer> layers;  // group by group, layers in order; empty when nothing matched
    std::int64_t objectsLost() const;
};

// What the patterns selected in one drawing, one entry per pattern in AllPatterns order.
struct NameResolution {
    std::vector<PatternResolution> patterns;
};

// The selection one drawing runs with: the positions of `positions` and every layer a pattern
// selects by `header`'s names; the exemptions as they are. A layer or group whose name folds to
// nothing is never selected by a name. With `resolution`, also says where each pattern landed
// and, from `counts` (the drawing's top-level objects by layer), what each would delete.
LayerSelection ResolveNames(const LayerSelection& positions, const NameSelection& names, const JwwHeader& header,
                            const LayerObjectCounts& counts, NameResolution* resolution = nullptr);

// Accepts a run like ValidateRun, with names beside the boxes: a run that marks no position but
// has a pattern may start, since its layers are found in each drawing. Marking all 256 positions
// is refused whatever the names.
Result<LayerSelection, RunRefusal> ValidateRun(const SelectionBoxes& boxes, const NameSelection& names,
                                               std::size_t targetFileCount);

}  // namespace kestrin
