#include "model/layer_selection.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrin {
namespace {

TEST(GroupBoxTest, MarksAndClearsTheWholeRowOnly) {
    SelectionBoxes boxes;
    boxes.layer[3][5] = true;
    boxes.layer[4][0] = true;

    boxes.group[3] = true;
    ApplyGroupBox(boxes, 3);
    for (int l = 0; l < 16; ++l) EXPECT_TRUE(boxes.layer[3][l]) << l;

    boxes.group[3] = false;
    ApplyGroupBox(boxes, 3);
    for (int l = 0; l < 16; ++l) EXPECT_FALSE(boxes.layer[3][l]) << l;  // layer 5 was marked alone

    EXPECT_TRUE(boxes.layer[4][0]);
    boxes.layer[4][1] = true;  // a single box does not touch its group box
    EXPECT_FALSE(boxes.group[4]);
}

TEST(GetLayerStateTest, RowIsLayerGroupAndBoxIsLayer) {
    SelectionBoxes boxes;
    boxes.layer[1][2] = true;
    boxes.option[kExcludeProtected] = true;
    LayerSelection selection;
    selection.exclusionMode = true;
    Get_GLayaState(boxes, selection);
    for (int i = 0; i < kLayerCount; ++i) EXPECT_EQ(selection.selected[i], i == 1 + 16 * 2 ? 1 : 0) << i;
    EXPECT_EQ(selection.excludeOptions, (std::array<std::int16_t, 6>{0, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(selection.exclusionMode);  // decided by the check alone
}

struct CheckCase {
    const char* name;
    int markedLayers;  // the first n layers in grid order
    std::vector<int> options;
    std::size_t files;
    bool dataOk;
    std::int16_t messageNumber;
    bool exclusionMode;
};

class CheckDataTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckDataTest, AcceptsOrRefusesWithItsMessage) {
    const CheckCase& c = GetParam();
    SelectionBoxes boxes;
    for (int n = 0; n < c.markedLayers; ++n) boxes.layer[n / 16][n % 16] = true;
    for (int k : c.options) boxes.option[k] = true;

    const CheckResult result = Check_data(boxes, c.files);
    EXPECT_EQ(result.dataOk, c.dataOk);
    EXPECT_EQ(result.messageNumber, c.messageNumber);
    EXPECT_EQ(result.selection.exclusionMode, c.exclusionMode);
    int marked = 0;
    for (std::int16_t mark : result.selection.selected) marked += mark;
    EXPECT_EQ(marked, c.markedLayers);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, CheckDataTest,
    ::testing::Values(
        CheckCase{"NoFileBeforeNoLayer", 0, {}, 0, false, kMessageNoFile, false},
        CheckCase{"NoFileBeforeBadOption", 256, {0, 1, 2, 3, 4, 5}, 0, false, kMessageNoFile, false},
        CheckCase{"NoLayer", 0, {}, 3, false, kMessageNoLayer, false},
        CheckCase{"AllLayers", 256, {}, 1, false, kMessageAllLayers, false},
        CheckCase{"AllLayersBeforeBadOption", 256, {0, 1, 2, 3, 4}, 1, false, kMessageAllLayers, false},
        CheckCase{"AllButOneLayer", 255, {}, 1, true, 0, false},
        CheckCase{"OneLayer", 1, {}, 1, true, 0, false},
        CheckCase{"OptionsZeroAndTwo", 4, {0, 2}, 1, true, 0, true},
        CheckCase{"FourOptions", 4, {1, 3, 4, 5}, 2, true, 0, true},
        CheckCase{"FiveOptions", 4, {0, 1, 2, 3, 4}, 1, false, kMessageBadOption, false},
        CheckCase{"SixOptions", 4, {0, 1, 2, 3, 4, 5}, 1, false, kMessageBadOption, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageTableTest, HoldsTheTextsARefusalShows) {
    EXPECT_EQ(MessageTable(kMessageNoFile), "ファイルが選択されていません。");
    EXPECT_EQ(MessageTable(kMessageBadOption), "Optionの指定が不正です。");
    EXPECT_EQ(MessageTable(kMessageAllLayers), "全てのレイヤが選択されています。");
    EXPECT_EQ(MessageTable(kMessageNoLayer), "レイヤが選択されていません。");
    EXPECT_EQ(MessageTable(14), "移動量の指定が不正です。");
    EXPECT_EQ(MessageTable(0), "");
    EXPECT_EQ(MessageTable(15), "");
}

}  // namespace
}  // namespace kestrin
