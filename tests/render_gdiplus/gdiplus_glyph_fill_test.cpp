// Known pixels of texts painted by the GDI+ painter, which fills the glyphs of texts in a row
// with one colour together: overlapping glyphs, mirrored ones and glyphs with holes fill as each
// would alone, what lies between two texts keeps its place over one and under the other, and
// glyphs kept from one paint to the next paint the same pixels.
#include <gtest/gtest.h>

#include <vector>

#include "tests/render_gdiplus/gdiplus_picture.h"
#include "tests/support/known_pixels.h"

namespace kestrin::render_gdiplus::testing {
namespace {

using kestrin::testing::kBlue;
using kestrin::testing::kRed;
using kestrin::testing::kWhite;

constexpr double kSize = 30;  // a character 30 x 30 drawing units, 60 x 60 pixels

// The framed drawing's scene with the texts of `characters` (red, in ＭＳ ゴシック), each
// one character from its start point, appended to its items in order.
struct TextAt {
    double x, y;
    const char* character;
};
scene::Scene FramedWithTexts(const std::vector<TextAt>& texts) {
    JwwData drawing = kestrin::testing::FramedDrawing();
    for (const TextAt& t : texts) {
        AddObject(drawing.store.entities,
                  kestrin::testing::TextAlong(kestrin::testing::On(0, 1, 2), t.x, t.y, kSize, 0, t.character, kSize));
    }
    return scene::BuildScene(drawing);
}

// The scene's last text, mirrored across the upright line through its cell's middle.
scene::SceneText MirroredCopyOfLastText(const scene::Scene& scene) {
    for (auto item = scene.items.rbegin(); item != scene.items.rend(); ++item) {
        if (const auto* text = std::get_if<scene::SceneText>(&*item)) {
            scene::SceneText mirrored = *text;
            const double middle = text->layout.start.x + kSize / 2;
            mirrored.placement = text->placement.then(scene::Affine::Scaling(-1, 1))
                                     .then(scene::Affine::Translation(2 * middle, 0));
            return mirrored;
        }
    }
    ADD_FAILURE() << "no text in the scene";
    return {};
}

struct OverlapCase {
    const char* what;
    const char* character;
    int copies;     // the same text this many times at the same place
    bool mirrored;  // and a mirrored copy over them
    bool hole;      // the glyph has a hole in its middle
};

class GdiplusGlyphOverlap : public ::testing::TestWithParam<OverlapCase> {};

// Filled together with the winding rule, glyphs that overlap fill their overlap (with the
// alternate rule, or with contours turning different ways, two copies cancel out), and a
// glyph's hole stays open however many copies lie over it.
TEST_P(GdiplusGlyphOverlap, FillsAsOneGlyphWould) {
    const OverlapCase& c = GetParam();
    std::vector<TextAt> texts(static_cast<std::size_t>(c.copies), TextAt{80, 60, c.character});
    scene::Scene drawn = FramedWithTexts(texts);
    if (c.mirrored) drawn.items.push_back(MirroredCopyOfLastText(drawn));
    const Pixels image = Picture(drawn);

    const double middleX = 80 + kSize / 2, middleY = 60 + kSize / 2;
    if (c.hole) {
        EXPECT_TRUE(BlankNear(image, middleX, middleY)) << ColorAt(image, middleX, middleY).red;
    } else {
        EXPECT_TRUE(InkedNear(image, middleX, middleY, kRed, 0));
    }
    // Across the middle, the glyph's strokes on both sides.
    int inkedLeft = 0, inkedRight = 0;
    for (double x = 80; x <= 80 + kSize; x += 0.5) {
        const bool inked = ColorAt(image, x, middleY) == kRed;
        (x < middleX ? inkedLeft : inkedRight) += inked ? 1 : 0;
    }
    EXPECT_GT(inkedLeft, 2);
    EXPECT_GT(inkedRight, 2);
    EXPECT_TRUE(BlankNear(image, 80 - 3, middleY)) << "nothing beyond the cell";
    EXPECT_TRUE(BlankNear(image, 80 + kSize + 3, middleY)) << "nothing beyond the cell";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GdiplusGlyphOverlap,
    ::testing::Values(OverlapCase{"a square", "■", 1, false, false}, OverlapCase{"two squares", "■", 2, false, false},
                      OverlapCase{"three squares", "■", 3, false, false},
                      OverlapCase{"a square and its mirror image", "■", 1, true, false},
                      OverlapCase{"a box", "口", 1, false, true}, OverlapCase{"two boxes", "口", 2, false, true},
                      OverlapCase{"a box and its mirror image", "口", 1, true, true},
                      OverlapCase{"two letters O", "O", 2, false, true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) ch = (ch == ' ') ? '_' : ch;
        return name;
    });

// Two texts of one colour with solids between them: the first is under the solid painted after
// it, the second over the solid painted before it.
TEST(GdiplusGlyphOrder, WhatLiesBetweenTwoTextsKeepsItsPlace) {
    const scene::Scene texts = FramedWithTexts({{120, 60, "■"}, {30, 60, "■"}});
    scene::Scene drawn = texts;
    std::erase_if(drawn.items, [](const scene::SceneItem& item) { return std::holds_alternative<scene::SceneText>(item); });
    std::vector<const scene::SceneText*> inOrder;
    for (const scene::SceneItem& item : texts.items) {
        if (const auto* text = std::get_if<scene::SceneText>(&item)) inOrder.push_back(text);
    }
    ASSERT_EQ(inOrder.size(), 2u);
    const scene::Rgb blue{0, 0, 255};
    const auto square = [&](double left, double bottom) {
        return scene::SceneSolid{{{{left, bottom}, {left + 50, bottom}, {left + 50, bottom + 50}, {left, bottom + 50}}},
                                 blue,
                                 {}};
    };
    drawn.items.push_back(*inOrder[0]);       // under the next solid
    drawn.items.push_back(square(110, 50));  // over the first text
    drawn.items.push_back(square(20, 50));   // under the second text
    drawn.items.push_back(*inOrder[1]);
    const Pixels image = Picture(drawn);
    EXPECT_TRUE(InkedNear(image, 135, 75, kBlue, 0)) << "the solid over the text before it";
    EXPECT_FALSE(InkedNear(image, 135, 75, kRed, 8)) << "nothing of the text under the solid";
    EXPECT_TRUE(InkedNear(image, 45, 75, kRed, 0)) << "the text over the solid before it";
    EXPECT_TRUE(InkedNear(image, 22, 52, kBlue, 0)) << "the solid around the text";
}

// Glyphs shaped for one paint and kept for the next paint the same pixels as glyphs shaped
// afresh, whatever the next scene holds.
TEST(GdiplusGlyphFonts, KeptGlyphsPaintTheSamePixels) {
    const scene::Scene everyKind = scene::BuildScene(kestrin::testing::EveryKindDrawing());
    const scene::Scene boxes = FramedWithTexts({{40, 40, "口"}, {100, 40, "■"}, {100, 90, "口"}});
    GlyphFonts kept;
    const Pixels first = Picture(everyKind, PixelStyle(), &kept);
    const Pixels again = Picture(everyKind, PixelStyle(), &kept);
    const Pixels other = Picture(boxes, PixelStyle(), &kept);
    EXPECT_TRUE(first.colors == Picture(everyKind).colors);
    EXPECT_TRUE(again.colors == first.colors);
    EXPECT_TRUE(other.colors == Picture(boxes).colors);
    EXPECT_TRUE(InkedNear(again, 105, 105, kestrin::testing::kBlue)) << "the upright text";
    EXPECT_FALSE(first.colors == other.colors);
}

}  // namespace
}  // namespace kestrin::render_gdiplus::testing
