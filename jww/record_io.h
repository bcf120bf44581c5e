// Reading and writing the seven drawing object records, field for field in file order.
#pragma once

#include <cstdint>

#include "jww/archive_tags.h"
#include "jww/byte_reader.h"
#include "jww/byte_writer.h"
#include "model/block_index.h"
#include "model/entity_records.h"

namespace kestrin::jww {

// Readers fill a zeroed record from the current position. A record that runs past the end of
// the data fails the reader; the enclosing list checks it.
void ReadEntityCommon(ByteReader& in, EntityCommon& common);
void ReadSen(ByteReader& in, CDataSen& record);
void ReadEnko(ByteReader& in, CDataEnko& record);
void ReadTen(ByteReader& in, CDataTen& record);
void ReadMoji(ByteReader& in, CDataMoji& record);
void ReadSolid(ByteReader& in, CDataSolid& record);
void ReadSunpou(ByteReader& in, CDataSunpou& record, std::int32_t version);
void ReadBlock(ByteReader& in, CDataBlock& record);

// The field sequences alone, without class tag or archive index.
void WriteEntityCommon(ByteWriter& out, const EntityCommon& common);
void WriteSenBody(ByteWriter& out, const CDataSen& record);
void WriteEnkoBody(ByteWriter& out, const CDataEnko& record);
void WriteTenBody(ByteWriter& out, const CDataTen& record);
void WriteMojiBody(ByteWriter& out, const CDataMoji& record);
void WriteSolidBody(ByteWriter& out, const CDataSolid& record);
void WriteSunpouBody(ByteWriter& out, const CDataSunpou& record, std::int32_t version);
// A block insert's number is written as its definition's 0-based position in the list; a
// number no definition carries is written as -1.
void WriteBlockBody(ByteWriter& out, const CDataBlock& record, const BlockIndex& blockIndexByNumber);

// The stand-alone objects: class header or class tag, the fields, then one archive index.
void WriteSen(ByteWriter& out, ArchiveTagState& tags, const CDataSen& record, std::int32_t version);
void WriteEnko(ByteWriter& out, ArchiveTagState& tags, const CDataEnko& record, std::int32_t version);
void WriteTen(ByteWriter& out, ArchiveTagState& tags, const CDataTen& record, std::int32_t version);
void WriteMoji(ByteWriter& out, ArchiveTagState& tags, const CDataMoji& record, std::int32_t version);
void WriteSolid(ByteWriter& out, ArchiveTagState& tags, const CDataSolid& record, std::int32_t version);
void WriteSunpou(ByteWriter& out, ArchiveTagState& tags, const CDataSunpou& record, std::int32_t version);
void WriteBlock(ByteWriter& out, ArchiveTagState& tags, const CDataBlock& record, std::int32_t version,
                const BlockIndex& blockIndexByNumber);

}  // namespace kestrin::jww
