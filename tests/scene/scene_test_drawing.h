// Drawings built in memory for the scene's tests: a version 600 drawing with a few table
// colours and nothing on it, and objects to put on it.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/jww_data.h"
#include "model/store_operations.h"

namespace kestrin::scene::testing {

// The version and the colours are set after the reset, so they hold whatever values the reset
// leaves.
inline JwwData EmptyDrawing() {
    JwwData d;
    ResetDrawing(d);
    d.header.version = 600;
    d.header.penColorRgb[0] = 0xFFFFFF;  // white background
    d.header.penColorRgb[1] = 0x000000;
    d.header.penColorRgb[2] = 0x0000FF;  // red: 0x00BBGGRR
    d.header.penColorRgb[3] = 0x00C000;
    return d;
}

// By default an object has pen colour 2, the table's red, and pen style 1. The casts narrow
// silently: a pen style of 256 would become 0.
inline EntityCommon On(int layerGroup, int layer, int color = 2, int penStyle = 1) {
    EntityCommon c;
    c.penStyle = static_cast<std::uint8_t>(penStyle);
    c.penColor = static_cast<std::int16_t>(color);
    c.penWidth = 1;
    c.layerGroup = static_cast<std::int16_t>(layerGroup);
    c.layer = static_cast<std::int16_t>(layer);
    return c;
}

inline CDataSen Line(EntityCommon c, double x1, double y1, double x2, double y2) {
    CDataSen s;
    s.common = c;
    s.startX = x1, s.startY = y1, s.endX = x2, s.endY = y2;
    return s;
}

// The fourth number is the sweep from the start angle, not the end angle. The fullCircle flag
// isn't touched, so a caller who wants it sets it afterwards.
inline CDataEnko Arc(EntityCommon c, double x, double y, double radius, double start, double sweep, double flatness = 1,
                     double tilt = 0) {
    CDataEnko e;
    e.common = c;
    e.centerX = x, e.centerY = y, e.radius = radius;
    e.startAngle = start, e.arcAngle = sweep, e.flatness = flatness, e.tiltAngle = tilt;
    return e;
}

// The end point is independent of the size and the characters, so a test can stretch a text. The
// angle isn't derived from the two points: set it for a text that doesn't run along x.
inline CDataMoji Text(EntityCommon c, double x, double y, double endX, double endY, double size, std::string_view text) {
    CDataMoji m;
    m.common = c;
    m.startX = x, m.startY = y, m.endX = endX, m.endY = endY;
    m.sizeX = m.sizeY = size;
    m.fontName = JwwString::FromUtf8("ＭＳ 明朝");
    m.text = JwwString::FromUtf8(text);
    return m;
}

// One scale serves both axes, and 0 flattens the block.
inline CDataBlock InsertOf(std::int32_t number, double x, double y, double rotation = 0, double scale = 1) {
    CDataBlock b;
    b.common = On(0, 1, 1);
    b.refX = x, b.refY = y, b.rotation = rotation;
    b.scaleX = b.scaleY = scale;
    b.number = number;
    return b;
}

// The append comes first because the index stores the position it returns. The definition's number
// must already be set, as it is the key that inserts refer to.
inline void Define(JwwData& drawing, const CDataList& definition) {
    const std::int32_t position = drawing.store.blockDefinitions.append(definition);
    drawing.store.blockIndexByNumber.set(definition.number, position);
}

}  // namespace kestrin::scene::testing
