// Pictures of the main window, with layers marked and files listed, and of the error report
// window, for a person to look at: build/screenshots/*.png.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <filesystem>

#include "platform/file_access.h"
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTreeWidget>

#include "app/name_choice_window.h"

#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

// Draws the widget with its children into a pixmap through `grab`, so windows lying over it on the
// screen are not in the picture. A picture of the same name is overwritten. The ASSERT leaves only
// this function: after a failed save the test is marked failed but goes on.
void Save(QWidget& widget, const QString& name) {
    QDir().mkpath(QStringLiteral(KESTRIN_SCREENSHOT_DIR));
    const QString path = QDir(QStringLiteral(KESTRIN_SCREENSHOT_DIR)).filePath(name);
    ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
}

TEST(Screenshots, MainWindowAndErrorReport) {
    // The entries are names only: nothing here writes the drawings, so the list is pictured
    // without reading any.
    kestrin::testing::TemporaryFolder folder;
    const QString root = QString::fromStdString(folder.path().string());
    const StartupState startup = Startup(root, {root + QStringLiteral(u"/敷地図.jww"), root + QStringLiteral("/Test1.jww"),
                           root + QStringLiteral(u"/図面/一階平面図_改訂版_2024年度_最終確認済み.jww"),
                           root + QStringLiteral("/broken.jww")});
    AppHarness app(startup);
    app.click(QStringLiteral("CheckG0_0"));
    app.click(QStringLiteral("CheckL3_5"));
    app.click(QStringLiteral("CheckLF_15"));
    app.click(QStringLiteral("Check5_1"));
    app.find<QListWidget>(QStringLiteral("List1"))->setCurrentRow(1);
    Save(app.window, QStringLiteral("main_window.png"));

    // The errors are put in by hand, one read and one write, so the report has both kinds without
    // a run.
    app.window.addReadError({ToUtf8(root + QStringLiteral("/broken.jww")), {}});
    app.window.addWriteError({ToUtf8(root + QStringLiteral(u"/out/new_一階平面図_改訂版_2024年度_最終確認済み.jww")), {}});
    ASSERT_TRUE(app.window.showErrorReport());
    Save(*app.window.errorReport(), QStringLiteral("error_report.png"));
}

// The list after a project folder was dropped on it: the drawings of its subfolders listed, the
// number found on the progress bar.
TEST(Screenshots, ListAfterAFolderDrop) {
    kestrin::testing::TemporaryFolder folder;
    const std::filesystem::path project = folder / "図面";
    for (const char* relative : {"1F/平面図.jww", "1F/天井伏図.jww", "2F/平面図.jww", "2F/立面図.JWW", "敷地図.jww"}) {
        // Going through char8_t makes the path take the name's bytes as UTF-8; built from plain
        // char, they would be read in the platform's narrow encoding.
        const std::filesystem::path file = project / std::filesystem::path(std::u8string(
                                                         reinterpret_cast<const char8_t*>(relative)));
        // Two drawings share "1F" and two share "2F"; a folder that is there already is no error.
        std::filesystem::create_directories(file.parent_path());
        kestrin::testing::WriteFileBytes(file, "x");
    }
    AppHarness app(Startup(QString::fromStdString(folder.path().string()), {}));
    app.controller.addDroppedFiles({platform::PathToUtf8(project)});
    // The folders are searched in the background, so the entries are counted only once the search
    // has ended.
    ASSERT_TRUE(WaitUntil([&] { return !app.controller.searchingFolders(); }));
    // Two in 1F, two in 2F and one in the project folder itself, with "立面図.JWW" counted despite
    // its capitals.
    ASSERT_EQ(app.entries().size(), 5);
    Save(app.window, QStringLiteral("main_window_folder_drop.png"));
}

// The "名前で指定" view over two real drawings, its names listed and their objects counted.
TEST(Screenshots, NameView) {
    const std::vector<kestrin::testing::CorpusEntry> corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    QStringList entries;
    for (const char* name : {"jwcad/サンプル.jww", "jwcad/Ａマンション平面例.jww"}) {
        entries.append(QString::fromStdString(platform::PathToUtf8(kestrin::testing::CorpusDirectory() / name)));
    }
    AppHarness app(Startup(QString::fromStdString(kestrin::testing::CorpusDirectory().string()), entries));
    app.window.openNameChoice();
    NameChoiceWindow* view = app.window.nameChoice();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    // Idle alone does not show that names have arrived, so the list must have a row as well.
    ASSERT_TRUE(WaitUntil([&] {
        return app.controller.nameReading() == desk::MainWindowController::NameReading::idle &&
               view->list()->topLevelItemCount() > 0;
    }));
    Save(*view, QStringLiteral("name_view.png"));
}

// The window with its first menu open, the menu drawn where it opens under its title.
TEST(Screenshots, MainWindowWithItsMenuOpen) {
    AppHarness app;
    auto* bar = app.find<QMenuBar>(QStringLiteral("MenuBar"));
    QAction* title = bar->actions().front();
    QMenu* menu = title->menu();
    // The same corner is needed twice: in the window's coordinates for painting, and in the
    // screen's for `popup`.
    const QPoint below = bar->mapTo(&app.window, bar->actionGeometry(title).bottomLeft());
    // `popup` returns at once, where `exec` would hold the test until the menu closed.
    menu->popup(bar->mapToGlobal(bar->actionGeometry(title).bottomLeft()));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // An open menu is a window of its own, so this grab lacks it and it is painted in below.
    QPixmap picture = app.window.grab();
    {
        // The block ends the painter before the pixmap is saved.
        QPainter painter(&picture);
        painter.drawPixmap(below, menu->grab());
    }
    menu->hide();
    // `Save` grabs a widget and cannot take this composed picture, so the folder and path are made
    // here too.
    QDir().mkpath(QStringLiteral(KESTRIN_SCREENSHOT_DIR));
    const QString path = QDir(QStringLiteral(KESTRIN_SCREENSHOT_DIR)).filePath(QStringLiteral("main_window_menu.png"));
    ASSERT_TRUE(picture.save(path)) << path.toStdString();
}

}  // namespace
}  // namespace kestrin::app::testing
