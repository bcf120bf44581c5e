// A drawing built in memory whose picture is known pixel for pixel: a 200 x 150 frame that,
// rendered into 440 x 340 pixels with a 20-pixel margin, lands at exactly 2 pixels per unit.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <cmath>
#include <numbers>
#include <string_view>

#include "model/jww_data.h"
#include "model/store_operations.h"
#include "render/drawing_render.h"

namespace kestrin::render::testing {

inline constexpr int kWidth = 440, kHeight = 340;
inline constexpr double kMargin = 20, kScale = 2;

// Where a drawing point of a framed drawing lands in its picture.
inline QPoint Device(double x, double y) {
    return QPoint(static_cast<int>(std::lround(kMargin + kScale * x)),
                  static_cast<int>(std::lround(kHeight - kMargin - kScale * y)));
}

// The colours of the table, 0x00BBGGRR as the file holds them, and what they show as.
inline const QColor kWhite(255, 255, 255), kBlack(0, 0, 0), kRed(255, 0, 0), kGreen(0, 192, 0), kBlue(0, 0, 255),
    kMagenta(255, 0, 255), kCyan(0, 192, 192), kBrown(128, 64, 0), kTeal(0, 128, 128);

inline EntityCommon On(int layerGroup, int layer, int color, int penStyle = 1) {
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
    s.startX = x1;
    s.startY = y1;
    s.endX = x2;
    s.endY = y2;
    return s;
}

inline CDataMoji Text(EntityCommon c, double x, double y, double size, double angleDegrees, std::string_view text,
                      double length) {
    CDataMoji m;
    m.common = c;
    m.startX = x;
    m.startY = y;
    m.endX = x + length * std::cos(angleDegrees * std::numbers::pi / 180);
    m.endY = y + length * std::sin(angleDegrees * std::numbers::pi / 180);
    m.sizeX = size;
    m.sizeY = size;
    m.angle = angleDegrees;
    m.fontName = JwwString::FromUtf8("ＭＳ ゴシック");
    m.text = JwwString::FromUtf8(text);
    return m;
}

// An empty version 600 drawing with the colours above and the frame (0,0)-(200,150) in black on
// layer 0-0.
inline JwwData FramedDrawing() {
    JwwData d;
    ResetDrawing(d);
    d.header.version = 600;
    auto& rgb = d.header.penColorRgb;
    rgb[0] = 0xFFFFFF;
    rgb[1] = 0x000000;
    rgb[2] = 0x0000FF;
    rgb[3] = 0x00C000;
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

// Exact colours (no antialiasing) and lines three pixels wide, so that a point on a line is
// inked whatever the rounding.
inline RenderOptions PixelOptions() {
    RenderOptions options;
    options.antialiasing = false;
    options.lineWidth = 3;
    options.margin = kMargin;
    return options;
}

inline QImage Picture(const JwwData& drawing, const RenderOptions& options = PixelOptions()) {
    return RenderToImage(drawing, QSize(kWidth, kHeight), options).convertToFormat(QImage::Format_RGB32);
}

// True when some pixel within `radius` of the drawing point has `color`.
inline bool InkedNear(const QImage& image, double x, double y, const QColor& color, int radius = 1) {
    const QPoint at = Device(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p) == color) return true;
        }
    }
    return false;
}

// True when every pixel within `radius` of the drawing point is the background.
inline bool BlankNear(const QImage& image, double x, double y, const QColor& background = kWhite, int radius = 2) {
    const QPoint at = Device(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && image.pixelColor(p) != background) return false;
        }
    }
    return true;
}

}  // namespace kestrin::render::testing
