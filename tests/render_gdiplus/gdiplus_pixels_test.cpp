// Known pixels of drawings built in memory painted by the GDI+ painter: the checks every painter
// answers to (tests/support/painter_conformance.h), the fitting, the clipping and the view transform.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <utility>

#include "model/layer_selection.h"
#include "scene/view_fit.h"
#include "tests/render_gdiplus/gdiplus_picture.h"
#include "tests/support/known_pixels.h"
#include "tests/support/painter_conformance.h"

namespace kestrin::render_gdiplus::testing {
namespace {

using kestrin::testing::EveryKindDrawing;
using kestrin::testing::EveryKindPixels;
using kestrin::testing::PixelCase;
using kestrin::testing::kBlack;
using kestrin::testing::kHeight;
using kestrin::testing::kRed;
using kestrin::testing::kWhite;
using kestrin::testing::kWidth;

// The GDI+ painter, as the Windows preview and kestrin-cli.exe render's PNG pictures use it.
struct GdiplusPainter {
    static kestrin::testing::PaintedPixels Paint(const JwwData& drawing, const scene::SceneOptions& look) {
        Pixels pixels = Picture(drawing, look);
        return {pixels.width, pixels.height, std::move(pixels.colors)};
    }
};

}  // namespace
}  // namespace kestrin::render_gdiplus::testing

namespace kestrin::testing {
INSTANTIATE_TYPED_TEST_SUITE_P(Gdiplus, PainterConformance, render_gdiplus::testing::GdiplusPainter);
}  // namespace kestrin::testing

namespace kestrin::render_gdiplus::testing {
namespace {

TEST(GdiplusFit, TheDrawingFillsTheTargetWithinItsMarginAndNothingLeavesTheTarget) {
    const JwwData drawing = EveryKindDrawing();
    const Pixels fitted = Picture(drawing);
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
    for (int y = 0; y < fitted.height; ++y) {
        for (int x = 0; x < fitted.width; ++x) {
            if (fitted.at(x, y) == kWhite) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // The frame is 400 x 300 pixels between the margins; its lines are three pixels wide.
    EXPECT_GE(left, 17);
    EXPECT_LE(left, 20);
    EXPECT_GE(top, 17);
    EXPECT_LE(top, 20);
    EXPECT_LE(right, kWidth - 18);
    EXPECT_GE(right, kWidth - 21);
    EXPECT_LE(bottom, kHeight - 18);
    EXPECT_GE(bottom, kHeight - 21);

    // Zoomed in and panned, into a target inside a larger bitmap: the picture overflows the
    // target, and the pixels outside it are left as they were.
    const ScreenColor untouched{1, 2, 3};
    Gdiplus::Bitmap bitmap(640, 540, PixelFormat32bppRGB);
    const scene::Box target{100, 100, kWidth, kHeight};
    {
        Gdiplus::Graphics graphics(&bitmap);
        const Gdiplus::SolidBrush fill(Gdiplus::Color(255, 1, 2, 3));
        graphics.FillRectangle(&fill, 0, 0, 640, 540);
        PaintScene(graphics, scene::BuildScene(drawing), target, scene::ViewTransform{4.0, {37, -23}}, PixelStyle());
    }
    const Pixels image = PixelsOf(bitmap);
    int outsideTouched = 0, insideUntouched = 0, insideInked = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const ScreenColor c = image.at(x, y);
            const bool inside = x >= 100 && x < 100 + kWidth && y >= 100 && y < 100 + kHeight;
            if (!inside) {
                outsideTouched += c == untouched ? 0 : 1;
            } else {
                insideUntouched += c == untouched ? 1 : 0;
                insideInked += c == kWhite ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(outsideTouched, 0);
    EXPECT_EQ(insideUntouched, 0) << "the target is filled with the background";
    EXPECT_GT(insideInked, 1000);

    // What shows of a zoomed picture is where the view puts it, nothing of it left out.
    const scene::Scene drawn = scene::BuildScene(drawing);
    const scene::ViewTransform view{1.6, {37, -23}};
    {
        Gdiplus::Graphics graphics(&bitmap);
        PaintScene(graphics, drawn, target, view, PixelStyle());
    }
    const Pixels zoomed = PixelsOf(bitmap);
    const scene::Affine toDevice = scene::DrawingToDevice(*drawn.bounds, target, PixelStyle().margin, view);
    int checked = 0;
    for (const PixelCase& c : EveryKindPixels()) {
        const scene::Point at = toDevice.map({c.x, c.y});
        const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
        if (x < 102 || y < 102 || x >= 98 + kWidth || y >= 98 + kHeight) continue;
        SCOPED_TRACE(c.what);
        ++checked;
        bool inked = false, blank = true;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const ScreenColor seen = zoomed.at(x + dx, y + dy);
                inked = inked || (c.color && seen == *c.color && std::abs(dx) <= 1 && std::abs(dy) <= 1);
                blank = blank && seen == kWhite;
            }
        }
        EXPECT_TRUE(c.color ? inked : blank);
    }
    EXPECT_GE(checked, 10) << "the view shows most of the cases";
}

// A frame kept from another scene places this one's objects where that frame puts them: the
// window shows the marked and the "as written" scene in one frame.
TEST(GdiplusFit, AGivenFrameIsFittedInsteadOfTheScenesBounds) {
    JwwData drawing = kestrin::testing::EmptyDrawing();
    AddObject(drawing.store.entities, kestrin::testing::Line(kestrin::testing::On(0, 0, 2), 50, 75, 150, 75));
    Gdiplus::Bitmap bitmap(kWidth, kHeight, PixelFormat32bppRGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        PaintScene(graphics, scene::BuildScene(drawing), scene::Box{0, 0, 200, 150}, scene::Box{0, 0, kWidth, kHeight},
                   {}, PixelStyle());
    }
    const Pixels image = PixelsOf(bitmap);
    EXPECT_TRUE(InkedNear(image, 100, 75, kRed));
    EXPECT_TRUE(BlankNear(image, 40, 75)) << "the line starts at 50 of the frame's 200";
    EXPECT_TRUE(InkedNear(image, 55, 75, kRed));
    EXPECT_TRUE(BlankNear(image, 160, 75));
}

}  // namespace
}  // namespace kestrin::render_gdiplus::testing

namespace kestrin::render_gdiplus::testing {
namespace {

// Objects far beyond the picture, or with coordinates no file should hold, paint nothing wrong
// and stop nothing: the frame is still painted around them.
TEST(GdiplusPixels, AbsurdGeometryLeavesThePictureIntact) {
    scene::Scene absurd = scene::BuildScene(kestrin::testing::FramedDrawing());
    const scene::Stroke red{scene::Rgb{255, 0, 0}};
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    scene::SceneArc huge;
    huge.center = {100, 75};
    huge.radius = 1e200;
    huge.sweep = 6.28;
    huge.stroke = red;
    scene::SceneArc distant = huge;
    distant.radius = 1e7;  // a circle around the frame, far outside the picture
    scene::SceneText tall;
    tall.layout.start = {100, 75};
    tall.layout.height = 1e250;
    tall.layout.length = 1e250;
    tall.layout.cells.push_back(scene::TextCell{U'字', 0, 1e250, scene::TextCell::Script::normal});
    tall.fontName = "ＭＳ ゴシック";
    const auto line = [&](scene::Point from, scene::Point to) { return scene::SceneLine{from, to, red, {}}; };
    absurd.items.push_back(huge);
    absurd.items.push_back(distant);
    absurd.items.push_back(tall);
    absurd.items.push_back(line({0, 0}, {1e300, -1e300}));
    absurd.items.push_back(line({nan, 0}, {10, 10}));
    absurd.items.push_back(line({-1e9, 75}, {1e9, 75}));
    absurd.items.push_back(scene::SceneDot{{inf, 0}, {255, 0, 0}, 1e300, {}});
    absurd.items.push_back(scene::SceneSolid{{{{0, 0}, {1e300, 0}, {1e300, 1e300}, {nan, 5}}}, {255, 0, 0}, {}});
    Gdiplus::Bitmap bitmap(kWidth, kHeight, PixelFormat32bppRGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        PaintScene(graphics, absurd, scene::Box{0, 0, 200, 150}, scene::Box{0, 0, kWidth, kHeight}, {}, PixelStyle());
    }
    const Pixels image = PixelsOf(bitmap);
    EXPECT_TRUE(InkedNear(image, 0, 0, kBlack));
    EXPECT_TRUE(InkedNear(image, 200, 150, kBlack));
    EXPECT_TRUE(InkedNear(image, 100, 75, kRed)) << "the line across, two million pixels long";
    EXPECT_TRUE(BlankNear(image, 100, 100)) << "nothing of the far circle inside";
}

}  // namespace
}  // namespace kestrin::render_gdiplus::testing
