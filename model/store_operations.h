// The operations that empty, build up and reset a drawing as a whole. (A JwwData is copied by
// assignment: every copy is a full copy, sharing nothing with its source.)
#pragma once

#include "model/jww_data.h"
#include "model/object_kinds.h"

namespace kestrin {

// Empties the eight arrays of a list.
void ResetEntityList(EntityList& list);
// Empties every array of a store; the block table keeps its single entry 0 with value 0.
void ResetEntityStore(JwwEntityStore& store);

// Appends one draw order entry naming position `index` of the array of `type`.
inline void AddDrawOrder(EntityList& list, EntityType type, std::int32_t index) {
    list.drawOrder.append(DrawOrderEntry{static_cast<std::int16_t>(type), index});
}

// Appends a copy of the record at the end of its kind's array, and its draw order entry.
template <class Record>
void AddObject(EntityList& list, const Record& record) {
    const ObjectKind<Record>& kind = KindOf<Record>();
    AddDrawOrder(list, kind.type, kind.arrayOf(list).append(record));
}

// Appends a copy of an image; an image already present is not looked for.
void AddImage(JwwEntityStore& store, const EmbeddedImage& image);

// The header's defaults for everything but the layer tables.
void ApplyHeaderDefaults(JwwHeader& header);
// The layer group and layer tables' defaults: group 0 and layer 0 of each group for writing.
void ResetLayerTables(JwwHeader& header);

// Prepares a drawing for the next file: empty path, default header and layer tables, empty store.
void ResetDrawing(JwwData& drawing);

}  // namespace kestrin
