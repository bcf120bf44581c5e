// The objects of one drawing or one block definition: an array per kind and the order in which
// the objects are written.
#pragma once

#include <cstdint>

#include "model/based_array.h"
#include "model/entity_records.h"

namespace kestrin {

struct DrawOrderEntry {
    std::int16_t type = 0;   // an EntityType code, 1 to 7
    std::int32_t index = 0;  // 1-based position in the array of that kind
    bool operator==(const DrawOrderEntry&) const = default;
};

// Every object of the seven arrays is named by exactly one draw order entry, and every entry
// names an existing object. The text array comes third and the point array fourth.
struct EntityList {
    BasedArray<CDataSen> sen;
    BasedArray<CDataEnko> enko;
    BasedArray<CDataMoji> moji;
    BasedArray<CDataTen> ten;
    BasedArray<CDataSolid> solid;
    BasedArray<CDataSunpou> sunpou;
    BasedArray<CDataBlock> block;
    BasedArray<DrawOrderEntry> drawOrder;
    bool operator==(const EntityList&) const = default;
};

// One block definition: its own attributes, its block number and its member objects.
struct CDataList {
    EntityCommon common;
    std::int32_t number = 0;      // block number that inserts refer to
    std::int32_t referenced = 0;  // carried unchanged
    std::int32_t time = 0;        // carried unchanged
    JwwString name;
    EntityList members;
    bool operator==(const CDataList&) const = default;
};

}  // namespace kestrin
