// The preview window's size and place: a long path is shortened in its middle, keeping the file
// name, so the window never grows past the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <filesystem>

#include "app/elided_label.h"
#include "app/elided_text.h"
#include "app/preview_canvas.h"
#include "app/preview_placement.h"
#include "app/preview_window.h"
#include "jww/jww_file.h"
#include "tests/app/app_harness.h"
#include "tests/render/test_drawing.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

// -- Paths cut to the room -----------------------------------------------------------------------

struct ElisionCase {
    // Becomes the last part of the test's name, where gtest allows no spaces or punctuation.
    const char* name;
    QString path;
    int characters;  // the room, in widths of "M"
    QString start;   // what the shown text starts with
    QString end;     // and ends with
};

class ElidePathTest : public ::testing::TestWithParam<ElisionCase> {};

TEST_P(ElidePathTest, KeepsTheFileNameAndTheRoom) {
    const ElisionCase& c = GetParam();
    const QFontMetrics metrics(QApplication::font());
    // The room is measured in the application's own font, so the cases do not depend on which font
    // the machine has.
    const int width = metrics.horizontalAdvance(QString(c.characters, u'M'));
    const QString shown = ElidePath(c.path, metrics, width);
    EXPECT_LE(metrics.horizontalAdvance(shown), width) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(c.start)) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(c.end)) << shown.toStdString();
    // Works in both directions: a path that fits comes back untouched, and a shortened one shows
    // the "…". It needs cases whose own path has no "…".
    EXPECT_EQ(shown == c.path, !shown.contains(u'…')) << "cut exactly when it does not fit";
}

const QString kDeep = QStringLiteral(u"/home/user/") + QString(400, u'd') + QStringLiteral(u"/図面/一階平面図.jww");

// The cases cover a path that fits, deep folders with either separator, and a file name too long
// by itself. In that last case the folder is dropped and the name is cut in its middle:
// "/a/nnn….jww" in 12 widths still starts with "nnn" and ends with "n.jww".
INSTANTIATE_TEST_SUITE_P(
    Paths, ElidePathTest,
    ::testing::Values(
        ElisionCase{"Fits", QStringLiteral("/a/plan.jww"), 40, QStringLiteral("/a/plan.jww"), QStringLiteral("plan.jww")},
        ElisionCase{"DeepFolder", kDeep, 30, QStringLiteral("/home/"), QStringLiteral(u"…/一階平面図.jww")},
        ElisionCase{"WindowsFolder", QStringLiteral("C:\\") + QString(300, u'w') + QStringLiteral("\\PLAN.JWW"), 20,
                    QStringLiteral("C:\\w"), QStringLiteral(u"…\\PLAN.JWW")},
        ElisionCase{"NameTooLongAlone", QStringLiteral("/a/") + QString(200, u'n') + QStringLiteral(".jww"), 12,
                    QStringLiteral("nnn"), QStringLiteral("n.jww")},
        ElisionCase{"NoFolder", QString(200, u'x') + QStringLiteral(".jww"), 12, QStringLiteral("xxx"),
                    QStringLiteral("x.jww")}),
    [](const auto& info) { return std::string(info.param.name); });

// -- The preview window itself -------------------------------------------------------------------

QString WriteDrawing(const std::filesystem::path& path) {
    // The long test path has several folders that do not exist yet, so they are made before the
    // file is written.
    std::filesystem::create_directories(path.parent_path());
    jww::ArchiveTagState tags;
    JwwData drawing = render::testing::FramedDrawing();
    kestrin::testing::WriteFileBytes(path.string(), jww::EncodeJwwDrawing(drawing, 600, tags));
    return QString::fromStdString(path.string());
}

TEST(PreviewWindow, ALongPathNeitherGrowsTheWindowNorHidesTheFileName) {
    kestrin::testing::TemporaryFolder folder;
    // About 500 characters: five folders of 90 under the temporary folder.
    std::filesystem::path deep = folder.path();
    // Five folders of 90 characters and their separators make 455, and "/plan.jww" brings it to
    // 464 before the temporary folder's own path. The length is spread over several folders
    // because file systems limit a single name, commonly to 255.
    for (char c : std::string("abcde")) deep /= std::string(90, c);
    const QString path = WriteDrawing(deep / "plan.jww");
    // Makes sure the path is long enough to put the window under strain; with a short one the
    // checks below would prove nothing.
    ASSERT_GE(path.size(), 460);

    const StartupState startup = Startup(QString::fromStdString(folder.path().string()), {path});
    AppHarness app(startup);
    app.find<QListWidget>(QStringLiteral("List1"))->setCurrentRow(0);
    app.click(QStringLiteral("CommandPreview"));
    auto* preview = app.window.findChild<PreviewWindow*>(QStringLiteral("PreviewWindow"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    ASSERT_TRUE(WaitUntil([&] { return preview->canvas().drawing() != nullptr; }));
    QTest::qWait(50);

    const QRect screen = app.window.screen()->availableGeometry();
    // frameGeometry() includes the title bar and borders, so the whole window has to lie within
    // the usable screen.
    EXPECT_TRUE(screen.contains(preview->frameGeometry())) << "the preview lies on the screen";
    // A label that asked for room for its whole text would need far more than 500 pixels for a
    // path this long.
    EXPECT_LT(preview->minimumSizeHint().width(), 500) << "no text sets the window's width";
    auto* label = preview->findChild<ElidedLabel*>(QStringLiteral("PreviewFileName"));
    ASSERT_NE(label, nullptr);
    // The label keeps the whole path and shortens only what it shows, so the full text and the
    // tooltip still give all of it.
    EXPECT_EQ(label->fullText(), QDir::toNativeSeparators(path));
    EXPECT_TRUE(label->shownText().endsWith(QStringLiteral(u"…/plan.jww"))) << label->shownText().toStdString();
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->shownText()), label->contentsRect().width());
    EXPECT_EQ(label->toolTip(), QDir::toNativeSeparators(path));

    // Never over the grid, whose boxes it follows.
    QWidget* grid = app.find(QStringLiteral("Frame2"));
    // Mapped to screen coordinates because the preview is a separate window and its frame geometry
    // is given in those.
    const QRect gridOnScreen(grid->mapToGlobal(QPoint(0, 0)), grid->size());
    EXPECT_FALSE(preview->frameGeometry().intersects(gridOnScreen));

    // Made narrow by the user, it still shows the file name.
    preview->resize(preview->minimumSizeHint().width(), preview->height());
    QTest::qWait(20);
    // Only the file name is required here, without the "…/" before it, as the folder part may have
    // to go entirely at this width.
    EXPECT_TRUE(label->shownText().endsWith(QStringLiteral("plan.jww"))) << label->shownText().toStdString();
}

}  // namespace
}  // namespace kestrin::app::testing
