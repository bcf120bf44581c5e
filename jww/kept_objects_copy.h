// A run's short way through a drawing: the objects it keeps are written straight from the bytes
// they were stored as, without the drawing being built in memory first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "jww/archive_tags.h"
#include "model/drawing_statistics.h"
#include "model/layer_filter.h"
#include "model/layer_selection.h"

namespace kestrin::jww {

// What the copy did: what the filter would report, and the top-level objects deleted per layer.
struct KeptObjectsCopy {
    FilterReport report;
    LayerObjectCounts removed;
};

// Writes the drawing in `bytes`, whose header has been read into `header` and ends at `headerEnd`,
// without the top-level objects that `selection` deletes: the stored header, then each kept
// object's stored fields behind a class tag numbered anew, block numbers as the writer renumbers
// them, and the block definitions whole. `into` then holds, byte for byte, what EncodeJwwDrawing
// gives in the drawing's own version for the drawing FilterDrawing makes of it.
//
// Returns false where a drawing must take the full way (read, filter, encode), and `into` is then
// to be thrown away: version 351, whose colours are reduced on writing; a drawing with embedded
// images, which follow the kept texts; and bytes the reader refuses, where the full read tells
// what is wrong and where.
bool CopyKeptObjects(std::string_view bytes, std::size_t headerEnd, const JwwHeader& header,
                     const LayerSelection& selection, ArchiveTagState& readTags, ArchiveTagState& writeTags,
                     std::string& into, KeptObjectsCopy& copy);

}  // namespace kestrin::jww
