// Drawings built in memory for the tests of the scene and of every painter: objects to put on a
// drawing, an empty drawing, and a framed one whose picture is known pixel for pixel.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "model/jww_data.h"
#include "model/store_operations.h"

namespace kestrin::testing {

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

inline CDataEnko Arc(EntityCommon c, double x, double y, double radius, double start, double sweep, double flatness = 1,
                     double tilt = 0) {
    CDataEnko e;
    e.common = c;
    e.centerX = x, e.centerY = y, e.radius = radius;
    e.startAngle = start, e.arcAngle = sweep, e.flatness = flatness, e.tiltAngle = tilt;
    return e;
}

// A text from its start point to its end point, in a font of the drawing's.
inline CDataMoji Text(EntityCommon c, double x, double y, double endX, double endY, double size, std::string_view text,
                      std::string_view fontName = "ＭＳ 明朝") {
    CDataMoji m;
    m.common = c;
    m.startX = x, m.startY = y, m.endX = endX, m.endY = endY;
    m.sizeX = m.sizeY = size;
    m.fontName = JwwString::FromUtf8(fontName);
    m.text = JwwString::FromUtf8(text);
    return m;
}

// A text `length` long from its start point at `angleDegrees`, in ＭＳ ゴシック.
inline CDataMoji TextAlong(EntityCommon c, double x, double y, double size, double angleDegrees, std::string_view text,
                           double length) {
    const double radians = angleDegrees * std::numbers::pi / 180;
    CDataMoji m = Text(c, x, y, x + length * std::cos(radians), y + length * std::sin(radians), size, text,
                       "ＭＳ ゴシック");
    m.angle = angleDegrees;
    return m;
}

inline CDataBlock InsertOf(std::int32_t number, double x, double y, double rotation = 0, double scale = 1) {
    CDataBlock b;
    b.common = On(0, 1, 1);
    b.refX = x, b.refY = y, b.rotation = rotation;
    b.scaleX = b.scaleY = scale;
    b.number = number;
    return b;
}

inline void Define(JwwData& drawing, const CDataList& definition) {
    const std::int32_t position = drawing.store.blockDefinitions.append(definition);
    drawing.store.blockIndexByNumber.set(definition.number, position);
}

// An empty version 600 drawing: white background, colour 1 black, 2 red, 3 green.
inline JwwData EmptyDrawing() {
    JwwData d;
    ResetDrawing(d);
    d.header.version = 600;
    auto& rgb = d.header.penColorRgb;  // 0x00BBGGRR
    rgb[0] = 0xFFFFFF;
    rgb[1] = 0x000000;
    rgb[2] = 0x0000FF;
    rgb[3] = 0x00C000;
    return d;
}

// -- The framed drawing, known pixel for pixel ----------------------------------------------------
// A 200 x 150 frame that, painted into 440 x 340 pixels with a 20-pixel margin, lands at exactly
// 2 pixels per unit.
inline constexpr int kWidth = 440, kHeight = 340;
inline constexpr double kMargin = 20, kScale = 2;

struct PixelPoint {
    int x = 0, y = 0;
};

// Where a drawing point of a framed drawing lands in its picture.
inline PixelPoint DevicePixel(double x, double y) {
    return {static_cast<int>(std::lround(kMargin + kScale * x)), static_cast<int>(std::lround(kHeight - kMargin - kScale * y))};
}

// A colour on the screen, 8 bits a channel.
struct ScreenColor {
    int red = 0, green = 0, blue = 0;
    bool operator==(const ScreenColor&) const = default;
};

// The colours of the framed drawing's table, and what they show as.
inline constexpr ScreenColor kWhite{255, 255, 255}, kBlack{0, 0, 0}, kRed{255, 0, 0}, kGreen{0, 192, 0},
    kBlue{0, 0, 255}, kMagenta{255, 0, 255}, kCyan{0, 192, 192}, kBrown{128, 64, 0}, kTeal{0, 128, 128};
// What a selection deletes shows in.
inline constexpr ScreenColor kHighlight{255, 96, 0};

// The empty drawing with the colours above (1 black, 2 red, 3 green, 4 blue, 5 magenta, 6 cyan,
// 7 brown, 120 teal) and the frame (0,0)-(200,150) in black on layer 0-0.
inline JwwData FramedDrawing() {
    JwwData d = EmptyDrawing();
    auto& rgb = d.header.penColorRgb;
    rgb[4] = 0xFF0000;
    rgb[5] = 0xFF00FF;
    rgb[6] = 0xC0C000;
    rgb[7] = 0x004080;
    rgb[120] = 0x808000;
    EntityList& e = d.store.entities;
    AddObject(e, Line(On(0, 0, 1), 0, 0, 200, 0));
    AddObject(e, Line(On(0, 0, 1), 200, 0, 200, 150));
    AddObject(e, Line(On(0, 0, 1), 200, 150, 0, 150));
    AddObject(e, Line(On(0, 0, 1), 0, 150, 0, 0));
    return d;
}

}  // namespace kestrin::testing
