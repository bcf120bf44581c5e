// Counts over a drawing's objects: by kind and by layer.
#pragma once

#include <array>
#include <cstdint>

#include "model/entity_list.h"
#include "model/jww_header.h"

namespace kestrin {

struct LayerObjectCounts {
    std::array<std::int64_t, kLayerCount> byLayer{};  // index g + 16 * l
    std::int64_t outsideLayerTables = 0;  // objects whose layer group or layer is not 0-15
};

// The top-level objects of a list per layer.
LayerObjectCounts CountObjectsByLayer(const EntityList& list);

// All objects of a list, every kind together.
inline std::int64_t CountObjects(const EntityList& list) { return list.drawOrder.upperBound(); }

}  // namespace kestrin
