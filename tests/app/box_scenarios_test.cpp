// The box scenarios in the Qt window: its real boxes clicked, its preview's status line read.
#include <gtest/gtest.h>

#include "app/layer_grid.h"
#include "app/layer_insight_overlay.h"
#include "app/preview_canvas.h"
#include "app/preview_window.h"
#include "tests/app/app_harness.h"
#include "tests/desk/box_scenarios.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

using desk::testing::BoxClick;
using desk::testing::BoxScenario;

// Group and option boxes use the index as a plain number: group 10 gives CheckG0_10 and option 3
// gives Check5_3. Only layer boxes pass their group through LayerDigit. The option case leaves the
// switch, so the last return serves it.
QString BoxName(const BoxClick& click) {
    switch (click.box) {
    case BoxClick::Box::layer: return QStringLiteral("CheckL%1_%2").arg(LayerDigit(click.index)).arg(click.layer);
    case BoxClick::Box::group: return QStringLiteral("CheckG0_%1").arg(click.index);
    case BoxClick::Box::option: break;
    }
    return QStringLiteral("Check5_%1").arg(click.index);
}

class BoxScenarioInTheQtWindow : public ::testing::TestWithParam<BoxScenario> {};

TEST_P(BoxScenarioInTheQtWindow, PreviewStatusFollowsEachClick) {
    const std::vector<kestrin::testing::CorpusEntry> corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    QString test2;
    for (const auto& entry : corpus) {
        if (entry.name == "jwcad/Test2.jww") test2 = QString::fromStdString(entry.path.lexically_normal().string());
    }
    ASSERT_FALSE(test2.isEmpty());
    // Declared before the harness, so the folder is removed only after the window that uses it has
    // been destroyed.
    kestrin::testing::TemporaryFolder folder;
    AppHarness app(Startup(QString::fromStdString(folder.path().string()), {test2}));
    auto* list = app.find<QListWidget>(QStringLiteral("List1"));
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    auto* overlay = app.find<LayerInsightOverlay>(QStringLiteral("LayerInsightOverlay"));
    // Selecting the entry does not deliver the insight at once, so the test waits for it before it
    // opens the preview.
    ASSERT_TRUE(WaitUntil([&] { return overlay->insight().has_value(); }));
    app.click(QStringLiteral("CommandPreview"));
    auto* preview = app.window.findChild<PreviewWindow*>(QStringLiteral("PreviewWindow"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return preview->canvas().drawing() != nullptr; }));

    // The boxes are not reset between clicks, so each expected status reflects all clicks up to
    // that point. An empty status marks a click that only prepares a later one and is not checked.
    for (const BoxClick& click : GetParam().clicks) {
        const QString name = BoxName(click);
        app.click(name);
        QTest::qWait(5);  // the preview takes a group's sixteen changes in one update
        if (!click.status.empty()) {
            EXPECT_EQ(preview->statusText(), ToQString(click.status)) << name.toStdString();
        }
    }
}

// Each scenario's name becomes a test suffix, so names have to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenarios, BoxScenarioInTheQtWindow, ::testing::ValuesIn(desk::testing::BoxScenarios()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace kestrin::app::testing
