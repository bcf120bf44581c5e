// The layer and group names of many drawings taken together: one row per folded name, with the
// spellings seen and where each drawing has the name. The command line's `layers` and the
// window's list of names both show it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/drawing_statistics.h"
#include "model/jww_header.h"

namespace kestrin {

// One layer, or one layer group, of one drawing that carries a name.
struct NamedPlace {
    std::size_t drawing = 0;   // the number the caller gave the drawing
    int position = 0;          // LayerIndex(g, l) for a layer, the group's number for a group
    std::string name;          // the name as stored, UTF-8
    std::int64_t objects = 0;  // top-level objects there (a group: on all of its layers)
};

struct NameRow {
    std::string folded;                  // the name as patterns compare it
    std::vector<std::string> spellings;  // each distinct stored spelling once, in the order first seen
    std::vector<NamedPlace> places;      // in the order the drawings were added, then by position
    std::size_t drawingCount() const;    // the drawings that have the name at least once
    std::int64_t objects() const;        // the objects of all its places
};

class NameInventory {
public:
    // Adds the names of one drawing; `counts` are its top-level objects by layer, or null when
    // only the header is known (every place then counts 0 objects). A name that folds to nothing
    // is no name and is left out.
    void addDrawing(std::size_t drawing, const JwwHeader& header, const LayerObjectCounts* counts);

    // The rows in the order of their folded names, by character.
    std::vector<const NameRow*> layerNames() const { return Rows(layers_); }
    std::vector<const NameRow*> groupNames() const { return Rows(groups_); }

private:
    static std::vector<const NameRow*> Rows(const std::map<std::string, NameRow>& rows);
    static void Add(std::map<std::string, NameRow>& rows, std::size_t drawing, int position, const JwwString& stored,
                    std::int64_t objects);

    std::map<std::string, NameRow> layers_;
    std::map<std::string, NameRow> groups_;
};

}  // namespace kestrin
