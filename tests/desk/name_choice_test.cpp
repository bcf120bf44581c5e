// The "名前で指定" view's state: the names of the target list read from the headers, filtered,
// checked, and what the checked names select in a drawing.
#include <gtest/gtest.h>

#include "desk/drawing_names.h"
#include "desk/name_choice.h"
#include "platform/file_access.h"
#include "tests/support/corpus.h"

namespace kestrin::desk {
namespace {

std::string CorpusPath(const char* name) {
    return platform::PathToUtf8(testing::CorpusDirectory() / platform::PathFromUtf8(name));
}

std::vector<std::string> Folded(const std::vector<NameChoiceRow>& rows) {
    std::vector<std::string> folded;
    for (const NameChoiceRow& row : rows) folded.push_back(row.folded);
    return folded;
}

TEST(DrawingNames, HeadersOfTheListGiveOneRowPerFoldedName) {
    if (testing::LoadCorpus().empty()) GTEST_SKIP() << "the drawing corpus is missing";
    const std::string missing = CorpusPath("none.jww");
    const DrawingNames read = ReadDrawingNames({CorpusPath("jwcad/サンプル.jww"), missing,
                                                CorpusPath("jwcad/Ａマンション平面例.jww"),
                                                CorpusPath("jwcad8-blocks/non_block.jww")});
    EXPECT_EQ(read.unreadable, std::vector<std::string>{missing});
    NameChoice choice;
    choice.setNames(read.names);
    const std::vector<NameChoiceRow> rows = choice.rows("寸　法");  // the filter is folded too
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].shown, "寸法");
    EXPECT_EQ(rows[0].spellings, "寸法 | \u3000寸法");
    EXPECT_EQ(rows[0].drawings, 3u);
    EXPECT_EQ(Folded(choice.rows("ﾊｯﾁ")), std::vector<std::string>{"ハッチ"});
    EXPECT_EQ(choice.rows().size(), choice.rows("").size());
}

TEST(NameChoice, ChecksSurviveANewListAndBecomePatternsThatSelectInEachDrawing) {
    JwwHeader first, second;
    first.layerName[LayerIndex(0, 5)] = JwwString::FromUtf8("寸法");
    first.layerName[LayerIndex(0, 6)] = JwwString::FromUtf8("ハッチ");
    second.layerName[LayerIndex(8, 4)] = JwwString::FromUtf8("\u3000寸法");
    NameInventory one, both;
    one.addDrawing(0, first, nullptr);
    both.addDrawing(0, first, nullptr);
    both.addDrawing(1, second, nullptr);

    NameChoice choice;
    choice.setNames(one);
    choice.setChecked("寸法", true);
    choice.setChecked("no such name", true);  // no row: nothing happens
    choice.setNames(both);
    const std::vector<NameChoiceRow> rows = choice.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1].checked);  // "寸法", after "ハッチ" in character order
    EXPECT_FALSE(rows[0].checked);
    ASSERT_EQ(choice.checkedPatterns().size(), 1u);

    const std::array<bool, kLayerCount> inSecond = choice.layersSelectedIn(second);
    for (int i = 0; i < kLayerCount; ++i) EXPECT_EQ(inSecond[i], i == LayerIndex(8, 4)) << i;
    choice.setChecked("寸法", false);
    EXPECT_TRUE(choice.checkedPatterns().empty());
}

TEST(NameChoice, PatternsFromAPresetAreCheckedOnceTheirNamesAreListed) {
    NameChoice choice;
    choice.setCheckedPatterns({NamePattern("ﾊｯﾁ"), NamePattern("通り芯")});
    JwwHeader header;
    header.layerName[LayerIndex(8, 7)] = JwwString::FromUtf8("ハッチ");
    NameInventory names;
    names.addDrawing(0, header, nullptr);
    choice.setNames(names);
    EXPECT_EQ(choice.checkedPatterns().size(), 2u);  // "通り芯" waits for a drawing that has it
    // ... listed with no drawings, in its place by character, so that it can be cleared.
    std::vector<NameChoiceRow> rows = choice.rows();
    ASSERT_EQ(Folded(rows), (std::vector<std::string>{"ハッチ", "通り芯"}));
    EXPECT_TRUE(rows[0].checked);
    EXPECT_EQ(rows[0].drawings, 1u);
    EXPECT_TRUE(rows[1].checked);
    EXPECT_EQ(rows[1].drawings, 0u);
    EXPECT_EQ(Folded(choice.rows("芯")), std::vector<std::string>{"通り芯"});
    choice.setChecked("通り芯", true);  // a name no drawing has is not checked anew
    choice.setChecked("通り芯", false);
    EXPECT_EQ(Folded(choice.rows()), std::vector<std::string>{"ハッチ"});
    EXPECT_EQ(choice.checkedPatterns().size(), 1u);
}

}  // namespace
}  // namespace kestrin::desk
