/*
 * Paints a drawing or a built scene into an off-screen bitmap and copies its pixels out, so that
 * tests can ask about colours at drawing coordinates. The drawing overload of Picture builds the
 * scene and passes it to the scene overload, which paints and ends in PixelsOf. The point checks
 * work on that copy alone and map their coordinates through DevicePixel.
 */
#include "tests/render_gdiplus/gdiplus_picture.h"

namespace kestrin::render_gdiplus::testing {

using kestrin::testing::DevicePixel;
using kestrin::testing::kHeight;
using kestrin::testing::kWidth;
using kestrin::testing::PixelPoint;

Pixels PixelsOf(Gdiplus::Bitmap& bitmap) {
    Pixels pixels;
    pixels.width = static_cast<int>(bitmap.GetWidth());
    pixels.height = static_cast<int>(bitmap.GetHeight());
    Gdiplus::Rect all(0, 0, pixels.width, pixels.height);
    Gdiplus::BitmapData data{};
    // A failed lock gives an empty 0 x 0 picture, in which contains() is false everywhere.
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppRGB, &data) != Gdiplus::Ok) return {};
    pixels.colors.reserve(static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        // Stride can be negative for a bottom-up bitmap, so the row offset is computed signed.
        const auto* row = static_cast<const unsigned char*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride;
        for (int x = 0; x < pixels.width; ++x) {
            const unsigned char* bgra = row + 4 * x;
            pixels.colors.push_back(ScreenColor{bgra[2], bgra[1], bgra[0]});
        }
    }
    bitmap.UnlockBits(&data);
    return pixels;
}

Pixels Picture(const JwwData& drawing, const scene::SceneOptions& look, const PaintStyle& style) {
    return Picture(scene::BuildScene(drawing, look), style);
}

Pixels Picture(const scene::Scene& scene, const PaintStyle& style, GlyphFonts* glyphs) {
    Gdiplus::Bitmap bitmap(kWidth, kHeight, PixelFormat32bppRGB);
    {
        // The inner block destroys the Graphics before PixelsOf locks the bitmap.
        Gdiplus::Graphics graphics(&bitmap);
        const scene::Box target{0, 0, kWidth, kHeight};
        // The overload taking glyphs also needs a box, so a scene without bounds is painted
        // without them.
        if (glyphs != nullptr && scene.bounds) {
            PaintScene(graphics, scene, *scene.bounds, target, {}, style, *glyphs);
        } else {
            PaintScene(graphics, scene, target, {}, style);
        }
    }
    return PixelsOf(bitmap);
}

bool InkedNear(const Pixels& pixels, double x, double y, ScreenColor color, int radius) {
    const PixelPoint at = DevicePixel(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (pixels.contains(at.x + dx, at.y + dy) && pixels.at(at.x + dx, at.y + dy) == color) return true;
        }
    }
    return false;
}

// Pixels outside the picture are skipped, so a point wholly outside counts as blank.
bool BlankNear(const Pixels& pixels, double x, double y, ScreenColor background, int radius) {
    const PixelPoint at = DevicePixel(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (pixels.contains(at.x + dx, at.y + dy) && !(pixels.at(at.x + dx, at.y + dy) == background)) return false;
        }
    }
    return true;
}

ScreenColor ColorAt(const Pixels& pixels, double x, double y) {
    const PixelPoint at = DevicePixel(x, y);
    // No channel read from a bitmap is -1, so this equals no painted colour.
    return pixels.contains(at.x, at.y) ? pixels.at(at.x, at.y) : ScreenColor{-1, -1, -1};
}

}  // namespace kestrin::render_gdiplus::testing
