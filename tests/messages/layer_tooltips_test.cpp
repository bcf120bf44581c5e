// The layer grid's tooltips and pointer lines, exactly as both windows show them.
#include "messages/layer_tooltips.h"

#include <gtest/gtest.h>

namespace kestrin::messages {
namespace {

// Holds a count and the exact text ObjectCountText must give, so each boundary of the comma
// grouping is a row of its own.
struct CountCase {
    std::int64_t count;
    const char* text;
};

class ObjectCount : public ::testing::TestWithParam<CountCase> {};

// Zero has words of its own in place of a digit, and a comma first appears at 1000, with a second
// from seven digits on.
TEST_P(ObjectCount, GroupsThousandsByCommas) { EXPECT_EQ(ObjectCountText(GetParam().count), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Counts, ObjectCount,
                         ::testing::Values(CountCase{0, "オブジェクトなし"}, CountCase{1, "オブジェクト 1"},
                                           CountCase{999, "オブジェクト 999"}, CountCase{1000, "オブジェクト 1,000"},
                                           CountCase{123456, "オブジェクト 123,456"},
                                           CountCase{1234567, "オブジェクト 1,234,567"}));

TEST(LayerToolTip, NamesTheLayerItsObjectsStateAndWhatHidingMeans) {
    EXPECT_EQ(LayerToolTip(0, 2, {"plan.jww", "壁", 1, 2, 0, 2}), "plan.jww\nレイヤ 0-2「壁」\nオブジェクト 1\n編集可能");
    // Group and layer numbers each show as one hexadecimal digit, so 15 and 10 give F-A. An empty
    // name drops the brackets as well.
    EXPECT_EQ(LayerToolTip(15, 10, {"plan.jww", "", 0, 3, 2, 2}),
              "plan.jww\nレイヤ F-A\nオブジェクトなし\n書込、表示状態固定プロテクト");
    // The third number is the layer's own state. At 0 the tooltip gains a line on how previews and
    // the exclusion option treat the layer.
    EXPECT_EQ(LayerToolTip(1, 3, {"a.jww", "", 2, 0, 1, 2}),
              "a.jww\nレイヤ 1-3\nオブジェクト 2\n非表示、表示状態変更可能プロテクト"
              "\nプレビューでは薄く表示、「非表示レイヤは除外」で除外");
    // Here the last number, the group's state, is 0 while the layer's own is 1, so the added line
    // says the exclusion option does not drop it.
    EXPECT_EQ(LayerToolTip(1, 3, {"a.jww", "", 2, 1, 0, 0}),
              "a.jww\nレイヤ 1-3\nオブジェクト 2\n表示のみ"
              "\n非表示グループのレイヤ：プレビューではやや薄く表示、「非表示レイヤは除外」では除外されません");
    // A state without a name falls back to its number, so 7 stays visible.
    EXPECT_EQ(LayerToolTip(0, 0, {"a.jww", "", 0, 7, 0, 2}), "a.jww\nレイヤ 0-0\nオブジェクトなし\n状態 7");
}

TEST(GroupToolTip, NamesTheGroupAndWhatAHiddenGroupMeans) {
    EXPECT_EQ(GroupToolTip(1, {"plan.jww", "設備", 1234, 2}), "plan.jww\nレイヤグループ 1「設備」\nオブジェクト 1,234\n編集可能");
    EXPECT_EQ(GroupToolTip(12, {"plan.jww", "", 0, 0}),
              "plan.jww\nレイヤグループ C\nオブジェクトなし\n非表示"
              "\nそのレイヤはプレビューでやや薄く表示、「非表示レイヤは除外」では除外されません");
}

TEST(PointerLine, NamesWhatThePointerIsOn) {
    EXPECT_EQ(LayerLine(0, 11, "寸法", 45), "0-B「寸法」\u3000オブジェクト 45");
    EXPECT_EQ(GroupLine(3, "", 0), "グループ 3\u3000オブジェクトなし");
    EXPECT_EQ(DrawingLine("plan.jww", 12000), "plan.jww\u3000オブジェクト 12,000");
}

}  // namespace
}  // namespace kestrin::messages
