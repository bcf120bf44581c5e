// The 16 × 16 layer grid of every drawing (sixteen layer groups 0-F of sixteen layers 0-F), the
// position of a layer in the header's per-layer tables, and the layer an object lies on.
#pragma once

#include <cstdint>

#include "model/entity_records.h"

namespace kestrin {

inline constexpr int kGroupCount = 16;
inline constexpr int kLayersPerGroup = 16;
inline constexpr int kLayerCount = kGroupCount * kLayersPerGroup;

// The per-layer tables are flat: layer l of group g lies at g + 16 * l.
constexpr int LayerIndex(int layerGroup, int layer) { return layerGroup + kGroupCount * layer; }

// One layer by its layer group and its layer within the group, as an object's attributes name
// it. A file may hold any 16-bit value in either; numbers outside 0-15 name no layer of the grid
// and have no entry in the drawing's layer tables.
struct LayerAddress {
    int layerGroup = 0;
    int layer = 0;

    constexpr bool inGrid() const {
        return layerGroup >= 0 && layerGroup < kGroupCount && layer >= 0 && layer < kLayersPerGroup;
    }
    // The position in the per-layer tables; meaningful only for a layer in the grid.
    constexpr int index() const { return LayerIndex(layerGroup, layer); }
    static constexpr LayerAddress AtIndex(int index) { return {index % kGroupCount, index / kGroupCount}; }

    bool operator==(const LayerAddress&) const = default;
};

constexpr LayerAddress LayerOf(const EntityCommon& common) { return {common.layerGroup, common.layer}; }

}  // namespace kestrin
