// The seven kinds of drawing object in one table: each record type with its EntityType code, its
// array in an EntityList and its name in reports. Every walk over the seven arrays of a list goes
// through the functions here, so that no other place spells the kinds out.
#pragma once

#include <string_view>
#include <tuple>

#include "model/entity_list.h"

namespace kestrin {

template <class Record>
struct ObjectKind {
    EntityType type;
    BasedArray<Record> EntityList::*array;
    std::string_view name;  // the archive class name without "CData", in lower case

    BasedArray<Record>& arrayOf(EntityList& list) const { return list.*array; }
    const BasedArray<Record>& arrayOf(const EntityList& list) const { return list.*array; }
};

// In the order of their EntityType codes.
inline constexpr std::tuple kObjectKinds{
    ObjectKind<CDataSen>{EntityType::sen, &EntityList::sen, "sen"},
    ObjectKind<CDataEnko>{EntityType::enko, &EntityList::enko, "enko"},
    ObjectKind<CDataTen>{EntityType::ten, &EntityList::ten, "ten"},
    ObjectKind<CDataMoji>{EntityType::moji, &EntityList::moji, "moji"},
    ObjectKind<CDataSolid>{EntityType::solid, &EntityList::solid, "solid"},
    ObjectKind<CDataSunpou>{EntityType::sunpou, &EntityList::sunpou, "sunpou"},
    ObjectKind<CDataBlock>{EntityType::block, &EntityList::block, "block"},
};

template <class Record>
constexpr const ObjectKind<Record>& KindOf() {
    return std::get<ObjectKind<Record>>(kObjectKinds);
}

// Calls visit(kind) for each kind, in code order.
template <class Visit>
constexpr void ForEachObjectKind(Visit&& visit) {
    std::apply([&](const auto&... kind) { (visit(kind), ...); }, kObjectKinds);
}

// Calls visit(array) for each of the seven arrays of `list`, in code order.
template <class List, class Visit>
void ForEachObjectArray(List& list, Visit&& visit) {
    ForEachObjectKind([&](const auto& kind) { visit(kind.arrayOf(list)); });
}

// Calls visit(record) for every object of `list`: kind by kind in code order, each kind in its
// array's order (not in draw order).
template <class List, class Visit>
void ForEachObject(List& list, Visit&& visit) {
    ForEachObjectArray(list, [&](auto& array) {
        for (auto& record : array) visit(record);
    });
}

// Calls visit(array) with the array of `type`; false, and no call, when `type` names no kind.
template <class List, class Visit>
bool VisitObjectArray(List& list, EntityType type, Visit&& visit) {
    return std::apply(
        [&](const auto&... kind) { return ((kind.type == type && (visit(kind.arrayOf(list)), true)) || ...); },
        kObjectKinds);
}

// Calls visit(record) with the object a draw order entry names; false, and no call, when the
// entry names no kind or a position its array does not have.
template <class List, class Visit>
bool VisitObject(List& list, const DrawOrderEntry& entry, Visit&& visit) {
    bool named = false;
    VisitObjectArray(list, static_cast<EntityType>(entry.type), [&](auto& array) {
        if (entry.index < 1 || entry.index > array.upperBound()) return;
        visit(array[entry.index]);
        named = true;
    });
    return named;
}

}  // namespace kestrin
