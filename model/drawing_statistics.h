// Counts over a drawing's objects: all of a list, and by layer.
#pragma once

#include <array>
#include <cstdint>

#include "model/entity_list.h"
#include "model/jww_header.h"

namespace kestrin {

struct LayerObjectCounts {
    std::array<std::int64_t, kLayerCount> byLayer{};  // by LayerIndex
    std::int64_t outsideLayerTables = 0;  // objects whose layer group or layer is not 0-15
};

// The objects of a list per layer; a block insert counts as one, whatever its definition holds.
LayerObjectCounts CountObjectsByLayer(const EntityList& list);

// The objects of a list, every kind together: the length of its draw order, which names each
// object of the seven arrays exactly once. Members of block definitions are not counted.
inline std::int64_t CountObjects(const EntityList& list) { return list.drawOrder.upperBound(); }

}  // namespace kestrin
