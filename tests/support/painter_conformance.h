// The known pixels every painter of the scene answers to, written once. Each painter's test
// program instantiates the suite with a type whose
//   static PaintedPixels Paint(const JwwData& drawing, const scene::SceneOptions& look);
// paints a framed drawing (test_drawing.h) at kWidth x kHeight, without antialiasing, lines three
// pixels wide, kMargin around the fitted drawing:
//   INSTANTIATE_TYPED_TEST_SUITE_P(Qt, PainterConformance, QtPainter);
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <vector>

#include "model/layer_selection.h"
#include "scene/build_scene.h"
#include "tests/support/known_pixels.h"

namespace kestrin::testing {

// How a failed check shows a colour.
inline std::ostream& operator<<(std::ostream& out, ScreenColor c) {
    return out << "rgb(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// A painted picture, row by row from the top.
struct PaintedPixels {
    int width = 0, height = 0;
    std::vector<ScreenColor> colors;
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    ScreenColor at(int x, int y) const {
        return colors[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// True when some pixel within `radius` of the drawing point has `color`.
inline bool InkedNear(const PaintedPixels& picture, double x, double y, ScreenColor color, int radius = 1) {
    const PixelPoint at = DevicePixel(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (picture.contains(at.x + dx, at.y + dy) && picture.at(at.x + dx, at.y + dy) == color) return true;
        }
    }
    return false;
}

// True when every pixel within `radius` of the drawing point is the background.
inline bool BlankNear(const PaintedPixels& picture, double x, double y, ScreenColor background = kWhite,
                      int radius = 2) {
    const PixelPoint at = DevicePixel(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (picture.contains(at.x + dx, at.y + dy) && !(picture.at(at.x + dx, at.y + dy) == background)) return false;
        }
    }
    return true;
}

inline ScreenColor ColorAt(const PaintedPixels& picture, double x, double y) {
    const PixelPoint at = DevicePixel(x, y);
    return picture.contains(at.x, at.y) ? picture.at(at.x, at.y) : kWhite;
}

// A point, and a full-width square three times over, upright and 10 high, from (20, 100): as it
// is, as a superscript ("^u") and as a subscript ("^d"), each in a cell 10 wide.
inline JwwData PaintRulesDrawing() {
    JwwData drawing = FramedDrawing();
    CDataTen point;
    point.common = On(0, 1, 2);
    point.x = 100, point.y = 40;
    AddObject(drawing.store.entities, point);
    AddObject(drawing.store.entities, TextAlong(On(0, 1, 4), 20, 100, 10, 0, "■^u■^d■", 30));
    return drawing;
}

template <class Painter>
class PainterConformance : public ::testing::Test {
protected:
    static PaintedPixels Paint(const JwwData& drawing, const scene::SceneOptions& look = {}) {
        return Painter::Paint(drawing, look);
    }
};

TYPED_TEST_SUITE_P(PainterConformance);

TYPED_TEST_P(PainterConformance, EveryKindOfObjectLandsWhereAndInTheColourItShould) {
    const PaintedPixels picture = this->Paint(EveryKindDrawing());
    ASSERT_EQ(picture.width, kWidth);
    ASSERT_EQ(picture.height, kHeight);
    for (const PixelCase& c : EveryKindPixels()) {
        SCOPED_TRACE(c.what);
        if (c.color) {
            EXPECT_TRUE(InkedNear(picture, c.x, c.y, *c.color)) << ColorAt(picture, c.x, c.y);
        } else {
            EXPECT_TRUE(BlankNear(picture, c.x, c.y)) << ColorAt(picture, c.x, c.y);
        }
    }
    // Hidden layers are faint: lighter than their own colour, darker than the background.
    const ScreenColor hidden = ColorAt(picture, 165, 130);
    EXPECT_GT(hidden.red, 150);
    EXPECT_LT(hidden.red, 255);
    EXPECT_EQ(hidden.red, hidden.green);
}

TYPED_TEST_P(PainterConformance, MarkedLayersAreHighlightedOrLeftOut) {
    const JwwData drawing = EveryKindDrawing();
    LayerSelection selection;
    selection.selected[LayerIndex(0, 5)] = 1;
    scene::SceneOptions look;
    look.selection = &selection;

    const PaintedPixels marked = this->Paint(drawing, look);
    EXPECT_TRUE(InkedNear(marked, 165, 140, kHighlight));
    EXPECT_TRUE(InkedNear(marked, 120, 40, kHighlight)) << "an insert deletes its whole picture";
    EXPECT_TRUE(InkedNear(marked, 30, 75, kRed)) << "unmarked layers keep their colours";
    EXPECT_TRUE(InkedNear(marked, 0, 0, kBlack));

    look.showResultOnly = true;
    const PaintedPixels result = this->Paint(drawing, look);
    EXPECT_TRUE(BlankNear(result, 165, 140));
    EXPECT_TRUE(BlankNear(result, 120, 40));
    EXPECT_TRUE(InkedNear(result, 30, 75, kRed));
    EXPECT_TRUE(InkedNear(result, 0, 0, kBlack)) << "the frame stays where it was";

    // An exemption keeps the marked layer: its objects are drawn as they are.
    ASSERT_EQ(drawing.header.layerState[LayerIndex(0, 5)], 2);
    selection.excludeOptions[kExcludeEditable] = 1;
    selection.exclusionMode = true;
    const PaintedPixels exempted = this->Paint(drawing, look);
    EXPECT_TRUE(InkedNear(exempted, 165, 140, kBlack));
    EXPECT_TRUE(InkedNear(exempted, 120, 40, kMagenta));
}

// A layer hidden itself, which "非表示レイヤは除外" exempts, fades more than a shown layer of a
// hidden group, which it does not exempt.
TYPED_TEST_P(PainterConformance, AHiddenLayerFadesMoreThanAShownLayerOfAHiddenGroup) {
    const JwwData drawing = HiddenLayersDrawing();
    const PaintedPixels picture = this->Paint(drawing);
    const ScreenColor hiddenLayer = ColorAt(picture, 100, 100);
    const ScreenColor inHiddenGroup = ColorAt(picture, 100, 50);
    EXPECT_EQ(ColorAt(picture, 100, 25), hiddenLayer) << "a hidden layer is hidden, whatever its group";
    EXPECT_TRUE(InkedNear(picture, 0, 0, kBlack));
    EXPECT_LT(inHiddenGroup.red, hiddenLayer.red - 40) << "the two can be told apart";
    EXPECT_GT(inHiddenGroup.red, 60) << "still fainter than a shown layer";
    EXPECT_LT(hiddenLayer.red, 255);

    // Marked, with hidden layers exempt: the shown layer of the hidden group is deleted all the same.
    LayerSelection selection;
    selection.selected[LayerIndex(1, 3)] = 1;
    selection.selected[LayerIndex(1, 4)] = 1;
    selection.excludeOptions[kExcludeHidden] = 1;
    selection.exclusionMode = true;
    scene::SceneOptions look;
    look.selection = &selection;
    const PaintedPixels marked = this->Paint(drawing, look);
    EXPECT_TRUE(InkedNear(marked, 100, 50, kHighlight));
    EXPECT_EQ(ColorAt(marked, 100, 25), hiddenLayer) << "the hidden layer is exempt";
}

TYPED_TEST_P(PainterConformance, PatternedLineTypesLeaveGaps) {
    const PaintedPixels picture = this->Paint(DashedLineDrawing());
    auto inkedAlong = [&](double y) {
        int inked = 0;
        for (double x = 20; x <= 180; x += 0.5) inked += ColorAt(picture, x, y) == kRed ? 1 : 0;
        return inked;
    };
    const int samples = 321;
    EXPECT_EQ(inkedAlong(100), samples);
    const int dashed = inkedAlong(75);
    EXPECT_GT(dashed, samples / 5);
    EXPECT_LT(dashed, samples * 4 / 5);
}

TYPED_TEST_P(PainterConformance, ArcsFollowTheirStartSweepTiltAndFlatness) {
    for (const ArcCase& c : ArcCases()) {
        SCOPED_TRACE(c.what);
        const PaintedPixels picture = this->Paint(ArcDrawing(c));
        for (const auto& p : c.on) EXPECT_TRUE(InkedNear(picture, p.x, p.y, kGreen)) << p.x << "," << p.y;
        for (const auto& p : c.off) EXPECT_TRUE(BlankNear(picture, p.x, p.y)) << p.x << "," << p.y;
    }
}

// The decisions of scene/paint_rules.h, as each painter carries them out: a dot three line widths
// (9 pixels) across, a superscript in the top 0.6 of the line, a subscript in the bottom 0.6.
TYPED_TEST_P(PainterConformance, DotsAndScriptsTakeTheSizeAndPlaceTheSceneGivesThem) {
    const PaintedPixels picture = this->Paint(PaintRulesDrawing());
    EXPECT_TRUE(InkedNear(picture, 100, 40, kRed, 0)) << "the dot's centre";
    EXPECT_TRUE(InkedNear(picture, 101.5, 40, kRed, 0)) << "3 pixels out";
    EXPECT_TRUE(BlankNear(picture, 104, 40)) << "6 pixels out and beyond";
    EXPECT_TRUE(BlankNear(picture, 100, 44));

    EXPECT_TRUE(InkedNear(picture, 25, 105, kBlue)) << "the square as it is";
    EXPECT_TRUE(InkedNear(picture, 35, 107, kBlue)) << "the superscript, high in its cell";
    EXPECT_TRUE(BlankNear(picture, 35, 101.5)) << "nothing of it low in its cell";
    EXPECT_TRUE(BlankNear(picture, 31.2, 107, kWhite, 1)) << "narrower than its cell";
    EXPECT_TRUE(InkedNear(picture, 45, 103, kBlue)) << "the subscript, low in its cell";
    EXPECT_TRUE(BlankNear(picture, 45, 108.5)) << "nothing of it high in its cell";
}

REGISTER_TYPED_TEST_SUITE_P(PainterConformance, EveryKindOfObjectLandsWhereAndInTheColourItShould,
                            MarkedLayersAreHighlightedOrLeftOut, AHiddenLayerFadesMoreThanAShownLayerOfAHiddenGroup,
                            PatternedLineTypesLeaveGaps, ArcsFollowTheirStartSweepTiltAndFlatness,
                            DotsAndScriptsTakeTheSizeAndPlaceTheSceneGivesThem);

}  // namespace kestrin::testing
