// The framed drawing of tests/support/test_drawing.h painted with Qt, and its pixels looked at.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

#include "render/drawing_render.h"
#include "tests/support/test_drawing.h"

namespace kestrin::render::testing {

using kestrin::testing::Arc;
using kestrin::testing::FramedDrawing;
using kestrin::testing::kHeight;
using kestrin::testing::kMargin;
using kestrin::testing::kWidth;
using kestrin::testing::Line;
using kestrin::testing::On;
using kestrin::testing::TextAlong;

inline QColor ToQColor(kestrin::testing::ScreenColor c) { return QColor(c.red, c.green, c.blue); }

// Where a drawing point of a framed drawing lands in its picture.
inline QPoint Device(double x, double y) {
    const kestrin::testing::PixelPoint p = kestrin::testing::DevicePixel(x, y);
    return QPoint(p.x, p.y);
}

inline const QColor kWhite = ToQColor(kestrin::testing::kWhite), kBlack = ToQColor(kestrin::testing::kBlack),
                    kRed = ToQColor(kestrin::testing::kRed), kGreen = ToQColor(kestrin::testing::kGreen),
                    kBlue = ToQColor(kestrin::testing::kBlue), kMagenta = ToQColor(kestrin::testing::kMagenta),
                    kCyan = ToQColor(kestrin::testing::kCyan), kBrown = ToQColor(kestrin::testing::kBrown),
                    kTeal = ToQColor(kestrin::testing::kTeal);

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
