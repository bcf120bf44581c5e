// Filling and clearing the target list: the command line, drops from the file manager, the
// file dialog, the clear buttons; and the output folder taken from the list or a volume.
#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QUrl>
#include <filesystem>

#include "app/qt_prompter.h"
#include "app/qt_text.h"
#include "app/target_list.h"
#include "messages/access_keys.h"
#include "messages/folder_texts.h"
#include "messages/window_texts.h"
#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QString FolderPath(const AppHarness& app) { return QString::fromStdString(app.window.saveSettings().folder); }

TEST(TargetList, StartsWithTheCommandLinesNamesSorted) {
    const QString longName = "/" + QString(300, 'x') + ".jww";
    kestrin::testing::TemporaryFolder home;
    // A program folder that is surely not there, so the output folder is the home folder.
    const StartupState startup = desk::StartupFromArguments(
        {"b.jww", "A.JWW", "planjww", "c.txt", "b.jww", ToUtf8(longName)}, home / "no program folder",
        {home.path(), home.path()}, {});
    AppHarness app(startup);
    EXPECT_EQ(app.entries(), (QStringList{longName, "A.JWW", "b.jww", "planjww"}));
    EXPECT_EQ(FolderPath(app), Path(home.path()));
}

// In deep folders every row shows its file name: a long path loses the middle of its folders,
// never its file name, and the list never scrolls sideways, so short entries are never out of
// sight; each entry's tooltip has its whole path.
TEST(TargetList, EveryRowShowsItsFileNameWithTheWholePathInItsTooltip) {
    const QString deep = QStringLiteral(u"/data/") + QString(200, u'f') + QStringLiteral(u"/一階平面図.jww");
    StartupState startup;
    startup.targetNames = {"/a.jww"};
    AppHarness app(startup);
    auto* list = app.find<TargetList>("List1");

    app.prompter.chosenFiles = {deep, QStringLiteral("/b.jww")};
    app.click("Command1");
    QTest::qWait(20);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
    for (int row = 0; row < list->count(); ++row) {
        const QString path = list->item(row)->text();
        SCOPED_TRACE(path.toStdString());
        const QString shown = list->shownText(row);
        EXPECT_TRUE(shown.endsWith(path.mid(path.lastIndexOf(u'/') + 1))) << shown.toStdString();
        EXPECT_LE(list->fontMetrics().horizontalAdvance(shown), list->viewport()->width());
        EXPECT_EQ(list->item(row)->toolTip(), path);
    }
    const int deepRow = list->row(list->findItems(deep, Qt::MatchExactly).value(0));
    EXPECT_TRUE(list->shownText(deepRow).startsWith(QStringLiteral("/data/"))) << "the path begins as it does";
    EXPECT_TRUE(list->shownText(deepRow).contains(u'…'));

    // The short entries' rows have ink.
    const QImage rows = list->viewport()->grab().toImage();
    for (const QString& shortEntry : {QStringLiteral("/a.jww"), QStringLiteral("/b.jww")}) {
        SCOPED_TRACE(shortEntry.toStdString());
        const QRect row = list->visualItemRect(list->findItems(shortEntry, Qt::MatchExactly).value(0));
        int ink = 0;
        for (int y = std::max(0, row.top()); y <= row.bottom() && y < rows.height(); ++y) {
            for (int x = 0; x < rows.width(); ++x) ink += qGray(rows.pixel(x, y)) < 128 ? 1 : 0;
        }
        EXPECT_GT(ink, 20) << "the row looks empty";
    }
}

// Sends a drag over the list and, when `drop`, lets it go there. Returns whether the list took it.
bool DragOnto(QListWidget* list, QMimeData* data, bool drop, Qt::DropAction* action = nullptr) {
    const QPoint centre = list->viewport()->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    if (action) *action = enter.dropAction();
    if (!enter.isAccepted() || !drop) return enter.isAccepted();
    QDropEvent dropped(centre, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &dropped);
    return dropped.isAccepted();
}

// A folder among the drop is walked off the window's thread for the drawings in it and below it
// (links and backups left out), and what it gave is counted on the progress bar.
TEST(TargetList, DropListsTheJwwFilesAndTheDrawingsOfFolders) {
    kestrin::testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "drawings.jww" / "2F");
    kestrin::testing::WriteFileBytes(folder / "drawings.jww" / "inner.jww", "x");
    kestrin::testing::WriteFileBytes(folder / "drawings.jww" / "2F" / "plan.JWW", "x");
    kestrin::testing::WriteFileBytes(folder / "drawings.jww" / "2F" / "notes.txt", "x");
    for (const char* name : {"plan.jww", "planjww", "notes.txt"}) kestrin::testing::WriteFileBytes(folder / name, "x");

    AppHarness app;
    auto* list = app.find<QListWidget>("List1");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(Path(folder / "drawings.jww")), QUrl::fromLocalFile(Path(folder / "plan.jww")),
                   QUrl::fromLocalFile(Path(folder / "planjww")), QUrl::fromLocalFile(Path(folder / "notes.txt"))});
    Qt::DropAction action = Qt::IgnoreAction;
    EXPECT_TRUE(DragOnto(list, &files, false, &action));
    EXPECT_EQ(action, Qt::CopyAction);
    EXPECT_TRUE(DragOnto(list, &files, true));
    EXPECT_TRUE(WaitUntil([&] { return !app.controller.searchingFolders(); }));
    EXPECT_EQ(app.entries(), (QStringList{Path(folder / "drawings.jww" / "2F" / "plan.JWW"),
                                          Path(folder / "drawings.jww" / "inner.jww"), Path(folder / "plan.jww"),
                                          Path(folder / "planjww")}));
    auto* bar = app.find<QProgressBar>("ProgressBar1");
    EXPECT_TRUE(bar->isTextVisible());
    EXPECT_TRUE(ToUtf8(bar->format()).find("2") != std::string::npos) << ToUtf8(bar->format());
    EXPECT_EQ(bar->toolTip(), ToQString(messages::FoundDrawingsToolTip({ToUtf8(Path(folder / "drawings.jww"))}, 2, 2)));
    EXPECT_TRUE(app.prompter.prompts.empty());

    // The same file again is listed once; text that is not a file list is refused.
    QMimeData again;
    again.setUrls({QUrl::fromLocalFile(Path(folder / "plan.jww"))});
    EXPECT_TRUE(DragOnto(list, &again, true));
    EXPECT_EQ(app.entries().count(Path(folder / "plan.jww")), 1);
    QMimeData text;
    text.setText(Path(folder / "plan.jww"));
    EXPECT_FALSE(DragOnto(list, &text, false));
}

TEST(TargetList, DialogAddsEveryChosenFileByItsFullPath) {
    AppHarness app;
    app.prompter.chosenFiles = {"/data/b.jww", "/data/a.JWW", "/data/readme.txt"};
    app.click("Command1");
    EXPECT_EQ(app.prompter.dialogTitle, QStringLiteral(u"jwwファイルの選択"));
    EXPECT_EQ(app.prompter.dialogFilter, QStringLiteral(u"jwwファイル (*jww)"));
    // No extension test on what the dialog returns.
    EXPECT_EQ(app.entries(), (QStringList{"/data/a.JWW", "/data/b.jww", "/data/readme.txt"}));

    app.prompter.chosenFiles = {};  // cancelled
    app.click("Command1");
    EXPECT_EQ(app.entries().size(), 3);
}

// The real dialog's filter must show PLAN.JWW as well as plan.jww, where the file system tells
// case apart.
TEST(TargetList, OpenDialogMatchesJwwInAnyCase) {
    kestrin::testing::TemporaryFolder folder;
    for (const char* name : {"a.jww", "B.JWW", "cJww", "d.txt"}) kestrin::testing::WriteFileBytes(folder / name, "x");
    QFileDialog dialog;
    ConfigureOpenDialog(dialog, ToQString(messages::FileDialogTitle()), ToQString(messages::FileDialogFilter()));
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog.windowTitle(), ToQString(messages::FileDialogTitle()));
    dialog.setDirectory(Path(folder.path()));
    dialog.show();
    auto* view = dialog.findChild<QAbstractItemView*>("listView");
    ASSERT_NE(view, nullptr);
    QStringList shown;
    ASSERT_TRUE(WaitUntil([&] {
        shown.clear();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < view->model()->rowCount(root); ++row) {
            shown.append(view->model()->index(row, 0, root).data().toString());
        }
        return shown.size() >= 3;
    }, 5000)) << shown.join(", ").toStdString();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"B.JWW", "a.jww", "cJww"}));
    dialog.reject();
}

TEST(TargetList, ClearButtonsResetTheProgressBar) {
    AppHarness app(Startup(QDir::tempPath(), {"/a.jww", "/b.jww", "/c.jww"}));
    auto* list = app.find<QListWidget>("List1");
    auto* progress = app.find<QProgressBar>("ProgressBar1");
    app.click("CheckL2_3");

    progress->setValue(40);
    app.click("Command5");  // nothing highlighted
    EXPECT_EQ(progress->value(), 0);
    EXPECT_EQ(app.entries().size(), 3);

    // The last entry: its removal moves the highlight up, which must not remove another.
    list->setCurrentRow(2);
    progress->setValue(40);
    app.click("Command5");
    EXPECT_EQ(progress->value(), 0);
    EXPECT_EQ(app.entries(), (QStringList{"/a.jww", "/b.jww"}));

    progress->setValue(40);
    app.click("Command4");
    EXPECT_EQ(progress->value(), 0);
    EXPECT_TRUE(app.entries().isEmpty());
    EXPECT_TRUE(app.window.selectionBoxes().layer[2][3]) << "the layer grid keeps its marks";
}

// The keyboard: Delete in the list removes the highlighted entry, as "選択クリア" does, and each
// button is pressed by Alt with its letter.
TEST(TargetList, DeleteRemovesTheHighlightedEntryAndEachButtonHasItsAccessKey) {
    AppHarness app(Startup(QDir::tempPath(), {"/a.jww", "/b.jww", "/c.jww"}));
    app.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&app.window));
    auto* list = app.find<QListWidget>("List1");
    list->setFocus();
    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(app.entries(), (QStringList{"/a.jww", "/c.jww"}));
    for (const char* name : {"Command1", "Command5", "Command4", "CommandPreview", "Command2", "Command6", "Command7"}) {
        const QKeySequence key = QKeySequence::mnemonic(app.find<QAbstractButton>(name)->text());
        EXPECT_EQ(key, QKeySequence(Qt::ALT | (Qt::Key_A + (messages::ButtonAccessKey(name) - 'A')))) << name;
    }
}

// "対象ファイルと同じフォルダ（先頭のファイル）": the folder of the entry at the top of the list.
TEST(TargetList, FolderButtonTakesTheFolderOfTheTopEntry) {
    kestrin::testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "a");
    std::filesystem::create_directories(folder / "b");
    AppHarness app(Startup(QDir::tempPath(), {Path(folder / "b" / "y.jww"), Path(folder / "a" / "x.jww")}));
    app.click("Command2");
    EXPECT_EQ(FolderPath(app), Path(folder / "a"));
    EXPECT_EQ(app.find<QLineEdit>("Dir1Path")->text(), Path(folder / "a"));
    auto* drive = app.find<QComboBox>("Drive1");
    EXPECT_EQ(drive->currentData().toString(), QStorageInfo(Path(folder / "a")).rootPath());

    // A top entry whose folder is gone leaves the output folder where it was.
    app.controller.load(desk::StartupState{{}, {ToUtf8(Path(folder / "0 gone" / "x.jww"))}});
    ASSERT_EQ(app.entries().first(), Path(folder / "0 gone" / "x.jww"));
    app.click("Command2");
    EXPECT_EQ(FolderPath(app), Path(folder / "a"));
}

// A path typed or pasted into the path field moves the folder list there on Enter when the folder
// exists; otherwise the field shows the output folder again, with a short note.
TEST(TargetList, TypedOrPastedFolderBecomesTheOutputFolderOnEnter) {
    kestrin::testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "plans" / "new");
    kestrin::testing::WriteFileBytes(folder / "plan.jww", "x");
    AppHarness app(Startup(Path(folder.path()), {}));
    auto* field = app.find<QLineEdit>("Dir1Path");
    EXPECT_FALSE(field->isReadOnly());
    auto enter = [&](const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    };

    const QString plans = Path(folder / "plans");
    enter(plans);
    EXPECT_EQ(FolderPath(app), plans);
    EXPECT_EQ(field->text(), plans);
    EXPECT_EQ(app.find<QTreeWidget>("Dir1")->currentItem()->text(0), "plans");

    enter(QStringLiteral("\"") + Path(folder / "plans" / "new") + QStringLiteral("\" "));  // Explorer's "Copy as path"
    EXPECT_EQ(FolderPath(app), Path(folder / "plans" / "new"));
    enter(QStringLiteral(".."));
    EXPECT_EQ(FolderPath(app), plans) << "a relative path starts at the output folder";

    auto* note = app.find<QLabel>("Dir1Note");
    for (const QString& refused : {Path(folder / "missing"), Path(folder / "plan.jww")}) {
        SCOPED_TRACE(refused.toStdString());
        note->hide();
        enter(refused);
        EXPECT_EQ(FolderPath(app), plans);
        EXPECT_EQ(field->text(), plans) << "the field shows the output folder again";
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().startsWith(QStringLiteral(u"フォルダが見つかりません"))) << note->text().toStdString();
    }
    enter(plans);
    EXPECT_FALSE(note->isVisible()) << "a folder found takes the note away";

    // Typed but not entered: leaving the field takes it back.
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("/elsewhere"));
    app.find<QListWidget>("List1")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field->text(), plans);
    EXPECT_EQ(FolderPath(app), plans);
}

// "Dir1" shows the folders from the volume's root down to the output folder, then the output
// folder's subfolders; a double-click on any of them makes it the output folder.
TEST(TargetList, FolderListShowsTheOutputFolderAndMovesOnADoubleClick) {
    kestrin::testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "B plans");
    std::filesystem::create_directories(folder / "a" / "deeper");
    kestrin::testing::WriteFileBytes(folder / "c.jww", "x");
    AppHarness app(Startup(Path(folder.path()), {}));
    auto* tree = app.find<QTreeWidget>("Dir1");
    auto shown = [&] {
        QStringList names;
        for (QTreeWidgetItem* item = tree->topLevelItem(0); item != nullptr;
             item = item->childCount() > 0 ? item->child(0) : nullptr) {
            names.append(item->text(0));
            if (item == tree->currentItem()) break;
        }
        for (int i = 0; tree->currentItem() && i < tree->currentItem()->childCount(); ++i) {
            names.append("+" + tree->currentItem()->child(i)->text(0));
        }
        return names;
    };
    QStringList chain;
    for (QDir dir(Path(folder.path())); !dir.isRoot(); dir.cdUp()) chain.prepend(dir.dirName());
    chain.prepend(QDir::toNativeSeparators(QDir::rootPath()));
    EXPECT_EQ(shown(), chain + QStringList({"+a", "+B plans"})) << "files are not listed";
    EXPECT_TRUE(tree->viewport()->rect().intersects(tree->visualItemRect(tree->currentItem())))
        << "the output folder is in view";

    auto doubleClick = [&](QTreeWidgetItem* item) {
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(tree->currentItem()->child(1));
    ASSERT_TRUE(WaitUntil([&] { return FolderPath(app) == Path(folder / "B plans"); }));
    EXPECT_EQ(app.find<QLineEdit>("Dir1Path")->text(), Path(folder / "B plans"));
    EXPECT_EQ(tree->currentItem()->text(0), "B plans");
    EXPECT_EQ(tree->currentItem()->childCount(), 0);

    doubleClick(tree->currentItem()->parent());  // back up the chain
    ASSERT_TRUE(WaitUntil([&] { return FolderPath(app) == Path(folder.path()); }));
    EXPECT_EQ(shown().last(), "+B plans");
}

TEST(TargetList, ChoosingAVolumeMovesTheFolderToItsRoot) {
    kestrin::testing::TemporaryFolder folder;
    AppHarness app(Startup(Path(folder.path()), {}));
    auto* drive = app.find<QComboBox>("Drive1");
    const int root = drive->findData(QStorageInfo(Path(folder.path())).rootPath());
    ASSERT_GE(root, 0);
    drive->setCurrentIndex(root);
    emit drive->activated(root);
    EXPECT_EQ(FolderPath(app), QDir::toNativeSeparators(QStorageInfo(Path(folder.path())).rootPath()));
}

}  // namespace
}  // namespace kestrin::app::testing
