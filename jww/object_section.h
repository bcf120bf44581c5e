// The object section: the drawing's object list, the block definitions with their own object
// lists, and (from version 700) the embedded images.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "jww/archive_tags.h"
#include "jww/byte_reader.h"
#include "jww/byte_writer.h"
#include "jww/drawing_error.h"
#include "model/jww_data.h"
#include "platform/memory_budget.h"

namespace kestrin::jww {

// The smallest an object can be on disk: a class tag and the attributes every object carries.
inline constexpr std::size_t kSmallestObjectBytes = 17;
// The smallest a block definition can be: its attributes, number, flag, time, an empty name
// and an empty member count.
inline constexpr std::size_t kSmallestBlockDefinitionBytes = 15 + 12 + 1 + 2;

// Reads an object list into `list`; a failure is `objectList` or `unknownObjectClass`.
Result<void, DrawingError> ReadObjectList(ByteReader& in, std::int32_t version, EntityList& list,
                                          ArchiveTagState& tags);

// Reads the object section of a drawing whose header has been read: the object list, the block
// definitions and, from version 700, the image section. A failure inside a block definition's
// member list is that list's. The images' memory is taken from `memory` where one is given.
Result<void, DrawingError> ReadObjectSection(ByteReader& in, JwwData& drawing, ArchiveTagState& tags,
                                             platform::MemoryShare* memory = nullptr);

// Writes a list's objects in draw order.
void WriteObjectList(ByteWriter& out, const EntityList& list, const JwwEntityStore& store, std::int32_t version,
                     ArchiveTagState& tags);

void WriteObjectSection(ByteWriter& out, const JwwEntityStore& store, std::int32_t version, ArchiveTagState& tags);

}  // namespace kestrin::jww
