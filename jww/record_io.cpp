/*
 * Moves object records between memory and bytes one field at a time, with a reader and a body
 * writer for each kind. Nothing on disk names or measures a field, so the sequence and width of
 * the calls are the format, and a change to a reader needs the same change in its writer. Body
 * writers emit fields alone, which lets a dimension nest lines, points and a text; the stand-alone
 * writers at the end wrap a body in a class tag and an archive index. The readers report nothing
 * themselves: the caller checks the ByteReader afterwards.
 */
#include "jww/record_io.h"

#include "jww/archive_primitives.h"

namespace kestrin::jww {

// Version from which a dimension carries its SXF mode, auxiliary lines and points.
constexpr std::int32_t kFirstVersionWithDimensionParts = 420;

// Takes 4 + 1 + 5 * 2 = 15 bytes. The one-byte pen style puts the colour at offset 5, without
// padding, so the fields cannot be copied as one aligned struct.
void ReadEntityCommon(ByteReader& in, EntityCommon& c) {
    c.group = in.i32();
    c.penStyle = in.u8();
    c.penColor = in.i16();
    c.penWidth = in.i16();
    c.layer = in.i16();
    c.layerGroup = in.i16();
    c.flags = in.i16();
}

void ReadSen(ByteReader& in, CDataSen& r) {
    ReadEntityCommon(in, r.common);
    r.startX = in.f64();
    r.startY = in.f64();
    r.endX = in.f64();
    r.endY = in.f64();
}

void ReadEnko(ByteReader& in, CDataEnko& r) {
    ReadEntityCommon(in, r.common);
    r.centerX = in.f64();
    r.centerY = in.f64();
    r.radius = in.f64();
    r.startAngle = in.f64();
    r.arcAngle = in.f64();
    r.tiltAngle = in.f64();
    r.flatness = in.f64();
    r.fullCircle = in.i32();
}

// Takes 15 + 20 = 35 bytes, or 55 with the extras.
void ReadTen(ByteReader& in, CDataTen& r) {
    ReadEntityCommon(in, r.common);
    r.x = in.f64();
    r.y = in.f64();
    r.temporary = in.i32();
    // Depends on the pen style read just above. Without the extras these three fields keep what
    // the caller's record held, so it should come in zeroed.
    if (r.common.penStyle == kPointWithExtras) {
        r.code = in.i32();
        r.angle = in.f64();
        r.scale = in.f64();
    }
}

void ReadMoji(ByteReader& in, CDataMoji& r) {
    ReadEntityCommon(in, r.common);
    r.startX = in.f64();
    r.startY = in.f64();
    r.endX = in.f64();
    r.endY = in.f64();
    r.textType = in.i32();
    r.sizeX = in.f64();
    r.sizeY = in.f64();
    r.spacing = in.f64();
    r.angle = in.f64();
    // The text begins where the font name ends, so it is not attempted once the name has failed,
    // and r.text is then left as it was.
    if (ReadString(in, r.fontName)) ReadString(in, r.text);
}

void ReadSolid(ByteReader& in, CDataSolid& r) {
    ReadEntityCommon(in, r.common);
    r.x1 = in.f64();
    r.y1 = in.f64();
    r.x2 = in.f64();
    r.y2 = in.f64();
    r.x3 = in.f64();
    r.y3 = in.f64();
    r.x4 = in.f64();
    r.y4 = in.f64();
    // The colour number decides whether 4 more bytes follow; reading them for another solid would
    // shift everything behind it.
    if (r.common.penColor == kSolidOwnColor) r.rgbColor = in.i32();
}

// Each part brings its own 15 bytes of attributes, and each point decides by its own pen style
// whether it has extras.
void ReadSunpou(ByteReader& in, CDataSunpou& r, std::int32_t version) {
    ReadEntityCommon(in, r.common);
    ReadSen(in, r.line);
    ReadMoji(in, r.label);
    // From version 420 at least 2 + 2 * 47 + 4 * 35 = 236 bytes follow the label; before that the
    // record ends there and these parts stay untouched.
    if (version >= kFirstVersionWithDimensionParts) {
        r.sxfMode = in.i16();
        ReadSen(in, r.auxLine1);
        ReadSen(in, r.auxLine2);
        ReadTen(in, r.point1);
        ReadTen(in, r.point2);
        ReadTen(in, r.point3);
        ReadTen(in, r.point4);
    }
}

void ReadBlock(ByteReader& in, CDataBlock& r) {
    ReadEntityCommon(in, r.common);
    r.refX = in.f64();
    r.refY = in.f64();
    r.scaleX = in.f64();
    r.scaleY = in.f64();
    r.rotation = in.f64();
    // Kept as stored. It names a definition by the number that one carries, not by its place in
    // the array.
    r.number = in.i32();
}

void WriteEntityCommon(ByteWriter& out, const EntityCommon& c) {
    out.i32(c.group);
    out.u8(c.penStyle);
    out.i16(c.penColor);
    out.i16(c.penWidth);
    out.i16(c.layer);
    out.i16(c.layerGroup);
    out.i16(c.flags);
}

void WriteSenBody(ByteWriter& out, const CDataSen& r) {
    WriteEntityCommon(out, r.common);
    out.f64(r.startX);
    out.f64(r.startY);
    out.f64(r.endX);
    out.f64(r.endY);
}

void WriteEnkoBody(ByteWriter& out, const CDataEnko& r) {
    WriteEntityCommon(out, r.common);
    out.f64(r.centerX);
    out.f64(r.centerY);
    out.f64(r.radius);
    out.f64(r.startAngle);
    out.f64(r.arcAngle);
    out.f64(r.tiltAngle);
    out.f64(r.flatness);
    out.i32(r.fullCircle);
}

void WriteTenBody(ByteWriter& out, const CDataTen& r) {
    WriteEntityCommon(out, r.common);
    out.f64(r.x);
    out.f64(r.y);
    out.i32(r.temporary);
    // Must test the same field as ReadTen, whose value has already gone out with the attributes;
    // otherwise the reader would expect a different length.
    if (r.common.penStyle == kPointWithExtras) {
        out.i32(r.code);
        out.f64(r.angle);
        out.f64(r.scale);
    }
}

void WriteMojiBody(ByteWriter& out, const CDataMoji& r) {
    WriteEntityCommon(out, r.common);
    out.f64(r.startX);
    out.f64(r.startY);
    out.f64(r.endX);
    out.f64(r.endY);
    out.i32(r.textType);
    out.f64(r.sizeX);
    out.f64(r.sizeY);
    out.f64(r.spacing);
    out.f64(r.angle);
    WriteString(out, r.fontName);
    WriteString(out, r.text);
}

void WriteSolidBody(ByteWriter& out, const CDataSolid& r) {
    WriteEntityCommon(out, r.common);
    out.f64(r.x1);
    out.f64(r.y1);
    out.f64(r.x2);
    out.f64(r.y2);
    out.f64(r.x3);
    out.f64(r.y3);
    out.f64(r.x4);
    out.f64(r.y4);
    if (r.common.penColor == kSolidOwnColor) out.i32(r.rgbColor);
}

void WriteSunpouBody(ByteWriter& out, const CDataSunpou& r, std::int32_t version) {
    WriteEntityCommon(out, r.common);
    WriteSenBody(out, r.line);
    WriteMojiBody(out, r.label);
    // The version is that of the file being written: below 420 the auxiliary lines and points are
    // left out, even if the record holds them.
    if (version >= kFirstVersionWithDimensionParts) {
        out.i16(r.sxfMode);
        WriteSenBody(out, r.auxLine1);
        WriteSenBody(out, r.auxLine2);
        WriteTenBody(out, r.point1);
        WriteTenBody(out, r.point2);
        WriteTenBody(out, r.point3);
        WriteTenBody(out, r.point4);
    }
}

void WriteBlockBody(ByteWriter& out, const CDataBlock& r, const BlockIndex& blockIndexByNumber) {
    WriteEntityCommon(out, r.common);
    out.f64(r.refX);
    out.f64(r.refY);
    out.f64(r.scaleX);
    out.f64(r.scaleY);
    out.f64(r.rotation);
    // The index gives 1-based positions and the file wants 0-based ones: a number carried by the
    // third definition is written as 2, one that no definition carries as -1.
    out.i32(blockIndexByNumber.at(r.number) - 1);
}

namespace {

// The tag goes out before the state advances, in step with ReadObjectList. A dimension's nested
// parts bypass this function, so the whole dimension uses one tag and one advance here.
template <class Body>
void WriteStandAlone(ByteWriter& out, ArchiveTagState& tags, EntityType type, std::int32_t version, Body body) {
    WriteObjectTag(out, tags, static_cast<int>(type), version);
    body();
    tags.advance();
}

}  // namespace

void WriteSen(ByteWriter& out, ArchiveTagState& tags, const CDataSen& r, std::int32_t version) {
    WriteStandAlone(out, tags, EntityType::sen, version, [&] { WriteSenBody(out, r); });
}
void WriteEnko(ByteWriter& out, ArchiveTagState& tags, const CDataEnko& r, std::int32_t version) {
    WriteStandAlone(out, tags, EntityType::enko, version, [&] { WriteEnkoBody(out, r); });
}
void WriteTen(ByteWriter& out, ArchiveTagState& tags, const CDataTen& r, std::int32_t version) {
    WriteStandAlone(out, tags, EntityType::ten, version, [&] { WriteTenBody(out, r); });
}
void WriteMoji(ByteWriter& out, ArchiveTagState& tags, const CDataMoji& r, std::int32_t version) {
    WriteStandAlone(out, tags, EntityType::moji, version, [&] { WriteMojiBody(out, r); });
}
void WriteSolid(ByteWriter& out, ArchiveTagState& tags, const CDataSolid& r, std::int32_t version) {
    WriteStandAlone(out, tags, EntityType::solid, version, [&] { WriteSolidBody(out, r); });
}
// The version goes to both the tag and the body, and must be the same for both, as it also decides
// which parts are written.
void WriteSunpou(ByteWriter& out, ArchiveTagState& tags, const CDataSunpou& r, std::int32_t version) {
    WriteStandAlone(out, tags, EntityType::sunpou, version, [&] { WriteSunpouBody(out, r, version); });
}
// Needs the block index in addition, because the number in the record is replaced on the way out
// while the record itself stays unchanged.
void WriteBlock(ByteWriter& out, ArchiveTagState& tags, const CDataBlock& r, std::int32_t version,
                const BlockIndex& blockIndexByNumber) {
    WriteStandAlone(out, tags, EntityType::block, version, [&] { WriteBlockBody(out, r, blockIndexByNumber); });
}

}  // namespace kestrin::jww
