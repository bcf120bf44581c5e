#include "model/drawing_statistics.h"

namespace kestrin {
namespace {

template <class Record>
void CountArray(const BasedArray<Record>& array, LayerObjectCounts& counts) {
    for (const Record& record : array) {
        const auto g = record.common.layerGroup;
        const auto l = record.common.layer;
        if (g >= 0 && g < 16 && l >= 0 && l < 16) {
            ++counts.byLayer[LayerIndex(g, l)];
        } else {
            ++counts.outsideLayerTables;
        }
    }
}

}  // namespace

LayerObjectCounts CountObjectsByLayer(const EntityList& list) {
    LayerObjectCounts counts;
    CountArray(list.sen, counts);
    CountArray(list.enko, counts);
    CountArray(list.ten, counts);
    CountArray(list.moji, counts);
    CountArray(list.solid, counts);
    CountArray(list.sunpou, counts);
    CountArray(list.block, counts);
    return counts;
}

}  // namespace kestrin
