// Fitting a drawing into device pixels, zooming around a point and panning.
#include <gtest/gtest.h>

#include "scene/view_fit.h"

namespace kestrin::scene {
namespace {

void ExpectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

const Box kFrame = Box::FromCorners(0, 0, 200, 150);
const Box kTarget{0, 0, 440, 340};

TEST(DrawingToDevice, FitsTheFrameCentredWithYUp) {
    // 400 x 300 pixels are left inside the margin: 2 pixels a unit, the frame's height a little
    // short of the target's, so it is centred top to bottom.
    const Affine fit = DrawingToDevice(kFrame, kTarget, 20);
    ExpectNear(fit.map({0, 0}), {20, 320});
    ExpectNear(fit.map({200, 150}), {420, 20});
    ExpectNear(fit.map({100, 75}), {220, 170});
}

TEST(DrawingToDevice, FlatAndPointFramesStillMapFinitely) {
    // A horizontal line alone fits by its width; a single point sits in the centre.
    ExpectNear(DrawingToDevice(Box::FromCorners(0, 5, 100, 5), kTarget, 20).map({100, 5}), {420, 170});
    ExpectNear(DrawingToDevice(Box::FromCorners(3, 4, 3, 4), kTarget, 20).map({3, 4}), {220, 170});
}

TEST(DrawingToDevice, ZoomScalesAroundTheCentreAndPanMovesByPixels) {
    const Affine zoomed = DrawingToDevice(kFrame, kTarget, 20, ViewTransform{2.0, {}});
    ExpectNear(zoomed.map({100, 75}), {220, 170});
    ExpectNear(zoomed.map({0, 0}), {-180, 470});
    const Affine panned = DrawingToDevice(kFrame, kTarget, 20, ViewTransform{1.0, {15, -5}});
    ExpectNear(panned.map({0, 0}), {35, 315});
}

TEST(ZoomAround, KeepsTheDrawingPointUnderThePointer) {
    const ViewTransform start{1.5, {30, -10}};
    const Point pointer{100, 60};
    const Affine before = DrawingToDevice(kFrame, kTarget, 20, start);
    // The drawing point under the pointer before the zoom, found from the map's inverse.
    const double det = before.determinant();
    const double px = pointer.x - before.dx, py = pointer.y - before.dy;
    const Point under{(before.m22 * px - before.m21 * py) / det, (before.m11 * py - before.m12 * px) / det};

    for (const double factor : {1.25, 0.8, 10.0}) {
        const ViewTransform zoomed = ZoomAround(start, kTarget, pointer, factor);
        EXPECT_DOUBLE_EQ(zoomed.zoom, start.zoom * factor);
        ExpectNear(DrawingToDevice(kFrame, kTarget, 20, zoomed).map(under), pointer);
    }
    EXPECT_EQ(ZoomAround(start, kTarget, pointer, 0), start) << "no zoom by nothing";
}

}  // namespace
}  // namespace kestrin::scene
