// The fields of the seven object records and of the block definition, in file order, with the
// conditions under which a field is on disk. The record reader and the record writer
// (record_io.h) both walk these descriptions, so the two directions cannot drift apart.
//
// `Io` is the reader or the writer: `io.field(x)` reads or writes one field by its type (8-bit
// unsigned, 16- and 32-bit signed, double, string), `Fields` several in turn, and
// `io.blockNumber(n)` a block number, which the writer renumbers. `Io` is a handle to the bytes,
// passed by value: held in registers, it need not be reloaded after each one-byte field stored
// (such a store may alias anything in memory). A record is `CDataSen&` when read and
// `const CDataSen&` when written; a condition on a field earlier in the record (a point's pen
// style, a solid's colour number) is tested on the record, which holds the value just read or
// the value being written.
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "model/entity_list.h"
#include "model/format_versions.h"

namespace kestrin::jww {

// `R` is `Record` for reading, `const Record` for writing.
template <class R, class Record>
concept RecordOf = std::same_as<std::remove_const_t<R>, Record>;

// Several fields in turn, without gaps. A run of numbers alone is handed to the reader or writer
// at once where it can take them so (`io.scalars`): one bounds check or one append for the run,
// the same bytes as field by field.
template <class Io, class... Field>
void Fields(Io io, Field&... fields) {
    if constexpr (requires { io.scalars(fields...); }) {
        io.scalars(fields...);
    } else {
        (io.field(fields), ...);
    }
}

// 15 bytes on disk, at the head of every record and block definition.
template <class Io, RecordOf<EntityCommon> Common>
void VisitFields(Io io, Common& c, std::int32_t) {
    Fields(io, c.group, c.penStyle, c.penColor, c.penWidth, c.layer, c.layerGroup, c.flags);
}

template <class Io, RecordOf<CDataSen> Line>
void VisitFields(Io io, Line& r, std::int32_t version) {
    VisitFields(io, r.common, version);
    Fields(io, r.startX, r.startY, r.endX, r.endY);
}

template <class Io, RecordOf<CDataEnko> Arc>
void VisitFields(Io io, Arc& r, std::int32_t version) {
    VisitFields(io, r.common, version);
    Fields(io, r.centerX, r.centerY, r.radius, r.startAngle, r.arcAngle, r.tiltAngle, r.flatness, r.fullCircle);
}

template <class Io, RecordOf<CDataTen> Point>
void VisitFields(Io io, Point& r, std::int32_t version) {
    VisitFields(io, r.common, version);
    Fields(io, r.x, r.y, r.temporary);
    if (r.common.penStyle == kPointWithExtras) Fields(io, r.code, r.angle, r.scale);
}

template <class Io, RecordOf<CDataMoji> Text>
void VisitFields(Io io, Text& r, std::int32_t version) {
    VisitFields(io, r.common, version);
    Fields(io, r.startX, r.startY, r.endX, r.endY, r.textType, r.sizeX, r.sizeY, r.spacing, r.angle);
    Fields(io, r.fontName, r.text);
}

template <class Io, RecordOf<CDataSolid> Solid>
void VisitFields(Io io, Solid& r, std::int32_t version) {
    VisitFields(io, r.common, version);
    Fields(io, r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4);
    if (r.common.penColor == kSolidOwnColor) Fields(io, r.rgbColor);
}

// The parts are whole records of other kinds, without class tag or archive index; each point
// decides its extra fields by its own pen style.
template <class Io, RecordOf<CDataSunpou> Dimension>
void VisitFields(Io io, Dimension& r, std::int32_t version) {
    VisitFields(io, r.common, version);
    VisitFields(io, r.line, version);
    VisitFields(io, r.label, version);
    if (version < kFirstVersionWithDimensionParts) return;
    Fields(io, r.sxfMode);
    for (auto* auxLine : {&r.auxLine1, &r.auxLine2}) VisitFields(io, *auxLine, version);
    for (auto* point : {&r.point1, &r.point2, &r.point3, &r.point4}) VisitFields(io, *point, version);
}

template <class Io, RecordOf<CDataBlock> Insert>
void VisitFields(Io io, Insert& r, std::int32_t version) {
    VisitFields(io, r.common, version);
    Fields(io, r.refX, r.refY, r.scaleX, r.scaleY, r.rotation);
    io.blockNumber(r.number);
}

// A block definition's own fields; its members follow on disk as an object list of their own.
template <class Io, RecordOf<CDataList> Definition>
void VisitFields(Io io, Definition& r, std::int32_t version) {
    VisitFields(io, r.common, version);
    io.blockNumber(r.number);
    Fields(io, r.referenced, r.time, r.name);
}

}  // namespace kestrin::jww
