// The option boxes' tooltips: each names the layers its box keeps, and all of them give the limit
// the run is refused beyond.
#include <gtest/gtest.h>

#include <string>

#include "messages/option_tooltips.h"
#include "model/layer_selection.h"

namespace kestrin::messages {
namespace {

TEST(ExcludeOptionToolTip, NamesWhatEachBoxKeepsAndTheLimitTheRunHolds) {
    const std::array<const char*, kExcludeOptionCount> kept = {"非表示のレイヤ", "表示のみのレイヤ", "編集可能のレイヤ",
                                                                "書込レイヤ", "表示状態変更可能プロテクト",
                                                                "表示状態固定プロテクト"};
    for (int k = 0; k < kExcludeOptionCount; ++k) {
        const std::string tip = ExcludeOptionToolTip(k);
        SCOPED_TRACE(tip);
        EXPECT_NE(tip.find(kept[static_cast<std::size_t>(k)]), std::string::npos);
        EXPECT_NE(tip.find("オブジェクトを残します"), std::string::npos);
        EXPECT_NE(tip.find("Option は 4 つまで選べます"), std::string::npos);
    }
    // The limit the tooltips give is the one a run keeps to.
    SelectionBoxes boxes;
    boxes.layer[0][0] = true;
    for (int k = 0; k < kMostCheckedOptions; ++k) boxes.option[static_cast<std::size_t>(k)] = true;
    EXPECT_TRUE(ValidateRun(boxes, 1));
    boxes.option[kMostCheckedOptions] = true;
    ASSERT_FALSE(ValidateRun(boxes, 1));
    EXPECT_EQ(ValidateRun(boxes, 1).error(), RunRefusal::badOptions);
    EXPECT_EQ(ExcludeOptionToolTip(kExcludeOptionCount), "");
}

}  // namespace
}  // namespace kestrin::messages
