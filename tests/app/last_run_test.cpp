// The last run in the Qt window: the backup box, the menu "実行結果" enabled as the core says, the
// report saved, the output folder handed to the desktop as a file URL, the run undone; and
// pictures of the save settings with the box, the menu after a run, and the saved report beside
// the window, for a person to look at (build/screenshots/).
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QUrl>
#include <nlohmann/json.hpp>

#include "app/qt_prompter.h"
#include "messages/menu_texts.h"
#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::WriteFileBytes;

QMenu* MenuCaptioned(const AppHarness& app, const QString& caption) {
    for (QAction* action : app.find<QMenuBar>("MenuBar")->actions()) {
        if (action->menu() != nullptr && action->text() == caption) return action->menu();
    }
    ADD_FAILURE() << "no menu " << caption.toStdString();
    return nullptr;
}

QAction* ItemCaptioned(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions()) {
        if (action->text() == caption) return action;
    }
    ADD_FAILURE() << "no item " << caption.toStdString();
    return nullptr;
}

void Save(const QImage& image, const QString& name) {
    QDir().mkpath(QStringLiteral(KESTRIN_SCREENSHOT_DIR));
    const QString path = QDir(QStringLiteral(KESTRIN_SCREENSHOT_DIR)).filePath(name);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// The window with a picture beside it, on one canvas.
QImage Beside(const QImage& window, const QImage& other) {
    QImage canvas(window.width() + 16 + other.width(), std::max(window.height(), other.height()), QImage::Format_RGB32);
    canvas.fill(QColor(0x50, 0x50, 0x50));
    QPainter painter(&canvas);
    painter.drawImage(0, 0, window);
    painter.drawImage(window.width() + 16, 0, other);
    return canvas;
}

// A file's first lines drawn as a text editor would show them.
QImage TextPicture(const QString& title, const QString& text) {
    QImage picture(560, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(0, 0, picture.width(), 22, QColor(0xdd, 0xe4, 0xee));
    painter.drawText(QRect(8, 0, picture.width() - 16, 22), Qt::AlignVCenter, title);
    painter.drawText(QRect(8, 28, picture.width() - 16, picture.height() - 36), Qt::AlignLeft | Qt::AlignTop, text);
    return picture;
}

TEST(LastRunWindow, BackupsTheSavedReportTheOutputFolderAndUndoThroughTheMenu) {
    const std::vector<kestrin::testing::CorpusEntry> corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    kestrin::testing::TemporaryFolder folder;
    const fs::path drawings = folder.path() / platform::PathFromUtf8("図面 1F");
    fs::create_directories(drawings);
    QStringList names;
    for (const char* name : {"Test1.jww", "Test2.jww"}) {
        WriteFileBytes(drawings / name, ReadFileBytes(kestrin::testing::CorpusDirectory() / "jwcad" / name));
        names.append(ToQString(drawings / name));
    }
    const std::string first = ReadFileBytes(drawings / "Test1.jww");
    AppHarness app(Startup(ToQString(drawings), names));
    app.click(QStringLiteral("Check4"));       // 上書保存
    app.click(QStringLiteral("CheckBackup"));  // バックアップ
    app.click(QStringLiteral("CheckL0_1"));
    EXPECT_TRUE(app.window.saveSettings().backup);
    Save(app.find(QStringLiteral("Frame1"))->grab().toImage(), QStringLiteral("save_settings_backup.png"));

    QMenu* lastRun = MenuCaptioned(app, ToQString(messages::LastRunMenuCaption()));
    ASSERT_NE(lastRun, nullptr);
    QAction* saveReport = ItemCaptioned(lastRun, ToQString(messages::SaveReportMenuCaption()));
    QAction* openFolder = ItemCaptioned(lastRun, ToQString(messages::OpenOutputFolderMenuCaption()));
    QAction* undo = ItemCaptioned(lastRun, ToQString(messages::UndoLastRunMenuCaption()));
    ASSERT_TRUE(saveReport && openFolder && undo);
    emit lastRun->aboutToShow();
    EXPECT_FALSE(saveReport->isEnabled()) << "no run yet";
    EXPECT_TRUE(openFolder->isEnabled());
    EXPECT_FALSE(undo->isEnabled());

    ASSERT_TRUE(app.run());
    ASSERT_TRUE(fs::is_directory(drawings / "Kestrin-backup"));
    emit lastRun->aboutToShow();
    EXPECT_TRUE(saveReport->isEnabled());
    EXPECT_TRUE(undo->isEnabled());
    lastRun->popup(app.window.mapToGlobal(QPoint(40, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lastRun));
    Save(Beside(app.window.grab().toImage(), lastRun->grab().toImage()), QStringLiteral("last_run_menu.png"));
    lastRun->hide();

    const fs::path report = drawings / "report.csv";
    app.prompter.fileToSave = ToQString(report);
    saveReport->trigger();
    const std::string csv = ReadFileBytes(report);
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFinput,output,result,")) << csv.substr(0, 40);
    EXPECT_NE(csv.find("Kestrin-backup"), std::string::npos) << "the kept files are named";
    Save(Beside(app.window.grab().toImage(),
                TextPicture(ToQString(report), QString::fromUtf8(csv.substr(3)).replace(QStringLiteral("\r\n"),
                                                                                        QStringLiteral("\n")))),
         QStringLiteral("report_saved.png"));

    openFolder->trigger();
    EXPECT_EQ(app.prompter.opened, QStringList{ToQString(drawings)});

    // The second drawing edited since the run: undo leaves it, and says so.
    WriteFileBytes(drawings / "Test2.jww", "edited");
    const std::size_t prompts = app.prompter.prompts.size();
    undo->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !app.controller.running(); }));
    ASSERT_EQ(app.prompter.prompts.size(), prompts + 2);
    EXPECT_EQ(app.prompter.prompts[prompts].kind, Prompt::Kind::ask);
    EXPECT_EQ(app.prompter.prompts[prompts + 1].kind, Prompt::Kind::warn);
    EXPECT_TRUE(app.prompter.prompts[prompts + 1].text.contains(ToQString(drawings / "Test2.jww")));
    EXPECT_EQ(ReadFileBytes(drawings / "Test1.jww"), first);
    EXPECT_EQ(ReadFileBytes(drawings / "Test2.jww"), "edited");
    emit lastRun->aboutToShow();
    EXPECT_FALSE(undo->isEnabled()) << "undone once";
}

// The real prompter hands the folder to the desktop as one file URL (xdg-open on Linux gets it as
// one argument); a space or a Japanese name goes as it is, never through a shell.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

TEST(LastRunWindow, TheOutputFolderGoesToTheDesktopAsOneFileUrl) {
    kestrin::testing::TemporaryFolder folder;
    const fs::path output = folder.path() / platform::PathFromUtf8("出力 $(touch x); 'a'");
    fs::create_directories(output);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QWidget owner;
    QtPrompter prompter(&owner);
    EXPECT_TRUE(prompter.openFile(output).ok());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_TRUE(catcher.urls[0].isLocalFile());
    EXPECT_EQ(catcher.urls[0].toLocalFile(), ToQString(output));
    EXPECT_FALSE(fs::exists(folder.path() / "x"));
}

}  // namespace
}  // namespace kestrin::app::testing

#include "last_run_test.moc"
