// The box scenarios on the window core alone: the boxes as a window keeps them (a group box
// marking or clearing its row), the boxes the preview keeps by each click, and the status line
// the preview shows over the real drawing.
#include <gtest/gtest.h>

#include <memory>

#include "desk/preview_boxes.h"
#include "desk/preview_state.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"
#include "platform/file_access.h"
#include "tests/desk/box_scenarios.h"
#include "tests/support/corpus.h"

namespace kestrin::desk::testing {
namespace {

class BoxScenarioOnTheCore : public ::testing::TestWithParam<BoxScenario> {};

TEST_P(BoxScenarioOnTheCore, StatusFollowsEachClick) {
    const std::vector<kestrin::testing::CorpusEntry> corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    const kestrin::testing::CorpusEntry* test2 = nullptr;
    for (const auto& entry : corpus) {
        if (entry.name == "jwcad/Test2.jww") test2 = &entry;
    }
    ASSERT_NE(test2, nullptr);
    jww::DrawingContext context;
    auto drawing = std::make_shared<JwwData>();
    ResetDrawing(*drawing);
    ASSERT_TRUE(jww::ReadJwwFile(context, platform::PathToUtf8(test2->path), *drawing));

    SelectionBoxes shown;  // the window's boxes
    PreviewBoxes kept(shown);
    PreviewState preview;
    preview.showDrawing(platform::PathToUtf8(test2->path), drawing);
    preview.setMarks(kept.marks());
    for (const BoxClick& click : GetParam().clicks) {
        switch (click.box) {
        case BoxClick::Box::layer: {
            bool& box = shown.layer[click.index][click.layer];
            box = !box;
            kept.layerBoxChanged(click.index, click.layer, box);
            break;
        }
        case BoxClick::Box::group:
            shown.group[click.index] = !shown.group[click.index];
            ApplyGroupBox(shown, click.index);
            kept.groupBoxChanged(click.index, shown.group[click.index], shown.layer[click.index]);
            break;
        case BoxClick::Box::option:
            shown.option[click.index] = !shown.option[click.index];
            kept.optionBoxChanged(click.index, shown.option[click.index]);
            break;
        }
        preview.setMarks(kept.marks());
        ASSERT_EQ(kept.marks(), PreviewMarksOf(shown));
        if (!click.status.empty()) {
            EXPECT_EQ(preview.statusText(), click.status);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BoxScenarioOnTheCore, ::testing::ValuesIn(BoxScenarios()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kestrin::desk::testing
