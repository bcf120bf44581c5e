// Window core (no toolkit): the layer and group names of the target list's drawings for the
// "名前で指定" view. Names lie in the header, so only the header is parsed; a long list is read in
// well under the time a full read of its drawings would take. Runs on any thread: it shares
// nothing.
#pragma once

#include <string>
#include <vector>

#include "model/name_inventory.h"

namespace kestrin::desk {

struct DrawingNames {
    NameInventory names;                   // drawing numbers are positions in the list read
    std::vector<std::string> unreadable;   // entries whose header could not be read, in list order
};

// The names of every entry's header; objects are not counted (every place counts 0).
DrawingNames ReadDrawingNames(const std::vector<std::string>& entries);

}  // namespace kestrin::desk
