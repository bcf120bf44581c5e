// Known pixels of drawings built in memory painted by the GDI+ painter: the cases the Qt painter
// answers to (tests/support/known_pixels.h), the fitting, the clipping and the view transform.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "model/layer_selection.h"
#include "scene/view_fit.h"
#include "tests/render_gdiplus/gdiplus_picture.h"
#include "tests/support/known_pixels.h"

namespace kestrin::testing {
// How a failed check shows a colour.
inline std::ostream& operator<<(std::ostream& out, ScreenColor c) {
    return out << "rgb(" << c.red << ", " << c.green << ", " << c.blue << ")";
}
}  // namespace kestrin::testing

namespace kestrin::render_gdiplus::testing {
namespace {

using kestrin::testing::ArcCase;
using kestrin::testing::ArcCases;
using kestrin::testing::ArcDrawing;
using kestrin::testing::EveryKindDrawing;
using kestrin::testing::EveryKindPixels;
using kestrin::testing::kBlack;
using kestrin::testing::kGreen;
using kestrin::testing::kHeight;
using kestrin::testing::kHighlight;
using kestrin::testing::kMagenta;
using kestrin::testing::kRed;
using kestrin::testing::kWhite;
using kestrin::testing::kWidth;
using kestrin::testing::PixelCase;

TEST(GdiplusPixels, EveryKindOfObjectLandsWhereAndInTheColourItShould) {
    const Pixels image = Picture(EveryKindDrawing());
    ASSERT_EQ(image.width, kWidth);
    for (const PixelCase& c : EveryKindPixels()) {
        SCOPED_TRACE(c.what);
        if (c.color) {
            EXPECT_TRUE(InkedNear(image, c.x, c.y, *c.color)) << ColorAt(image, c.x, c.y);
        } else {
            EXPECT_TRUE(BlankNear(image, c.x, c.y)) << ColorAt(image, c.x, c.y);
        }
    }
    // Hidden layers are faint: lighter than their own colour, darker than the background.
    const ScreenColor hidden = ColorAt(image, 165, 130);
    EXPECT_GT(hidden.red, 150);
    EXPECT_LT(hidden.red, 255);
    EXPECT_EQ(hidden.red, hidden.green);
}

TEST(GdiplusPixels, MarkedLayersAreHighlightedOrLeftOut) {
    const JwwData drawing = EveryKindDrawing();
    LayerSelection selection;
    selection.selected[LayerIndex(0, 5)] = 1;
    scene::SceneOptions look;
    look.selection = &selection;

    const Pixels marked = Picture(drawing, look);
    EXPECT_TRUE(InkedNear(marked, 165, 140, kHighlight));
    EXPECT_TRUE(InkedNear(marked, 120, 40, kHighlight)) << "an insert deletes its whole picture";
    EXPECT_TRUE(InkedNear(marked, 30, 75, kRed)) << "unmarked layers keep their colours";
    EXPECT_TRUE(InkedNear(marked, 0, 0, kBlack));

    look.showResultOnly = true;
    const Pixels result = Picture(drawing, look);
    EXPECT_TRUE(BlankNear(result, 165, 140));
    EXPECT_TRUE(BlankNear(result, 120, 40));
    EXPECT_TRUE(InkedNear(result, 30, 75, kRed));
    EXPECT_TRUE(InkedNear(result, 0, 0, kBlack)) << "the frame stays where it was";

    // An exemption keeps the marked layer: its objects are drawn as they are.
    selection.excludeOptions[kExcludeEditable] = 1;
    selection.exclusionMode = true;
    const Pixels exempted = Picture(drawing, look);
    EXPECT_TRUE(InkedNear(exempted, 165, 140, kBlack));
    EXPECT_TRUE(InkedNear(exempted, 120, 40, kMagenta));
}

TEST(GdiplusPixels, AHiddenLayerFadesMoreThanAShownLayerOfAHiddenGroup) {
    const JwwData drawing = kestrin::testing::HiddenLayersDrawing();
    const Pixels image = Picture(drawing);
    const ScreenColor hiddenLayer = ColorAt(image, 100, 100);
    const ScreenColor inHiddenGroup = ColorAt(image, 100, 50);
    EXPECT_EQ(ColorAt(image, 100, 25), hiddenLayer) << "a hidden layer is hidden, whatever its group";
    EXPECT_LT(inHiddenGroup.red, hiddenLayer.red - 40) << "the two can be told apart";
    EXPECT_GT(inHiddenGroup.red, 60) << "still fainter than a shown layer";
    EXPECT_LT(hiddenLayer.red, 255);

    LayerSelection selection;
    selection.selected[LayerIndex(1, 3)] = 1;
    selection.selected[LayerIndex(1, 4)] = 1;
    selection.excludeOptions[kExcludeHidden] = 1;
    selection.exclusionMode = true;
    scene::SceneOptions look;
    look.selection = &selection;
    const Pixels marked = Picture(drawing, look);
    EXPECT_TRUE(InkedNear(marked, 100, 50, kHighlight));
    EXPECT_EQ(ColorAt(marked, 100, 25), hiddenLayer) << "the hidden layer is exempt";
}

TEST(GdiplusPixels, PatternedLineTypesLeaveGaps) {
    const Pixels image = Picture(kestrin::testing::DashedLineDrawing());
    auto inkedAlong = [&](double y) {
        int inked = 0;
        for (double x = 20; x <= 180; x += 0.5) inked += ColorAt(image, x, y) == kRed ? 1 : 0;
        return inked;
    };
    const int samples = 321;
    EXPECT_EQ(inkedAlong(100), samples);
    const int dashed = inkedAlong(75);
    EXPECT_GT(dashed, samples / 5);
    EXPECT_LT(dashed, samples * 4 / 5);
}

TEST(GdiplusPixels, ArcsFollowTheirStartSweepTiltAndFlatness) {
    for (const ArcCase& c : ArcCases()) {
        SCOPED_TRACE(c.what);
        const Pixels image = Picture(ArcDrawing(c));
        for (const auto& p : c.on) EXPECT_TRUE(InkedNear(image, p.x, p.y, kGreen)) << p.x << "," << p.y;
        for (const auto& p : c.off) EXPECT_TRUE(BlankNear(image, p.x, p.y)) << p.x << "," << p.y;
    }
}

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
