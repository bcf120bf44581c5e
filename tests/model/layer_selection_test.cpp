/*
 * Checks how on/off boxes become a LayerSelection and when a run is refused. Boxes are held in one
 * row per layer group, while the selection is flat at group + 16 * layer, and SelectionFromBoxes
 * turns one into the other. ValidateRun gives either that same selection or a single RunRefusal,
 * so the cases also fix which reason wins when several apply.
 */
#include "model/layer_selection.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrin {
namespace {

// The group box has to be set before the call, which copies its state over all 16 boxes of the
// row. Earlier single marks are not remembered.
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

TEST(SelectionFromBoxesTest, RowIsLayerGroupAndBoxIsLayer) {
    SelectionBoxes boxes;
    boxes.layer[1][2] = true;
    EXPECT_FALSE(SelectionFromBoxes(boxes).exclusionMode);
    boxes.option[kExcludeProtected] = true;
    const LayerSelection selection = SelectionFromBoxes(boxes);
    // Row 1, box 2 lands at 33; with row and box swapped it would be 18.
    for (int i = 0; i < kLayerCount; ++i) EXPECT_EQ(selection.selected[i], i == 1 + 16 * 2 ? 1 : 0) << i;
    EXPECT_EQ(selection.excludeOptions, (std::array<std::int16_t, 6>{0, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(selection.exclusionMode);  // any checked option box
}

struct ValidateCase {
    const char* name;
    int markedLayers;  // the first n layers in grid order
    std::vector<int> options;
    std::size_t files;
    std::optional<RunRefusal> refusal;  // nullopt: the run may start
};

class ValidateRunTest : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateRunTest, AcceptsWithTheBoxesOrRefusesWithTheFirstReason) {
    const ValidateCase& c = GetParam();
    SelectionBoxes boxes;
    // Fills row by row: 17 marks reach row 1, box 1, and 255 leave only layer 15-15 clear.
    for (int n = 0; n < c.markedLayers; ++n) boxes.layer[n / 16][n % 16] = true;
    for (int k : c.options) boxes.option[k] = true;

    const Result<LayerSelection, RunRefusal> result = ValidateRun(boxes, c.files);
    if (c.refusal) {
        // Stops here on an unexpected success, since there would be no error to read.
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), *c.refusal);
        return;
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result.value(), SelectionFromBoxes(boxes));
    EXPECT_EQ(result->exclusionMode, !c.options.empty());
}

// The file check comes first, and all layers marked is reported before bad options. Up to four
// options pass; five or six are refused.
INSTANTIATE_TEST_SUITE_P(
    Settings, ValidateRunTest,
    ::testing::Values(
        ValidateCase{"NoFileBeforeNoLayer", 0, {}, 0, RunRefusal::noFile},
        ValidateCase{"NoFileBeforeBadOption", 256, {0, 1, 2, 3, 4, 5}, 0, RunRefusal::noFile},
        ValidateCase{"NoLayer", 0, {}, 3, RunRefusal::noLayer},
        ValidateCase{"AllLayers", 256, {}, 1, RunRefusal::allLayers},
        ValidateCase{"AllLayersBeforeBadOption", 256, {0, 1, 2, 3, 4}, 1, RunRefusal::allLayers},
        ValidateCase{"AllButOneLayer", 255, {}, 1, std::nullopt},
        ValidateCase{"OneLayer", 1, {}, 1, std::nullopt},
        ValidateCase{"OptionsZeroAndTwo", 4, {0, 2}, 1, std::nullopt},
        ValidateCase{"FourOptions", 4, {1, 3, 4, 5}, 2, std::nullopt},
        ValidateCase{"FiveOptions", 4, {0, 1, 2, 3, 4}, 1, RunRefusal::badOptions},
        ValidateCase{"SixOptions", 4, {0, 1, 2, 3, 4, 5}, 1, RunRefusal::badOptions}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kestrin
