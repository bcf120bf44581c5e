/*
 * Gathers the layer and group names of several drawings into rows keyed by folded name. addDrawing
 * walks a header's name tables and passes each entry to Add, which finds or creates the row and
 * records the spelling and the place. Layers and groups have separate maps, and Rows returns
 * pointers into them, valid only while the inventory lives.
 */
#include "model/name_inventory.h"

#include <algorithm>
#include <set>

#include "platform/name_folding.h"

namespace kestrin {

std::size_t NameRow::drawingCount() const {
    // One drawing may have the name on several layers: places in drawings 1, 1 and 2 count as 2.
    std::set<std::size_t> drawings;
    for (const NamedPlace& place : places) drawings.insert(place.drawing);
    return drawings.size();
}

std::int64_t NameRow::objects() const {
    std::int64_t total = 0;
    for (const NamedPlace& place : places) total += place.objects;
    return total;
}

void NameInventory::Add(std::map<std::string, NameRow>& rows, std::size_t drawing, int position,
                        const JwwString& stored, std::int64_t objects) {
    if (stored.isEmpty()) return;
    std::string name = stored.utf8();
    std::string folded = platform::FoldName(name);
    if (folded.empty()) return;
    NameRow& row = rows[folded];
    // Only a row just created has an empty folded name, since empty keys were turned away above.
    if (row.folded.empty()) row.folded = std::move(folded);
    if (std::find(row.spellings.begin(), row.spellings.end(), name) == row.spellings.end()) row.spellings.push_back(name);
    // The name is moved last because the spelling search and copy above still need it.
    row.places.push_back({drawing, position, std::move(name), objects});
}

void NameInventory::addDrawing(std::size_t drawing, const JwwHeader& header, const LayerObjectCounts* counts) {
    // Group by group, each group's layers in order: 0-0, 0-1, ... 0-F, 1-0, ...
    for (int g = 0; g < kGroupCount; ++g) {
        for (int l = 0; l < kLayersPerGroup; ++l) {
            const int index = LayerIndex(g, l);
            Add(layers_, drawing, index, header.layerName[index], counts ? counts->byLayer[index] : 0);
        }
    }
    for (int g = 0; g < kGroupCount; ++g) {
        std::int64_t objects = 0;
        // With null counts the loop ends at once and the group records 0 objects.
        for (int l = 0; counts && l < kLayersPerGroup; ++l) objects += counts->byLayer[LayerIndex(g, l)];
        Add(groups_, drawing, g, header.groupName[g], objects);
    }
}

std::vector<const NameRow*> NameInventory::Rows(const std::map<std::string, NameRow>& rows) {
    // UTF-8 in byte order is the order of the characters.
    std::vector<const NameRow*> ordered;
    ordered.reserve(rows.size());
    for (const auto& [folded, row] : rows) ordered.push_back(&row);
    return ordered;
}

}  // namespace kestrin
