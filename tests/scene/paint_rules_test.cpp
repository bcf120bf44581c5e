// The decisions every painter takes from the scene: where a superscript's or a subscript's glyph
// goes in its cell, which texts are too small to paint, how wide a dot is.
#include "scene/paint_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kestrin::scene {
namespace {

struct BoxCase {
    TextCell::Script script;
    GlyphBox box;  // for a cell at 10, 4 wide, in a text 5 high
};

class GlyphBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(GlyphBoxTest, ScriptsAreSmallerAndCentredAtTheTopOrTheBottomOfTheLine) {
    TextCell cell;
    cell.offset = 10;
    cell.width = 4;
    cell.script = GetParam().script;
    const GlyphBox box = GlyphBoxOf(cell, 5);
    const GlyphBox& expected = GetParam().box;
    EXPECT_DOUBLE_EQ(box.left, expected.left);
    EXPECT_DOUBLE_EQ(box.width, expected.width);
    EXPECT_DOUBLE_EQ(box.bottom, expected.bottom);
    EXPECT_DOUBLE_EQ(box.size, expected.size);
    // Centred: as much of the cell is left on either side.
    EXPECT_NEAR(box.left - cell.offset, cell.offset + cell.width - (box.left + box.width), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Scripts, GlyphBoxTest,
                         ::testing::Values(BoxCase{TextCell::Script::normal, {10, 4, 0, 1}},
                                           // 0.6 of the height, its top at the top of the line
                                           BoxCase{TextCell::Script::super, {10.8, 2.4, 2, 0.6}},
                                           BoxCase{TextCell::Script::sub, {10.8, 2.4, 0, 0.6}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(TextShows, FromOnePixelHighWhateverTheSignOfTheHeight) {
    EXPECT_TRUE(TextShows(2.0, 0.5));
    EXPECT_TRUE(TextShows(2.0, -0.5));  // a mirrored text
    EXPECT_FALSE(TextShows(2.0, 0.49));
    EXPECT_FALSE(TextShows(0.0, 100));
    EXPECT_FALSE(TextShows(std::numeric_limits<double>::quiet_NaN(), 1));
}

TEST(DotDiameter, ThreeLineWidthsTimesTheFactor) {
    EXPECT_DOUBLE_EQ(DotDiameter(1.0, 1.0), 3.0);
    EXPECT_DOUBLE_EQ(DotDiameter(1.5, 2.0), 9.0);  // a deleted dot at a wider pen
}

}  // namespace
}  // namespace kestrin::scene
