// The object section: the drawing's object list, the block definitions with their own object
// lists, and (from version 700) the embedded images.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "jww/archive_tags.h"
#include "jww/byte_reader.h"
#include "jww/byte_writer.h"
#include "model/jww_data.h"

namespace kestrin::jww {

inline constexpr std::string_view kBadBlockFormatMessage = "データ形式が不正です。（ブロック定義データ）";
inline constexpr std::string_view kFaultyBlockMessage = "ブロック定義データに不具合があります。";

// The smallest an object can be on disk: a class tag and the attributes every object carries.
inline constexpr std::size_t kSmallestObjectBytes = 17;
// The smallest a block definition can be: its attributes, number, flag, time, an empty name
// and an empty member count.
inline constexpr std::size_t kSmallestBlockDefinitionBytes = 15 + 12 + 1 + 2;

// Reads an object list into `list`. Returns the failure text, empty on success.
std::string_view ReadObjectList(ByteReader& in, std::int32_t version, EntityList& list, ArchiveTagState& tags);

// Reads the object section of a drawing whose header has been read. Returns the failure text,
// empty on success.
std::string ReadObjectSection(ByteReader& in, JwwData& drawing, ArchiveTagState& tags);

// Writes a list's objects in draw order.
void WriteObjectList(ByteWriter& out, const EntityList& list, const JwwEntityStore& store, std::int32_t version,
                     ArchiveTagState& tags);

void WriteObjectSection(ByteWriter& out, const JwwEntityStore& store, std::int32_t version, ArchiveTagState& tags);

}  // namespace kestrin::jww
