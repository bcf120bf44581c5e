// The texts drawn over the layer grid's boxes: a layer's count, "…" or nothing, and a group's
// name in place of "Group" only where the whole name fits.
#include <gtest/gtest.h>

#include "desk/layer_box_captions.h"

namespace kestrin::desk {
namespace {

// A room that holds `characters` characters of any width.
TextFits RoomFor(std::size_t characters) {
    return [characters](const std::string& text) {
        std::size_t length = 0;
        for (unsigned char c : text) length += (c & 0xC0) != 0x80;
        return length <= characters;
    };
}

struct CountCaptionCase {
    std::int64_t count;
    std::size_t room;
    std::string caption;
};

class LayerCountCaptionTest : public ::testing::TestWithParam<CountCaptionCase> {};

TEST_P(LayerCountCaptionTest, CountEllipsisOrNothing) {
    EXPECT_EQ(LayerCountCaption(GetParam().count, RoomFor(GetParam().room)), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(Counts, LayerCountCaptionTest,
                         ::testing::Values(CountCaptionCase{0, 9, ""},            // an empty layer shows nothing
                                           CountCaptionCase{7, 1, "7"},
                                           CountCaptionCase{99, 2, "99"},
                                           CountCaptionCase{100, 2, "\u2026"},    // one figure too many
                                           CountCaptionCase{3140, 4, "3.1k"},     // compact, not "3140"
                                           CountCaptionCase{3140, 3, "\u2026"},
                                           CountCaptionCase{12, 0, ""}));         // not even "…" fits

TEST(NamedGroupCaption, TheWholeNameWhereItFitsOtherwiseNothing) {
    LayerInsight insight;
    insight.groupName[3] = "通り芯";
    insight.groupName[10] = "基礎伏図";
    EXPECT_EQ(NamedGroupCaption(insight, 3, RoomFor(5)), "3 通り芯");
    EXPECT_EQ(NamedGroupCaption(insight, 10, RoomFor(6)), "A 基礎伏図");
    EXPECT_EQ(NamedGroupCaption(insight, 10, RoomFor(5)), "") << "a name is left out, never shortened";
    EXPECT_EQ(NamedGroupCaption(insight, 0, RoomFor(20)), "") << "a group without a name keeps its caption";
}

}  // namespace
}  // namespace kestrin::desk
