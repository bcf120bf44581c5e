// The run as the user sees it: refusals, progress and selection, the reader's message boxes in
// list order, the error report window, the completion question and the end of the program.
#include <gtest/gtest.h>

#include <QScreen>
#include <filesystem>

#include "app/qt_text.h"
#include "jww/jww_file.h"
#include "messages/window_texts.h"
#include "model/drawing_statistics.h"
#include "model/store_operations.h"
#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"
#include "tests/support/folder_state.h"
#include "tests/support/window_captions.h"

namespace kestrin::app::testing {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::CorpusEntry;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

QString Path(const fs::path& path) { return QString::fromStdString(path.string()); }

// What a real double-click delivers: a click, then the double-click event.
void DoubleClick(QListWidget* list, const QPoint& at) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList Items(QListWidget* list) {
    QStringList items;
    // A null list gives an empty result instead of a crash, so a check for emptiness passes for a
    // null list as well as for one without entries.
    for (int row = 0; list && row < list->count(); ++row) items.append(list->item(row)->text());
    return items;
}

// Drawings to run over, in a folder of their own, and a folder to write into.
class RunTest : public ::testing::Test {
protected:
    // Runs before each test, so every one starts with empty in and out folders under its own
    // TemporaryFolder. The corpus is loaded without being demanded here: tests that copy drawings
    // call KESTRIN_REQUIRE_CORPUS themselves, and the refusal tests get by without it.
    void SetUp() override {
        corpus_ = kestrin::testing::LoadCorpus();
        fs::create_directories(in());
        fs::create_directories(out());
    }

    fs::path in() const { return folder_ / "in"; }
    fs::path out() const { return folder_ / "out"; }

    // The pointer leads into corpus_, so it holds only while that vector is unchanged. copy() and
    // the layer counts dereference it without a check, which means the name must be one the corpus
    // contains.
    const CorpusEntry* entry(const std::string& name) const {
        for (const CorpusEntry& e : corpus_) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }
    // Copies a corpus drawing, or the first `keep` of its bytes.
    QString copy(const std::string& name, const std::string& as, double keep = 1.0) const {
        const std::string bytes = ReadFileBytes(entry(name)->path);
        // The product is cut down to whole bytes: 1001 bytes with keep 0.6 gives 600.6 and so 600
        // bytes. With the default of 1.0 the file is copied whole.
        WriteFileBytes(in() / as, bytes.substr(0, static_cast<std::size_t>(bytes.size() * keep)));
        return Path(in() / as);
    }
    // The bytes need not form a drawing, which is how the tests get unreadable input. The path
    // comes back in the same spelling the entry list receives, so it can be compared with entries
    // and message texts directly.
    QString write(const std::string& as, const std::string& bytes) const {
        WriteFileBytes(in() / as, bytes);
        return Path(in() / as);
    }
    StartupState startup(const QStringList& names) const { return Startup(Path(out()), names); }

    std::vector<CorpusEntry> corpus_;
    TemporaryFolder folder_;
};

// The objects on one layer (group g, layer l) of a written drawing; -1 when it cannot be read.
std::int64_t ObjectsOnLayer(const fs::path& file, int g, int l) {
    jww::DrawingContext context;
    JwwData drawing;
    ResetDrawing(drawing);
    // A failed read gives -1 and not 0, so a check that a layer was emptied cannot pass on an
    // output that is missing or broken.
    if (!jww::ReadJwwFile(context, file.string(), drawing)) return -1;
    return CountObjectsByLayer(drawing.store.entities).byLayer[LayerIndex(g, l)];
}

// One refused run. withFiles chooses between two entries and an empty list, clicks holds the
// object names of the boxes to click in order, and message is the complete expected text. name
// becomes the test's suffix and also switches on the focus check for "NoFile".
struct RefusalCase {
    const char* name;
    bool withFiles;
    std::vector<const char*> clicks;
    const char* message;
    const char* nameText = "new_";  // the prefix typed in "Text13"
};

class RefusedRun : public RunTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedRun, ShowsItsMessageAndLeavesEverythingUntouched) {
    const RefusalCase& refusal = GetParam();
    QStringList names;
    // The contents are no drawings on purpose. A run that got as far as reading them would add
    // read errors, so a single warning also shows that the refusal came first.
    if (refusal.withFiles) names = {write("a.jww", "not read"), write("b.jww", "not read")};
    AppHarness app(startup(names));
    for (const char* name : refusal.clicks) app.click(name);
    app.find<QLineEdit>("Text13")->setText(QString::fromUtf8(refusal.nameText));
    auto* progress = app.find<QProgressBar>("ProgressBar1");
    // The 7 is a mark. A run that starts sets the bar's maximum to the number of files, here 2,
    // and moves its value, so finding 7 and 100 afterwards shows that the bar was never touched.
    progress->setValue(7);

    EXPECT_FALSE(app.run());
    ASSERT_EQ(app.prompter.prompts.size(), 1u);
    const Prompt& shown = app.prompter.prompts[0];
    EXPECT_EQ(shown.kind, Prompt::Kind::warn);
    EXPECT_EQ(shown.title, ToQString(messages::MainCaption()));
    EXPECT_EQ(shown.text, QString::fromUtf8(refusal.message));
    EXPECT_EQ(progress->value(), 7);
    EXPECT_EQ(progress->maximum(), 100);
    EXPECT_EQ(app.entries(), names);
    EXPECT_EQ(app.window.errorReport(), nullptr);
    EXPECT_TRUE(fs::is_empty(out()));
    // The name is a plain character pointer, so it is wrapped in a string_view to compare the
    // characters and not the addresses.
    if (std::string_view(refusal.name) == "NoFile") {
        EXPECT_EQ(app.window.focusWidget(), app.find("Command1"));
    }
}

// The vector copies only pointers. They lead to string literals, which live as long as the
// program, so the test parameter built from them stays valid.
std::vector<const char*> AllGroupBoxes() {
    static const char* names[] = {"CheckG0_0", "CheckG0_1", "CheckG0_2",  "CheckG0_3",  "CheckG0_4",  "CheckG0_5",
                                  "CheckG0_6", "CheckG0_7", "CheckG0_8",  "CheckG0_9",  "CheckG0_10", "CheckG0_11",
                                  "CheckG0_12", "CheckG0_13", "CheckG0_14", "CheckG0_15"};
    return {std::begin(names), std::end(names)};
}

// The cases also pin the order of the checks. "NoFile" has no layer marked either, yet expects the
// message about files. "FiveOptions" and "PrefixWithAFolder" click CheckL0_0 first, because
// otherwise the missing layer would be what is refused.
INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedRun,
    ::testing::Values(RefusalCase{"NoFile", false, {}, "ファイルが選択されていません。"},
                      RefusalCase{"NoLayer", true, {}, "レイヤが選択されていません。"},
                      RefusalCase{"AllLayers", true, AllGroupBoxes(), "全てのレイヤが選択されています。"},
                      RefusalCase{"FiveOptions",
                                  true,
                                  {"CheckL0_0", "Check5_0", "Check5_1", "Check5_2", "Check5_3", "Check5_4"},
                                  "Optionの指定が不正です。"},
                      // The prefix would lead the new names into a folder: a setting that cannot
                      // work, refused before any file is read.
                      RefusalCase{"PrefixWithAFolder", true, {"CheckL0_0"},
                                  "別名保存で前付・後付する文字にフォルダの区切り（\\ や /）は使えません。\nmissing/",
                                  "missing/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTest, UnreadableFilesAreReportedInListOrderAndTheOthersWritten) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const QString good1 = copy("jwcad/Test2.jww", "a_ok.jww");
    const QString notJww = write("broken.jww", "not a drawing at all");
    const QString cut = copy("jwcad/Test1.jww", "cut.jww", 0.6);  // ends inside its objects
    const QString good2 = copy("jwcad/Test6.jww", "z_ok.jww");
    // The names go in unsorted, and the expectations below rely on the list sorting them: a_ok.jww
    // is row 0, broken.jww row 1, cut.jww row 2 and z_ok.jww row 3.
    AppHarness app(startup({good2, cut, good1, notJww}));
    app.click("CheckL0_2");
    app.click("CheckL2_0");

    auto* list = app.find<QListWidget>("List1");
    auto* progress = app.find<QProgressBar>("ProgressBar1");
    struct Seen {
        int progress;
        int row;
    };
    std::vector<Seen> behindTheBox;
    // The callback runs inside app.run(), while a box is up, and captures local variables by
    // reference. They have to stay alive until the run has returned.
    app.prompter.whilePrompting = [&](const Prompt& prompt) {
        if (prompt.kind != Prompt::Kind::inform) return;
        behindTheBox.push_back({progress->value(), list->currentRow()});
        // Meanwhile the user can change nothing, start nothing and close nothing.
        QTest::mouseClick(app.find("Command4"), Qt::LeftButton);
        // The effect of these clicks is checked after the run: group 7 is still unmarked, the list
        // still has four entries, and only the two expected boxes were shown.
        QTest::mouseClick(app.find("CheckG0_7"), Qt::LeftButton);
        QTest::mouseClick(app.find("Command6"), Qt::LeftButton);
        EXPECT_FALSE(app.window.close());
    };
    ASSERT_TRUE(app.run());

    ASSERT_EQ(app.prompter.prompts.size(), 2u) << "one box per unreadable file, and no completion question";
    EXPECT_EQ(app.prompter.prompts[0].title, QStringLiteral("JwwDataRead"));
    EXPECT_EQ(app.prompter.prompts[0].text, QStringLiteral(u"Ｊｗｗ形式のファイルではありません\n\nファイル：") + notJww);
    EXPECT_EQ(app.prompter.prompts[1].title, ToQString(messages::ApplicationTitle()))
        << "an object-section message names no caption";
    // The text goes on with a position that depends on where the 60 percent cut falls in the
    // corpus drawing, so only the part before it is compared.
    EXPECT_TRUE(app.prompter.prompts[1].text.startsWith(QStringLiteral(u"データに不具合があります。\n\nファイル：") + cut +
                                                         QStringLiteral(u"\n場所：オブジェクトデータ（先頭から ")))
        << app.prompter.prompts[1].text.toStdString();
    ASSERT_EQ(behindTheBox.size(), 2u);
    // The bar counts a file before its box appears, so it stands one above the row: broken.jww in
    // row 1 is the second of four and gives 2, cut.jww in row 2 gives 3.
    EXPECT_EQ(behindTheBox[0].progress, 2);
    EXPECT_EQ(behindTheBox[0].row, 1);
    EXPECT_EQ(behindTheBox[1].progress, 3);
    EXPECT_EQ(behindTheBox[1].row, 2);

    EXPECT_EQ(progress->maximum(), 4);
    // Unreadable files count as handled too, so the bar reaches its maximum although only two of
    // the four drawings were written.
    EXPECT_EQ(progress->value(), 4);
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(app.entries().size(), 4);
    EXPECT_FALSE(app.window.selectionBoxes().group[7]);
    EXPECT_EQ(app.ended, 0);

    ErrorReportWindow* report = app.window.errorReport();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_FALSE(report->isModal());
    EXPECT_EQ(report->windowTitle(), ToQString(messages::MainCaption()));
    // The mask joins four flags, and the check fails if even one of them is set. The window must
    // offer no way to close, minimize or maximize it from its title bar.
    EXPECT_FALSE(report->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                          Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint));
    // Halving an odd width or height can move a centre by one pixel, so a difference of 1 across
    // and 1 down, 2 in all, still counts as centred.
    EXPECT_LE((report->geometry().center() - app.window.geometry().center()).manhattanLength(), 2);
    // The order is that of the list, not of the start-up names, where cut.jww came before
    // broken.jww.
    EXPECT_EQ(Items(app.findInReport<QListWidget>("List1")), (QStringList{notJww, cut}));
    // Each entry's tooltip is the reader's message its box showed.
    EXPECT_EQ(app.findInReport<QListWidget>("List1")->item(0)->toolTip(), app.prompter.prompts[0].text);
    EXPECT_EQ(app.findInReport<QListWidget>("List1")->item(1)->toolTip(), app.prompter.prompts[1].text);
    EXPECT_TRUE(Items(app.findInReport<QListWidget>("List2")).isEmpty());
    for (const auto& [name, caption] : kestrin::testing::ExpectedErrorReportCaptions()) {
        // Command1 is a button and the other captions are labels, so the lookup needs a different
        // widget type for it.
        const QString shown = name == "Command1" ? app.findInReport<QPushButton>("Command1")->text()
                                                 : app.findInReport<QLabel>(QString::fromStdString(name))->text();
        EXPECT_EQ(shown, QString::fromStdString(caption)) << name;
    }

    // The readable drawings are written without the objects of the marked layers: group 0
    // layer 2 in the first, group 2 layer 0 in the second.
    EXPECT_EQ(ObjectsOnLayer(out() / "new_a_ok.jww", 0, 2), 0);
    // Layer 5 of group 0 was not marked, so its count has to match the corpus. Without this
    // comparison an output that had lost all its objects could pass the zero check above.
    EXPECT_EQ(ObjectsOnLayer(out() / "new_a_ok.jww", 0, 5), entry("jwcad/Test2.jww")->objectsByLayer.at(LayerIndex(0, 5)));
    EXPECT_EQ(ObjectsOnLayer(out() / "new_z_ok.jww", 2, 0), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_z_ok.jww", 0, 5), entry("jwcad/Test6.jww")->objectsByLayer.at(LayerIndex(0, 5)));
    EXPECT_FALSE(fs::exists(out() / "new_broken.jww"));
    EXPECT_FALSE(fs::exists(out() / "new_cut.jww"));

    // What the run did stays on the progress bar, in full in its tooltip.
    EXPECT_TRUE(progress->isTextVisible());
    EXPECT_TRUE(progress->text().startsWith(QStringLiteral(u"書込 2　削除 "))) << progress->text().toStdString();
    EXPECT_LE(progress->fontMetrics().horizontalAdvance(progress->text()), progress->width());
    EXPECT_TRUE(progress->toolTip().contains(QStringLiteral(u"書き込んだファイル 2\n"))) << progress->toolTip().toStdString();
}

TEST_F(RunTest, AnUnwritableOutputIsListedUnderWriteErrors) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const QString drawing = copy("jwcad/Test2.jww", "a.jww");
    // A folder that already has the output's name makes the write fail whatever rights the tests
    // run with, which removing write permission would not do for root.
    fs::create_directory(out() / "new_a.jww");  // a folder where the output would go
    AppHarness app(startup({drawing}));
    app.click("CheckL0_2");
    ASSERT_TRUE(app.run());
    // Unlike a read error, a failed write shows no box of its own. It appears only in the report,
    // and it also keeps the completion question away.
    EXPECT_TRUE(app.prompter.prompts.empty());
    EXPECT_TRUE(Items(app.findInReport<QListWidget>("List1")).isEmpty());
    EXPECT_EQ(Items(app.findInReport<QListWidget>("List2")), QStringList{Path(out() / "new_a.jww")});
    // The tooltip: the system's words, then the input the output was made from.
    const QString reason = app.findInReport<QListWidget>("List2")->item(0)->toolTip();
    EXPECT_TRUE(reason.endsWith(QStringLiteral(u"\n元のファイル：") + drawing)) << reason.toStdString();
    // The fixed part, a line break and seven characters, is 8 long. Anything beyond that plus the
    // path must be the system's reason, so this proves that the reason is not empty.
    EXPECT_GT(reason.size(), drawing.size() + 8);
}

// "別名保存" keeps the originals: with the prefix cleared and the output folder at the drawings'
// own folder, the run is refused before any file is touched, naming the first such entry.
TEST_F(RunTest, ANewNameThatIsTheInputItselfRefusesTheRun) {
    const QStringList names = {write("b.jww", "drawing b"), write("a.jww", "drawing a")};
    // The output folder is the input folder here, not out(). Once the prefix is cleared below, the
    // new name of a.jww is a.jww itself.
    AppHarness app(Startup(Path(in()), names));
    app.click("CheckL0_2");
    app.find<QLineEdit>("Text13")->setText("");
    const auto before = kestrin::testing::Snapshot(in());

    EXPECT_FALSE(app.run());
    ASSERT_EQ(app.prompter.prompts.size(), 1u);
    const Prompt& shown = app.prompter.prompts[0];
    EXPECT_EQ(shown.kind, Prompt::Kind::warn);
    EXPECT_EQ(shown.title, ToQString(messages::MainCaption()));
    // b.jww was passed first and collides as well, but the message has to name a.jww, which comes
    // first in the sorted list.
    EXPECT_TRUE(shown.text.contains(Path(in() / "a.jww"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral(u"上書保存")));
    EXPECT_EQ(kestrin::testing::Snapshot(in()), before);
    EXPECT_EQ(app.window.errorReport(), nullptr);
}

struct AnswerCase {
    bool yes;
    int progressAfter;
    int ended;
};

class CompletionQuestion : public RunTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(CompletionQuestion, YesResetsTheProgressBarAndNoEndsTheProgram) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const QStringList names = {copy("jwcad/Test2.jww", "a.jww"), copy("jwcad/Test3.jww", "b.jww")};
    AppHarness app(startup(names));
    app.click("CheckL0_2");
    // The question is asked inside run(), so the answer has to be in place before the call.
    app.prompter.answer = GetParam().yes;
    ASSERT_TRUE(app.run());

    ASSERT_EQ(app.prompter.prompts.size(), 1u);
    EXPECT_EQ(app.prompter.prompts[0].kind, Prompt::Kind::ask);
    EXPECT_EQ(app.prompter.prompts[0].title, ToQString(messages::MainCaption()));
    EXPECT_EQ(app.prompter.prompts[0].text, QStringLiteral(u"正常に処理できました。もう一度実行しますか？。"));
    EXPECT_EQ(app.find<QProgressBar>("ProgressBar1")->value(), GetParam().progressAfter);
    EXPECT_EQ(app.ended, GetParam().ended);
    EXPECT_EQ(app.entries(), names);
    EXPECT_EQ(app.find<QListWidget>("List1")->currentRow(), 1) << "the last entry stays selected";
    EXPECT_TRUE(fs::exists(out() / "new_a.jww"));
    EXPECT_TRUE(fs::exists(out() / "new_b.jww"));
    EXPECT_EQ(app.window.errorReport(), nullptr);
}

// Two drawings leave the bar at 2. Yes sets it back to 0 and the program goes on, so ended stays
// 0; No leaves the bar at 2 and ended becomes 1.
INSTANTIATE_TEST_SUITE_P(Answers, CompletionQuestion,
                         ::testing::Values(AnswerCase{true, 0, 0}, AnswerCase{false, 2, 1}),
                         [](const auto& info) { return std::string(info.param.yes ? "Yes" : "No"); });

TEST_F(RunTest, AnOpenErrorReportCollectsLaterRunsUntilItIsClosed) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const QString good = copy("jwcad/Test2.jww", "a.jww");
    const QString bad = write("b.jww", "not a drawing");
    AppHarness app(startup({good, bad}));
    app.click("CheckL0_2");
    ASSERT_TRUE(app.run());
    ASSERT_TRUE(app.run());  // the window is still open: the second run appends to it
    EXPECT_EQ(Items(app.findInReport<QListWidget>("List1")), (QStringList{bad, bad}));

    // Without a failure of its own, a run still ends with the open window, not the question.
    app.find<QListWidget>("List1")->setCurrentRow(1);
    // Command5 takes the selected entry off the list. Row 1 is the unreadable b.jww, so the third
    // run has only the good drawing and cannot fail by itself.
    app.click("Command5");
    EXPECT_EQ(app.entries(), QStringList{good});
    ASSERT_TRUE(app.run());
    EXPECT_EQ(Items(app.findInReport<QListWidget>("List1")), (QStringList{bad, bad}));
    for (const Prompt& prompt : app.prompter.prompts) EXPECT_NE(prompt.kind, Prompt::Kind::ask);

    auto* progress = app.find<QProgressBar>("ProgressBar1");
    EXPECT_EQ(progress->value(), 1);
    app.findInReport<QPushButton>("Command1")->click();  // 閉じる
    // Closing the report resets the bar just as a Yes to the completion question does.
    EXPECT_EQ(progress->value(), 0);
    // The window may outlive the click that closes it, so the test waits until the main window no
    // longer has it as a child.
    EXPECT_TRUE(WaitUntil([&] { return app.window.findChild<ErrorReportWindow*>() == nullptr; }));
    EXPECT_EQ(app.window.errorReport(), nullptr);

    ASSERT_TRUE(app.run());
    EXPECT_EQ(app.prompter.prompts.back().kind, Prompt::Kind::ask) << "the lists were discarded";
}

TEST(ErrorReport, DoubleClickOpensExactlyTheListedFile) {
    AppHarness app;
    // Errors can be added without a run, and the files need not exist because the harness only
    // records what would be opened. The blank in the name checks that the path is passed on whole.
    app.window.addReadError({"/drawings/plan 1.jww", {}});
    app.window.addWriteError({"/out/new_plan 1.jww", {}});
    ASSERT_TRUE(app.window.showErrorReport());
    // Item rectangles are reliable only once the window has been shown and laid out, and the
    // clicks below are aimed by them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.window.errorReport()));
    auto* list2 = app.findInReport<QListWidget>("List2");
    const QPoint item = list2->visualItemRect(list2->item(0)).center();
    DoubleClick(list2, item);
    EXPECT_EQ(app.prompter.opened, QStringList{"/out/new_plan 1.jww"});
    EXPECT_TRUE(app.prompter.prompts.empty());

    // Below the entries there is nothing to open.
    auto* list1 = app.findInReport<QListWidget>("List1");
    // The list has one entry at its top, so a point five pixels above the viewport's lower edge
    // hits no item.
    DoubleClick(list1, QPoint(5, list1->viewport()->height() - 5));
    EXPECT_EQ(app.prompter.opened.size(), 1);

    // A request that cannot even be made tells why.
    app.prompter.openError = "no desktop to ask";
    DoubleClick(list1, list1->visualItemRect(list1->item(0)).center());
    EXPECT_EQ(app.prompter.opened.last(), "/drawings/plan 1.jww");
    ASSERT_EQ(app.prompter.prompts.size(), 1u);
    EXPECT_EQ(app.prompter.prompts[0].kind, Prompt::Kind::warn);
    EXPECT_EQ(app.prompter.prompts[0].text, "no desktop to ask");
}

TEST(ErrorReport, OnlyItsButtonClosesItAndItGoesWithTheMainWindow) {
    // A QPointer turns null when its object is destroyed. It is declared outside the block so that
    // it can still be asked after the harness and its main window are gone.
    QPointer<ErrorReportWindow> report;
    {
        AppHarness app;
        app.window.addReadError({"/a.jww", {}});
        ASSERT_TRUE(app.window.showErrorReport());
        report = app.window.errorReport();
        EXPECT_FALSE(report->close());
        EXPECT_TRUE(report->isVisible());
    }
    EXPECT_TRUE(report.isNull());
}

}  // namespace
}  // namespace kestrin::app::testing
