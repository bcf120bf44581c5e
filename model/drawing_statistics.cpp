/*
 * Tallies one list in a single pass; layer.inGrid() is tested before layer.index() is used, so an
 * invalid layer never subscripts byLayer.
 */
#include "model/drawing_statistics.h"

#include "model/object_kinds.h"

namespace kestrin {

LayerObjectCounts CountObjectsByLayer(const EntityList& list) {
    LayerObjectCounts counts;
    ForEachObject(list, [&](const auto& object) {
        const LayerAddress layer = LayerOf(object.common);
        if (layer.inGrid()) {
            ++counts.byLayer[layer.index()];
        } else {
            ++counts.outsideLayerTables;
        }
    });
    return counts;
}

}  // namespace kestrin
