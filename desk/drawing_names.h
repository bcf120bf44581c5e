// Window core (no toolkit): the layer and group names of the target list's drawings for the
// "名前で指定" view. Names lie in the header, so the first read parses only the header and a long
// list is named in well under the time a full read of its drawings would take; the objects each
// name holds need the drawings read whole, which the second read does. Runs on any thread: it
// shares nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/name_inventory.h"

namespace kestrin::desk {

struct DrawingNames {
    NameInventory names;                   // drawing numbers are positions in the list read
    std::vector<std::string> unreadable;   // entries that could not be read, in list order
};

// Asked before each drawing: true when the read is to end there (a newer list waits), leaving
// what it has read so far.
using StopAsked = std::function<bool()>;

// The names of every entry's header; objects are not counted (every place counts 0).
DrawingNames ReadDrawingNames(const std::vector<std::string>& entries, const StopAsked& stop = {});

// The same with every drawing read whole and its top-level objects counted by layer.
DrawingNames ReadDrawingNamesAndObjects(const std::vector<std::string>& entries, const StopAsked& stop = {});

}  // namespace kestrin::desk
