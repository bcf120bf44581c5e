// The "名前で指定" window over real drawings: the list's names with their drawings and objects,
// the filter, a name checked marking its boxes on the grid for the highlighted drawing and its
// objects in the preview, and the run deleting by it; and a picture of it all for a person to
// look at (build/screenshots/name_choice.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QTreeWidget>

#include "app/layer_insight_overlay.h"
#include "app/name_choice_window.h"
#include "app/preview_window.h"
#include "jww/jww_file.h"
#include "model/drawing_statistics.h"
#include "model/store_operations.h"
#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

QTreeWidgetItem* RowOf(QTreeWidget& list, const QString& shown) {
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        if (list.topLevelItem(i)->text(0) == shown) return list.topLevelItem(i);
    }
    return nullptr;
}

std::int64_t ObjectsOnLayer(const std::string& file, int g, int l) {
    jww::DrawingContext context;
    JwwData drawing;
    ResetDrawing(drawing);
    if (!jww::ReadJwwFile(context, file, drawing)) return -1;
    return CountObjectsByLayer(drawing.store.entities).byLayer[LayerIndex(g, l)];
}

// The main window with the name window right of it and the preview below both, as a user sees
// them side by side.
void SavePicture(QWidget& main, QWidget& names, QWidget& preview, const QString& file) {
    const QImage mainPicture = main.grab().toImage();
    const QImage namesPicture = names.grab().toImage();
    const QImage previewPicture = preview.grab().toImage();
    const int gap = 8;
    QImage picture(std::max(mainPicture.width() + gap + namesPicture.width(), previewPicture.width()),
                   std::max(mainPicture.height(), namesPicture.height()) + gap + previewPicture.height(),
                   QImage::Format_RGB32);
    picture.fill(QColor(64, 64, 64));
    QPainter painter(&picture);
    painter.drawImage(0, 0, mainPicture);
    painter.drawImage(mainPicture.width() + gap, 0, namesPicture);
    painter.drawImage(0, std::max(mainPicture.height(), namesPicture.height()) + gap, previewPicture);
    painter.end();
    QDir().mkpath(QStringLiteral(KESTRIN_SCREENSHOT_DIR));
    const QString path = QDir(QStringLiteral(KESTRIN_SCREENSHOT_DIR)).filePath(file);
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

TEST(NameChoiceWindow, ANameCheckedIsMarkedOnTheGridAndInThePreviewAndDeletedByTheRun) {
    const std::vector<kestrin::testing::CorpusEntry> corpus = kestrin::testing::LoadCorpus();
    if (corpus.empty()) GTEST_SKIP() << "the drawing corpus is missing";
    kestrin::testing::TemporaryFolder folder;
    const QString root = QString::fromStdString(folder.path().string());
    QStringList entries;
    for (const char* name : {"jwcad/サンプル.jww", "jwcad/Ａマンション平面例.jww"}) {
        const std::string bytes = kestrin::testing::ReadFileBytes(kestrin::testing::CorpusDirectory() / name);
        const std::string as = platform::PathToUtf8(platform::PathFromUtf8(name).filename());
        kestrin::testing::WriteFileBytes(folder / as, bytes);
        entries.append(root + u'/' + ToQString(as));
    }
    AppHarness app(Startup(root + QStringLiteral("/out"), entries));
    QDir(root).mkdir(QStringLiteral("out"));
    app.window.setOutputFolder(ToPath(root + QStringLiteral("/out")));

    app.window.openNameChoice();
    NameChoiceWindow* window = app.window.nameChoice();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTreeWidget& list = *window->list();
    const auto counted = [&] {
        return app.controller.nameReading() == desk::MainWindowController::NameReading::idle && list.topLevelItemCount() > 0;
    };
    ASSERT_TRUE(WaitUntil(counted));
    QTreeWidgetItem* dimensions = RowOf(list, QStringLiteral(u"寸法"));
    ASSERT_NE(dimensions, nullptr);
    EXPECT_EQ(dimensions->text(1), QStringLiteral("2"));
    EXPECT_EQ(dimensions->text(2), QStringLiteral("98"));  // 62 on 0-5 of one, 36 on 0-7 ("　寸法") of the other
    EXPECT_EQ(dimensions->toolTip(0), QStringLiteral(u"寸法 | \u3000寸法\n2 図面、98 図形"));

    window->filterField()->setText(QStringLiteral(u"寸　法"));  // folded as the names are
    ASSERT_EQ(list.topLevelItemCount(), 1);
    dimensions = list.topLevelItem(0);
    dimensions->setCheckState(0, Qt::Checked);
    EXPECT_EQ(app.controller.nameSelection().layerPatterns.size(), 1u);
    window->filterField()->clear();
    EXPECT_GT(list.topLevelItemCount(), 1);
    EXPECT_EQ(RowOf(list, QStringLiteral(u"寸法"))->checkState(0), Qt::Checked) << "the check stays as the filter goes";

    // The grid frames the boxes the name selects in the highlighted drawing; the preview marks them.
    app.click(QStringLiteral("CheckL0_8"));
    auto* overlay = app.find<LayerInsightOverlay>(QStringLiteral("LayerInsightOverlay"));
    app.find<QListWidget>(QStringLiteral("List1"))->setCurrentRow(0);
    ASSERT_TRUE(WaitUntil([&] { return overlay->insight().has_value(); }));
    for (int i = 0; i < kLayerCount; ++i) EXPECT_EQ(overlay->nameMarks()[i], i == LayerIndex(0, 5)) << i;
    app.click(QStringLiteral("CommandPreview"));
    auto* preview = app.window.findChild<PreviewWindow*>(QStringLiteral("PreviewWindow"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    ASSERT_TRUE(WaitUntil([&] { return preview->statusText().contains(QStringLiteral("216 / ")); }))
        << preview->statusText().toStdString();  // 62 on 0-5 by the name and 154 on 0-8 by hand

    app.find<QListWidget>(QStringLiteral("List1"))->setCurrentRow(1);
    ASSERT_TRUE(WaitUntil([&] { return overlay->nameMarks()[LayerIndex(0, 7)]; }));
    EXPECT_FALSE(overlay->nameMarks()[LayerIndex(0, 5)]);
    list.setCurrentItem(RowOf(list, QStringLiteral(u"寸法")));
    list.scrollToItem(list.currentItem(), QAbstractItemView::PositionAtCenter);
    SavePicture(app.window, *window, *preview, QStringLiteral("name_choice.png"));

    // The name goes with its check.
    RowOf(list, QStringLiteral(u"寸法"))->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(overlay->nameMarks()[LayerIndex(0, 7)]);
    RowOf(list, QStringLiteral(u"寸法"))->setCheckState(0, Qt::Checked);

    ASSERT_TRUE(app.run());
    EXPECT_EQ(ObjectsOnLayer(ToUtf8(root + QStringLiteral(u"/out/new_サンプル.jww")), 0, 5), 0);
    EXPECT_EQ(ObjectsOnLayer(ToUtf8(root + QStringLiteral(u"/out/new_Ａマンション平面例.jww")), 0, 7), 0);
    EXPECT_EQ(ObjectsOnLayer(ToUtf8(root + QStringLiteral(u"/out/new_Ａマンション平面例.jww")), 0, 5), 140);
}

}  // namespace
}  // namespace kestrin::app::testing
