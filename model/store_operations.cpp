/*
 * Brings a drawing back to its empty starting state: ResetDrawing clears the path, then sets the
 * header defaults and the layer tables, and last empties the store through ResetEntityStore and
 * ResetEntityList.
 */
#include "model/store_operations.h"

namespace kestrin {

void ResetEntityList(EntityList& list) {
    ForEachObjectArray(list, [](auto& array) { array.reset(); });
    // The draw order is not among the seven object arrays; left filled, its entries would name
    // objects that are gone.
    list.drawOrder.reset();
}

void ResetEntityStore(JwwEntityStore& store) {
    store.blockDefinitions.reset();
    ResetEntityList(store.entities);
    store.blockIndexByNumber.reset();
    store.images.reset();
}

void AddImage(JwwEntityStore& store, const EmbeddedImage& image) { store.images.append(image); }

void ResetLayerTables(JwwHeader& header) {
    header.writeGroup = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        // State 3 goes to the group that writeGroup names, 2 to the others; the layer states below
        // pair with groupWriteLayer likewise.
        header.groupState[g] = g == 0 ? 3 : 2;
        header.groupWriteLayer[g] = 0;
        header.groupScale[g] = 1.0;
        header.groupProtect[g] = 0;
        header.groupName[g] = JwwString();
    }
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            const int i = LayerIndex(g, l);
            header.layerState[i] = l == 0 ? 3 : 2;
            header.layerProtect[i] = 0;
            header.layerName[i] = JwwString();
        }
    }
}

void ResetDrawing(JwwData& drawing) {
    drawing.path.clear();
    ApplyHeaderDefaults(drawing.header);
    ResetLayerTables(drawing.header);
    ResetEntityStore(drawing.store);
}

}  // namespace kestrin
