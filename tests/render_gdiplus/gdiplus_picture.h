// Drawings built in memory painted by the GDI+ painter into a bitmap, and the bitmap's pixels.
#pragma once

#include <vector>

#include "model/jww_data.h"
#include "render_gdiplus/gdiplus_fonts.h"
#include "render_gdiplus/gdiplus_scene_painter.h"
#include "scene/build_scene.h"
#include "tests/support/test_drawing.h"

namespace kestrin::render_gdiplus::testing {

using kestrin::testing::ScreenColor;

// The pixels of a bitmap, row by row from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<ScreenColor> colors;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    ScreenColor at(int x, int y) const { return colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

Pixels PixelsOf(Gdiplus::Bitmap& bitmap);

// Exact colours (no antialiasing) and lines three pixels wide, so that a point on a line is
// inked whatever the rounding.
inline PaintStyle PixelStyle() { return PaintStyle{3.0, kestrin::testing::kMargin, false}; }

// The drawing's scene painted into a picture of the framed drawing's size.
Pixels Picture(const JwwData& drawing, const scene::SceneOptions& look = {}, const PaintStyle& style = PixelStyle());
// A scene painted the same way, fitted from its bounds; with `glyphs`, its glyphs taken from and
// kept in them.
Pixels Picture(const scene::Scene& scene, const PaintStyle& style = PixelStyle(), GlyphFonts* glyphs = nullptr);

// True when some pixel within `radius` of the drawing point has `color`.
bool InkedNear(const Pixels& pixels, double x, double y, ScreenColor color, int radius = 1);
// True when every pixel within `radius` of the drawing point is the background.
bool BlankNear(const Pixels& pixels, double x, double y, ScreenColor background = kestrin::testing::kWhite,
               int radius = 2);
// The colour at a drawing point.
ScreenColor ColorAt(const Pixels& pixels, double x, double y);

}  // namespace kestrin::render_gdiplus::testing
