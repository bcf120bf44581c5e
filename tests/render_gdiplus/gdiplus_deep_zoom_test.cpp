// Zoomed in 100,000 times, lines and solids of a drawing reach far beyond what GDI+ takes: they
// are cut to the pane first, so that the line across does not take the short lines painted with
// it in one path along, and a solid that covers the pane still fills it.
#include <gtest/gtest.h>

#include <cmath>

#include "render_gdiplus/device_clip.h"
#include "scene/view_fit.h"
#include "tests/render_gdiplus/gdiplus_picture.h"

namespace kestrin::render_gdiplus::testing {
namespace {

using kestrin::testing::kBlue;
using kestrin::testing::kHeight;
using kestrin::testing::kRed;
using kestrin::testing::kWhite;
using kestrin::testing::kWidth;

TEST(GdiplusDeepZoom, FiguresFarBeyondThePaneAreCutToItAndPaintedWithTheRest) {
    const scene::Box frame{0, 0, 200, 150};
    const scene::Box target{0, 0, kWidth, kHeight};
    const scene::ViewTransform view{100000.0, {}};
    const scene::Affine toDevice = scene::DrawingToDevice(frame, target, PixelStyle().margin, view);
    const double pixel = 1.0 / std::sqrt(std::abs(toDevice.determinant()));  // drawing units per pixel

    scene::Scene scene;
    scene.background = scene::Rgb{255, 255, 255};
    scene.bounds = frame;
    const scene::Stroke red{scene::Rgb{255, 0, 0}};
    // The solid's far corners and the line across lie tens of millions of pixels away.
    scene.items.push_back(scene::SceneSolid{{{{0, 0}, {200, 0}, {200, 75 - 60 * pixel}, {0, 75 - 60 * pixel}}},
                                            scene::Rgb{0, 0, 255}, {}});
    scene.items.push_back(scene::SceneLine{{0, 75}, {200, 75}, red, {}});
    scene.items.push_back(scene::SceneLine{{100 + 50 * pixel, 75 + 20 * pixel}, {100 + 50 * pixel, 75 + 80 * pixel}, red, {}});
    scene.items.push_back(scene::SceneLine{{100 - 80 * pixel, 75 + 30 * pixel}, {100 - 20 * pixel, 75 + 90 * pixel}, red, {}});

    Gdiplus::Bitmap bitmap(kWidth, kHeight, PixelFormat32bppRGB);
    {
        Gdiplus::Graphics graphics(&bitmap);
        PaintScene(graphics, scene, frame, target, view, PixelStyle());
    }
    const Pixels image = PixelsOf(bitmap);
    const auto colorAt = [&](double x, double y) {
        const scene::Point at = toDevice.map({x, y});
        return image.at(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)));
    };
    EXPECT_EQ(colorAt(100 + 100 * pixel, 75), kRed) << "the line across";
    EXPECT_EQ(colorAt(100 + 50 * pixel, 75 + 50 * pixel), kRed) << "a short line painted with it";
    EXPECT_EQ(colorAt(100 - 50 * pixel, 75 + 60 * pixel), kRed) << "another";
    EXPECT_EQ(colorAt(100, 75 - 100 * pixel), kBlue) << "the solid below";
    EXPECT_EQ(colorAt(100 - 100 * pixel, 75 + 100 * pixel), kWhite);
}

}  // namespace
}  // namespace kestrin::render_gdiplus::testing

namespace kestrin::render_gdiplus {
namespace {

using scene::Point;

TEST(DeviceClip, SegmentsAreCutToTheBoxAndDashedOnesKeepTheirPhase) {
    const scene::Box box{0, 0, 100, 50};
    using Cut = std::optional<std::pair<Point, Point>>;
    EXPECT_EQ(ClipSegment({10, 10}, {90, 40}, box), (Cut{{{10, 10}, {90, 40}}}));
    EXPECT_EQ(ClipSegment({-1e9, 25}, {1e9, 25}, box), (Cut{{{0, 25}, {100, 25}}}));
    const Cut upright = ClipSegment({50, -1e9}, {50, 1e9}, box);
    ASSERT_TRUE(upright);
    EXPECT_NEAR(upright->first.y, 0, 1e-6);
    EXPECT_NEAR(upright->second.y, 50, 1e-6);
    EXPECT_EQ(ClipSegment({-10, -10}, {-1, 60}, box), std::nullopt);
    EXPECT_EQ(ClipSegment({-10, 60}, {110, 55}, box), std::nullopt);
    // Cut at the start by whole periods of 7 only: it begins at most one period before the box.
    const Cut dashed = ClipSegment({-1000, 25}, {1000, 25}, box, 7);
    ASSERT_TRUE(dashed);
    EXPECT_NEAR(std::fmod(dashed->first.x + 1000, 7.0), 0.0, 1e-9);
    EXPECT_GT(dashed->first.x, -7.0);
    EXPECT_LE(dashed->first.x, 0.0);
    EXPECT_EQ(dashed->second, (Point{100, 25}));
}

TEST(DeviceClip, APolygonIsCutToTheBox) {
    const scene::Box box{0, 0, 100, 50};
    const std::vector<Point> covering = {{-1e9, -1e9}, {1e9, -1e9}, {1e9, 1e9}, {-1e9, 1e9}};
    const std::vector<Point> cut = ClipPolygon(covering, box);
    ASSERT_EQ(cut.size(), 4u);
    for (const Point p : cut) {
        EXPECT_TRUE((p.x == 0 || p.x == 100) && (p.y == 0 || p.y == 50)) << p.x << ", " << p.y;
    }
    const std::vector<Point> inside = {{10, 10}, {20, 10}, {20, 20}};
    EXPECT_EQ(ClipPolygon(inside, box), inside);
    EXPECT_TRUE(ClipPolygon(std::vector<Point>{{200, 10}, {300, 10}, {300, 20}}, box).empty());
}

}  // namespace
}  // namespace kestrin::render_gdiplus
