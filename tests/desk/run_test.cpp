// The run through the window core with no window: refusals, the reader's message boxes in list
// order while the run goes on behind them, the error report with its reasons, the completion
// question, and nothing accepted while a run works.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <thread>
#include <utility>

#include "batch/meeting_entries.h"
#include "desk/main_window_controller.h"
#include "messages/name_patterns.h"
#include "messages/preview_texts.h"
#include "messages/run_refusals.h"
#include "messages/window_texts.h"
#include "jww/jww_file.h"
#include "model/drawing_statistics.h"
#include "model/store_operations.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"
#include "tests/support/folder_state.h"

namespace kestrin::desk::testing {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::CorpusEntry;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

std::string Utf8(const fs::path& path) { return platform::PathToUtf8(path); }

// "c100.jww" and the like: names that sort in the order of their numbers.
std::string Numbered(std::string prefix, int number) {
    prefix += std::to_string(number);
    prefix += ".jww";
    return prefix;
}

// The objects on one layer (group g, layer l) of a written drawing; -1 when it cannot be read.
std::int64_t ObjectsOnLayer(const fs::path& file, int g, int l) {
    jww::DrawingContext context;
    JwwData drawing;
    ResetDrawing(drawing);
    if (!jww::ReadJwwFile(context, Utf8(file), drawing)) return -1;
    return CountObjectsByLayer(drawing.store.entities).byLayer[LayerIndex(g, l)];
}

// A controller over the fakes, drawings to run over in a folder of their own and a folder to
// write into.
class CoreRun : public ::testing::Test {
protected:
    void SetUp() override {
        corpus_ = kestrin::testing::LoadCorpus();
        fs::create_directories(in());
        fs::create_directories(out());
        view.settings.folder = Utf8(out());
        make(0);
    }

    void make(unsigned jobs) {
        controller.reset();
        controller = std::make_unique<MainWindowController>(
            view, prompter, dispatcher,
            MainWindowController::Callbacks{[this] { ++ended; }, [this] { ++finished; }}, jobs);
        // The new controller lists what the window shows.
        controller->load(StartupState{{}, std::exchange(view.entries, {})});
    }

    fs::path in() const { return folder_ / "in"; }
    fs::path out() const { return folder_ / "out"; }

    const CorpusEntry* entry(const std::string& name) const {
        for (const CorpusEntry& e : corpus_) {
            if (e.name == name) return &e;
        }
        return nullptr;
    }
    // Copies a corpus drawing, or the first `keep` of its bytes.
    std::string copy(const std::string& name, const std::string& as, double keep = 1.0) const {
        const std::string bytes = ReadFileBytes(entry(name)->path);
        WriteFileBytes(in() / as, bytes.substr(0, static_cast<std::size_t>(static_cast<double>(bytes.size()) * keep)));
        return Utf8(in() / as);
    }
    std::string write(const std::string& as, const std::string& bytes) const {
        WriteFileBytes(in() / as, bytes);
        return Utf8(in() / as);
    }

    // "実　行", then the window's thread takes the reports until the run has ended. False when
    // the run was refused, at once or by the run's thread.
    bool run() {
        const int before = finished;
        controller->run();
        if (!controller->running()) return finished > before;
        EXPECT_TRUE(dispatcher.runUntil([&] { return !controller->running(); })) << "the run did not end";
        return finished > before;
    }

    FakeView view;
    FakePrompter prompter;
    FakeDispatcher dispatcher;
    int ended = 0;
    int finished = 0;
    std::unique_ptr<MainWindowController> controller;
    std::vector<CorpusEntry> corpus_;
    TemporaryFolder folder_;
};

struct RefusalCase {
    const char* name;
    bool withFiles;
    std::vector<std::pair<int, int>> layers;  // group, layer; a group of 16 marks all 256
    std::vector<int> options;
    const char* message;
    const char* nameText = "new_";  // the prefix
};

class RefusedRun : public CoreRun, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusedRun, ShowsItsMessageAndTouchesNothing) {
    const RefusalCase& refusal = GetParam();
    if (refusal.withFiles) controller->load(StartupState{{}, {write("a.jww", "not read"), write("b.jww", "not read")}});
    for (auto [g, l] : refusal.layers) {
        if (g == 16) {
            for (auto& row : view.boxes.layer) row.fill(true);
        } else {
            view.boxes.layer[g][l] = true;
        }
    }
    for (int option : refusal.options) view.boxes.option[option] = true;
    view.settings.text = refusal.nameText;
    const std::vector<std::string> entries = view.entries;
    view.progressValue = 7;

    EXPECT_FALSE(run());
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
    EXPECT_EQ(prompter.prompts[0].title, messages::MainCaption());
    EXPECT_EQ(prompter.prompts[0].text, refusal.message);
    EXPECT_EQ(view.progressValue, 7);
    EXPECT_EQ(view.progressMaximum, 100);
    EXPECT_FALSE(view.isRunning);
    EXPECT_EQ(view.entries, entries);
    EXPECT_FALSE(view.reportShown);
    EXPECT_EQ(dispatcher.posts(), 0u);
    EXPECT_TRUE(fs::is_empty(out()));
    EXPECT_EQ(view.fileButtonFocused, std::string_view(refusal.name) == "NoFile" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, RefusedRun,
                         ::testing::Values(
                             RefusalCase{"NoFile", false, {{0, 2}}, {}, "ファイルが選択されていません。"},
                             RefusalCase{"NoLayer", true, {}, {}, "レイヤが選択されていません。"},
                             RefusalCase{"AllLayers", true, {{16, 0}}, {}, "全てのレイヤが選択されています。"},
                             RefusalCase{"FiveOptions", true, {{0, 0}}, {0, 1, 2, 3, 4}, "Optionの指定が不正です。"},
                             // A prefix that would lead the new names into another folder.
                             RefusalCase{"PrefixWithAFolder", true, {{0, 0}}, {},
                                         "別名保存で前付・後付する文字にフォルダの区切り（\\ や /）は使えません。\nsub/",
                                         "sub/"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A folder typed into the path field and not taken with Enter is the run's folder; one that does
// not exist refuses the run before any file is touched, and the field shows the output folder again.
TEST_F(CoreRun, TheRunWritesIntoTheFolderThePathFieldShows) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    controller->load(StartupState{{}, {copy("jwcad/Test2.jww", "a.jww")}});
    view.boxes.layer[0][2] = true;
    fs::create_directory(folder_ / "typed");

    view.typedFolder = "  " + Utf8(folder_ / "missing") + " ";
    EXPECT_FALSE(run());
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
    EXPECT_EQ(prompter.prompts[0].title, messages::MainCaption());
    EXPECT_EQ(prompter.prompts[0].text, messages::FolderNotFoundNote(Utf8(folder_ / "missing")));
    EXPECT_FALSE(view.typedFolder.has_value());
    EXPECT_EQ(view.settings.folder, Utf8(out()));
    EXPECT_FALSE(fs::exists(out() / "new_a.jww"));

    view.typedFolder = "../typed";  // relative to the output folder
    ASSERT_TRUE(run());
    EXPECT_TRUE(fs::exists(folder_ / "typed" / "new_a.jww"));
    EXPECT_FALSE(fs::exists(out() / "new_a.jww"));
    EXPECT_EQ(fs::path(view.settings.folder), folder_ / "typed");
}

// "別名保存" keeps the originals: with the prefix cleared and the output folder at the drawings'
// own folder, the run is refused before any file is touched, naming the first such entry. The run's
// thread finds that out; meanwhile input is refused as during a run, names handed over wait, and
// the progress bar stays as it was.
TEST_F(CoreRun, ANewNameThatIsTheInputItselfRefusesTheRun) {
    controller->load(StartupState{{}, {write("b.jww", "drawing b"), write("a.jww", "drawing a")}});
    view.boxes.layer[0][2] = true;
    view.settings.text.clear();
    view.settings.folder = Utf8(in());
    view.progressValue = 7;
    const std::string handedOver = write("c.jww", "drawing c");
    const auto before = kestrin::testing::Snapshot(in());

    controller->run();
    EXPECT_TRUE(controller->running());
    EXPECT_TRUE(view.isRunning);
    controller->clearAllEntries();
    controller->takeHandedOverNames({handedOver});
    EXPECT_EQ(view.entries.size(), 2u) << "the list changed while the run was checked";
    ASSERT_TRUE(dispatcher.runUntil([&] { return !controller->running(); }));

    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
    EXPECT_EQ(prompter.prompts[0].title, messages::MainCaption());
    EXPECT_EQ(prompter.prompts[0].text, messages::WrittenOverItselfMessage(Utf8(in() / "a.jww")));
    EXPECT_EQ(kestrin::testing::Snapshot(in()), before);
    EXPECT_FALSE(view.isRunning);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(view.progressValue, 7);
    EXPECT_EQ(view.progressMaximum, 100);
    EXPECT_EQ(view.entries.size(), 3u) << "the handed-over name is listed once the check has refused the run";
    EXPECT_FALSE(view.reportShown);
}

// Two entries that would meet at one file refuse the run before any file is touched, naming both
// in an exclamation box: (a) 上書保存 into the first entry's folder, (b) new names of two drawings
// of one name into one folder, (c) a new name that is the other entry's drawing.
TEST_F(CoreRun, EntriesMeetingAtOneFileRefuseTheRunNamingBoth) {
    fs::create_directories(in() / "A");
    fs::create_directories(in() / "B");
    const std::string a = write("A/plan.jww", "drawing A");
    const std::string b = write("B/plan.jww", "drawing B");
    const std::string newA = write("A/new_plan.jww", "drawing new_plan");
    using Kind = batch::MeetingEntries::Kind;
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        batch::SaveSettings save;
        Kind kind;
        std::string writer, other;  // the entry written to the meeting's output, and the other
    };
    const Case cases[] = {
        {"(a)", {a, b}, batch::SaveSettings{false, true, "", Utf8(in() / "A")}, Kind::sameOutput, a, b},
        {"(b)", {a, b}, batch::SaveSettings{true, true, "new_", Utf8(out())}, Kind::sameOutput, a, b},
        {"(c)", {a, newA}, batch::SaveSettings{true, true, "new_", Utf8(in() / "A")}, Kind::outputIsInput, a, newA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.prompts.clear();
        controller->clearAllEntries();
        controller->load(StartupState{{}, c.entries});
        view.boxes.layer[0][2] = true;
        view.settings = c.save;
        const auto before = kestrin::testing::Snapshot(in());
        EXPECT_FALSE(run());
        ASSERT_EQ(prompter.prompts.size(), 1u);
        EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
        EXPECT_EQ(prompter.prompts[0].title, messages::MainCaption());
        const batch::MeetingEntries meeting{c.kind, 0, 1, batch::OutputPath(c.writer, c.save)};
        EXPECT_EQ(prompter.prompts[0].text, messages::EntriesMeetMessage(meeting, c.writer, c.other));
        EXPECT_TRUE(kestrin::testing::Snapshot(in()) == before);
        EXPECT_TRUE(fs::is_empty(out()));
        EXPECT_FALSE(view.isRunning);
        EXPECT_FALSE(view.reportShown);
    }
    EXPECT_EQ(finished, 0);
}

// A listed drawing that has gone from its folder is reported as not found, not as a file of
// another kind; the run goes on with the others.
TEST_F(CoreRun, AListedFileThatDoesNotExistIsReportedAsNotFound) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const std::string gone = Utf8(in() / "gone.jww");
    controller->load(StartupState{{}, {gone, copy("jwcad/Test2.jww", "kept.jww")}});
    view.boxes.layer[0][2] = true;
    ASSERT_TRUE(run());
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::inform);
    EXPECT_EQ(prompter.prompts[0].title, "JwwDataRead");
    EXPECT_EQ(prompter.prompts[0].text, "ファイルが見つかりません\n\nファイル：" + gone);
    ASSERT_EQ(view.readErrors.size(), 1u);
    EXPECT_EQ(view.readErrors[0].path, gone);
    EXPECT_EQ(view.readErrors[0].reason, prompter.prompts[0].text);
    EXPECT_FALSE(fs::exists(in() / "gone.jww"));
    EXPECT_EQ(ObjectsOnLayer(out() / "new_kept.jww", 0, 2), 0);
}

TEST_F(CoreRun, UnreadableFilesAreReportedInListOrderAndTheOthersWritten) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const std::string good1 = copy("jwcad/Test2.jww", "a_ok.jww");
    const std::string notJww = write("broken.jww", "not a drawing at all");
    const std::string cut = copy("jwcad/Test1.jww", "cut.jww", 0.6);  // ends inside its objects
    const std::string good2 = copy("jwcad/Test6.jww", "z_ok.jww");
    controller->load(StartupState{{}, {good2, cut, good1, notJww}});
    view.boxes.layer[0][2] = true;
    view.boxes.layer[2][0] = true;

    struct Seen {
        int progress;
        std::size_t row;
        std::size_t promptsAfterTheWindowRan;
    };
    std::vector<Seen> behindTheBox;
    prompter.chosenFiles = {Utf8(in() / "more.jww")};
    prompter.whilePrompting = [&](const Prompt& prompt) {
        if (prompt.kind != Prompt::Kind::inform) return;
        // The window's thread goes on handling events while the box is open.
        dispatcher.runPosted();
        behindTheBox.push_back({view.progressValue, view.selected.value_or(99), prompter.prompts.size()});
        EXPECT_TRUE(view.summary.empty()) << "an earlier run's counts stay while this one works";
        // Meanwhile the user can change nothing, start nothing and close nothing.
        controller->clearAllEntries();
        controller->clearSelectedEntry();
        controller->chooseFiles();
        controller->addDroppedFiles({good1});
        controller->useFolderOfFirstEntry();
        controller->closeErrorReport();
        controller->openListedFile(good1);
        controller->run();
        controller->endProgram();
    };
    ASSERT_TRUE(run());

    ASSERT_EQ(prompter.prompts.size(), 2u) << "one box per unreadable file, and no completion question";
    EXPECT_EQ(prompter.prompts[0].title, "JwwDataRead");
    // The reader's message, then which file and where in it.
    EXPECT_EQ(prompter.prompts[0].text, "Ｊｗｗ形式のファイルではありません\n\nファイル：" + notJww);
    EXPECT_EQ(prompter.prompts[1].title, messages::ApplicationTitle()) << "an object-section message names no caption";
    EXPECT_EQ(prompter.prompts[1].text.rfind("データに不具合があります。\n\nファイル：" + cut + "\n場所：オブジェクトデータ（先頭から ", 0),
              0u)
        << prompter.prompts[1].text;
    ASSERT_EQ(behindTheBox.size(), 2u);
    EXPECT_EQ(behindTheBox[0].progress, 2) << "behind its box, the progress stays at the unreadable file";
    EXPECT_EQ(behindTheBox[0].row, 1u);
    EXPECT_EQ(behindTheBox[0].promptsAfterTheWindowRan, 1u) << "the next box waits until this one is answered";
    EXPECT_EQ(behindTheBox[1].progress, 3);
    EXPECT_EQ(behindTheBox[1].row, 2u);
    EXPECT_TRUE(prompter.dialogTitle.empty());
    EXPECT_TRUE(prompter.opened.empty());

    EXPECT_EQ(view.progressMaximum, 4);
    EXPECT_EQ(view.progressValue, 4);
    EXPECT_EQ(view.selected, 3u);
    EXPECT_EQ(view.entries.size(), 4u);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(view.isRunning);
    EXPECT_TRUE(view.reportShown);
    EXPECT_EQ(view.readErrors, (std::vector<ReportedFile>{{notJww, prompter.prompts[0].text},
                                                          {cut, prompter.prompts[1].text}}));
    EXPECT_TRUE(view.writeErrors.empty());

    EXPECT_EQ(ObjectsOnLayer(out() / "new_a_ok.jww", 0, 2), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_a_ok.jww", 0, 5), entry("jwcad/Test2.jww")->objectsByLayer.at(LayerIndex(0, 5)));
    EXPECT_EQ(ObjectsOnLayer(out() / "new_z_ok.jww", 2, 0), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_z_ok.jww", 0, 5), entry("jwcad/Test6.jww")->objectsByLayer.at(LayerIndex(0, 5)));
    EXPECT_FALSE(fs::exists(out() / "new_broken.jww"));
    EXPECT_FALSE(fs::exists(out() / "new_cut.jww"));

    // The window shows what the run did.
    std::int64_t deleted = 0;
    for (const char* name : {"jwcad/Test2.jww", "jwcad/Test6.jww"}) {
        for (const int layer : {LayerIndex(0, 2), LayerIndex(2, 0)}) {
            const auto found = entry(name)->objectsByLayer.find(layer);
            if (found != entry(name)->objectsByLayer.end()) deleted += found->second;
        }
    }
    ASSERT_FALSE(view.summary.empty());
    EXPECT_EQ(view.summary.front().rfind("2 ファイル書込　" + messages::GroupedCount(deleted) + " オブジェクト削除　", 0), 0u)
        << view.summary.front();
    EXPECT_NE(view.summaryToolTip.find("読込みエラー 2"), std::string::npos) << view.summaryToolTip;
}

// Fifty damaged drawings need not mean fifty clicks: the first box offers to show no more for
// this run. Every drawing is still listed, and the next run asks again.
TEST_F(CoreRun, AReadFailureBoxCanBeSilencedForTheRestOfTheRun) {
    std::vector<std::string> broken;
    for (int i = 1; i <= 4; ++i) broken.push_back(write(Numbered("broken", i), "not a drawing"));
    controller->load(StartupState{{}, broken});
    view.boxes.layer[0][2] = true;
    prompter.stopAt = 2;
    ASSERT_TRUE(run());
    EXPECT_EQ(prompter.prompts.size(), 2u) << "the second box was ticked: no third or fourth";
    EXPECT_EQ(prompter.stopCaption, messages::StopShowingReadFailuresCaption());
    ASSERT_EQ(view.readErrors.size(), 4u) << "every drawing is still reported";
    EXPECT_EQ(view.readErrors[3].path, broken[3]);
    EXPECT_NE(view.readErrors[3].reason.find("ファイル：" + broken[3]), std::string::npos);
    EXPECT_TRUE(view.reportShown);

    prompter.prompts.clear();
    prompter.offersToStop = 0;
    prompter.stopAt = 0;
    ASSERT_TRUE(run());
    EXPECT_EQ(prompter.prompts.size(), 4u) << "the next run asks again";
}

// Only the user waits for a box: the run reads and writes the files after an unreadable one
// while its box is open, and the next box comes when this one has been answered.
TEST_F(CoreRun, TheRunGoesOnWhileAReadFailureWaitsForTheUser) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    make(2);
    std::vector<std::string> names = {write("a_broken.jww", "not a drawing"), write("n_broken.jww", "nor this")};
    for (int i = 0; i < 12; ++i) names.push_back(copy("jwcad/Test2.jww", Numbered("f", 10 + i)));
    controller->load(StartupState{{}, names});
    view.boxes.layer[0][2] = true;
    const auto allWritten = [&] {
        for (int i = 0; i < 12; ++i) {
            if (!fs::exists(out() / Numbered("new_f", 10 + i))) return false;
        }
        return true;
    };
    std::vector<bool> writtenBehindTheBox;
    prompter.whilePrompting = [&](const Prompt&) {
        // Not a timed check: the run either gets there while the box waits or never does.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!allWritten() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
        writtenBehindTheBox.push_back(allWritten());
        dispatcher.runPosted();
    };
    ASSERT_TRUE(run());
    EXPECT_EQ(writtenBehindTheBox, (std::vector<bool>{true, true}));
    ASSERT_EQ(view.readErrors.size(), 2u);
    EXPECT_EQ(view.readErrors[0].path, names[0]);
    EXPECT_EQ(view.readErrors[1].path, names[1]);
    EXPECT_EQ(view.progressValue, 14);
}

// With several files in work at once the error lists, and the boxes, keep the list's order.
TEST_F(CoreRun, ErrorListsKeepTheListOrderWithSeveralJobs) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    std::vector<std::string> expectedRead, expectedWrite;
    for (int i = 0; i < 30; ++i) {
        const std::string name = Numbered("e", 10 + i);
        if (i % 4 == 1) {
            expectedRead.push_back(write(name, "not a drawing"));
        } else {
            controller->load(StartupState{{}, {copy("jwcad/Test3.jww", name)}});
            if (i % 5 == 2) {
                fs::create_directory(out() / ("new_" + name));  // a folder where the output goes
                expectedWrite.push_back(Utf8(out() / ("new_" + name)));
            }
        }
    }
    controller->load(StartupState{{}, expectedRead});
    view.boxes.layer[0][0] = true;
    for (unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(jobs);
        make(jobs);
        view.discardErrorReport();
        prompter.prompts.clear();
        ASSERT_TRUE(run());
        std::vector<std::string> read, write, boxes;
        for (const ReportedFile& f : view.readErrors) read.push_back(f.path);
        for (const ReportedFile& f : view.writeErrors) write.push_back(f.path);
        EXPECT_EQ(read, expectedRead);
        EXPECT_EQ(write, expectedWrite);
        EXPECT_EQ(prompter.prompts.size(), expectedRead.size());
        for (std::size_t i = 0; i < view.readErrors.size() && i < prompter.prompts.size(); ++i) {
            EXPECT_EQ(prompter.prompts[i].text, view.readErrors[i].reason);
        }
    }
}

// The error report's tooltip of an unwritable output: the system's words and the input.
TEST_F(CoreRun, AnUnwritableOutputIsListedWithItsReason) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const std::string drawing = copy("jwcad/Test2.jww", "a.jww");
    controller->load(StartupState{{}, {drawing}});
    view.boxes.layer[0][2] = true;
    view.settings.folder = Utf8(out() / "missing");  // a folder that does not exist
    ASSERT_TRUE(run());
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_TRUE(view.readErrors.empty());
    ASSERT_EQ(view.writeErrors.size(), 1u);
    EXPECT_EQ(view.writeErrors[0].path, Utf8(out() / "missing" / "new_a.jww"));
    const std::string& reason = view.writeErrors[0].reason;
    const std::string from = "\n元のファイル：" + drawing;
    ASSERT_GT(reason.size(), from.size());
    EXPECT_EQ(reason.substr(reason.size() - from.size()), from) << reason;
    EXPECT_TRUE(view.reportShown);
}

// 上書保存 over a drawing marked read-only: the drawing stays as it is and the error report says
// why; the drawing beside it is replaced.
TEST_F(CoreRun, AReadOnlyDrawingIsListedAsReadOnlyAndKept) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const std::string kept = copy("jwcad/Test2.jww", "ro.jww");
    const std::string replaced = copy("jwcad/Test3.jww", "rw.jww");
    fs::permissions(in() / "ro.jww", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    controller->load(StartupState{{}, {kept, replaced}});
    view.boxes.layer[0][2] = true;
    view.settings.newName = false;
    view.settings.folder = Utf8(in());
    ASSERT_TRUE(run());
    ASSERT_EQ(view.writeErrors.size(), 1u);
    EXPECT_EQ(view.writeErrors[0].path, kept);
    EXPECT_EQ(view.writeErrors[0].reason, "読み取り専用\n元のファイル：" + kept);
    EXPECT_TRUE(view.reportShown);
    EXPECT_TRUE(ReadFileBytes(in() / "ro.jww") == ReadFileBytes(entry("jwcad/Test2.jww")->path));
    EXPECT_EQ(ObjectsOnLayer(in() / "rw.jww", 0, 2), 0);
}

struct AnswerCase {
    bool yes;
    int progressAfter;
    int ended;
};

class CompletionQuestion : public CoreRun, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(CompletionQuestion, YesResetsTheProgressBarAndNoEndsTheProgram) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    controller->load(StartupState{{}, {copy("jwcad/Test2.jww", "a.jww"), copy("jwcad/Test3.jww", "b.jww")}});
    const std::vector<std::string> entries = view.entries;
    view.boxes.layer[0][2] = true;
    prompter.answer = GetParam().yes;
    ASSERT_TRUE(run());

    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::ask);
    EXPECT_EQ(prompter.prompts[0].title, messages::MainCaption());
    EXPECT_EQ(prompter.prompts[0].text, "正常に処理できました。もう一度実行しますか？。");
    EXPECT_EQ(view.progressValue, GetParam().progressAfter);
    EXPECT_EQ(ended, GetParam().ended);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(view.entries, entries);
    EXPECT_EQ(view.selected, 1u) << "the last entry stays selected";
    EXPECT_TRUE(fs::exists(out() / "new_a.jww"));
    EXPECT_TRUE(fs::exists(out() / "new_b.jww"));
    EXPECT_FALSE(view.reportShown);
}

INSTANTIATE_TEST_SUITE_P(Answers, CompletionQuestion, ::testing::Values(AnswerCase{true, 0, 0}, AnswerCase{false, 2, 1}),
                         [](const auto& info) { return std::string(info.param.yes ? "Yes" : "No"); });

TEST_F(CoreRun, AnOpenErrorReportCollectsLaterRunsUntilItIsClosed) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    const std::string good = copy("jwcad/Test2.jww", "a.jww");
    const std::string bad = write("b.jww", "not a drawing");
    controller->load(StartupState{{}, {good, bad}});
    view.boxes.layer[0][2] = true;
    ASSERT_TRUE(run());
    ASSERT_TRUE(run());  // the window is still open: the second run appends to it
    ASSERT_EQ(view.readErrors.size(), 2u);
    EXPECT_EQ(view.readErrors[1].path, bad);

    // Without a failure of its own, a run still ends with the open window, not the question.
    controller->targetHighlightMoved(1);
    controller->clearSelectedEntry();
    EXPECT_EQ(view.entries, std::vector<std::string>{good});
    ASSERT_TRUE(run());
    EXPECT_EQ(view.readErrors.size(), 2u);
    for (const Prompt& prompt : prompter.prompts) EXPECT_NE(prompt.kind, Prompt::Kind::ask);
    EXPECT_EQ(view.progressValue, 1);

    controller->closeErrorReport();  // 閉じる
    EXPECT_EQ(view.progressValue, 0);
    EXPECT_FALSE(view.reportShown);
    ASSERT_TRUE(run());
    EXPECT_EQ(prompter.prompts.back().kind, Prompt::Kind::ask) << "the lists were discarded";
}

// The run never waits for the window: what it reports while the window is busy reaches the
// window in one delivery, the progress as its latest value; meanwhile nothing is accepted.
TEST_F(CoreRun, ReportsWaitingForTheWindowArriveTogether) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    make(3);
    constexpr int kCount = 40;
    for (int i = 0; i < kCount; ++i) controller->load(StartupState{{}, {copy("jwcad/Test2.jww", Numbered("c", 100 + i))}});
    const std::vector<std::string> entries = view.entries;
    view.boxes.layer[0][2] = true;
    controller->run();
    ASSERT_TRUE(controller->running());

    controller->clearAllEntries();
    controller->run();
    controller->endProgram();
    controller->chooseFiles();
    EXPECT_EQ(view.entries, entries);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(prompter.dialogTitle.empty());

    // The window is busy until every output is there.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // An output is in place a moment before the run reports it: wait for the delivery too.
    while (std::chrono::steady_clock::now() < end &&
           (!fs::exists(out() / Numbered("new_c", 100 + kCount - 1)) || dispatcher.posts() == 0)) {
        std::this_thread::yield();
    }
    EXPECT_EQ(dispatcher.posts(), 1u) << "one delivery is on its way and takes everything";
    ASSERT_TRUE(dispatcher.runUntil([&] { return finished == 1; }));
    ASSERT_FALSE(view.progressShown.empty());
    EXPECT_TRUE(std::is_sorted(view.progressShown.begin(), view.progressShown.end()));
    EXPECT_EQ(std::adjacent_find(view.progressShown.begin(), view.progressShown.end()), view.progressShown.end());
    EXPECT_EQ(view.progressShown.back(), kCount);
    EXPECT_EQ(view.selected, static_cast<std::size_t>(kCount - 1));
    EXPECT_EQ(prompter.prompts.size(), 1u);  // the completion question
}

// Names checked in "名前で指定" select, in each drawing, the layers that carry them there, beside
// the boxes checked by hand: "寸法" is 0-5 in one drawing and 0-7 ("　寸法") in the other. With
// a name the run needs no box; the patterns a preset brought travel with the run.
TEST_F(CoreRun, CheckedNamesDeleteWhatTheirLayersHoldInEachDrawing) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    controller->load(StartupState{{}, {copy("jwcad/サンプル.jww", "sample.jww"),
                                       copy("jwcad/Ａマンション平面例.jww", "plan.jww")}});
    controller->setNamePatterns(NameSelection{{NamePattern("寸法")}, {}});
    ASSERT_TRUE(run());
    EXPECT_EQ(prompter.prompts.size(), 1u);  // the completion question, no refusal and no warning
    EXPECT_EQ(ObjectsOnLayer(out() / "new_sample.jww", 0, 5), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_sample.jww", 0, 8), 154);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_plan.jww", 0, 7), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_plan.jww", 0, 5), 140);

    view.boxes.layer[0][8] = true;  // positions and names add up
    ASSERT_TRUE(run());
    EXPECT_EQ(ObjectsOnLayer(out() / "new_sample.jww", 0, 5), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_sample.jww", 0, 8), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_plan.jww", 0, 8), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_plan.jww", 0, 4), 632);
    EXPECT_EQ(controller->nameSelection(), (NameSelection{{NamePattern("寸法")}, {}}));
}

// A name no drawing of the run has is told after the run, though every drawing was written: a
// misspelt name must not pass for a clean run.
TEST_F(CoreRun, ANameFoundInNoDrawingIsToldAfterTheRun) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    controller->load(StartupState{{}, {copy("jwcad/サンプル.jww", "sample.jww")}});
    const NameSelection names{{NamePattern("寸法"), NamePattern("TITLE?")}, {NamePattern("外構")}};
    controller->setNamePatterns(names);
    ASSERT_TRUE(run());
    ASSERT_EQ(prompter.prompts.size(), 2u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
    EXPECT_EQ(prompter.prompts[0].text,
              messages::UnmatchedPatternsWarning(names, {PatternRef{PatternKind::layer, 1}, PatternRef{PatternKind::group, 0}}));
    EXPECT_EQ(prompter.prompts[1].kind, Prompt::Kind::ask);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_sample.jww", 0, 5), 0);

    // Nothing checked and no box: the refusal of a run without layers.
    controller->setNamePatterns({});
    prompter.prompts.clear();
    EXPECT_FALSE(run());
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, "レイヤが選択されていません。");
}

// The view open: the list's names are read away from the window's thread, again as the list
// changes; a name checked there is what the run deletes by.
TEST_F(CoreRun, NamesOfTheListAreReadWhileTheViewIsOpenAndCheckedThere) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    int rowsChanged = 0;
    int checksChanged = 0;
    controller->listenToNames({[&] { ++rowsChanged; }, [&] { ++checksChanged; }});
    controller->load(StartupState{{}, {copy("jwcad/サンプル.jww", "sample.jww")}});
    EXPECT_TRUE(controller->nameChoice().rows().empty());  // nothing is read while the view is closed
    const auto counted = [&] { return controller->nameReading() == MainWindowController::NameReading::idle; };

    controller->openNameView();
    EXPECT_EQ(view.nameViewShown, 1);
    controller->watchNames(true);  // as the window does once it shows
    EXPECT_EQ(controller->nameReading(), MainWindowController::NameReading::names);
    ASSERT_TRUE(dispatcher.runUntil(counted));
    const auto dimensions = [&] {
        const std::vector<NameChoiceRow> rows = controller->nameChoice().rows("寸法");
        return rows.size() == 1 ? rows[0] : NameChoiceRow{};
    };
    EXPECT_EQ(dimensions().drawings, 1u);
    EXPECT_EQ(dimensions().objects, 62);

    controller->load(StartupState{{}, {copy("jwcad/Ａマンション平面例.jww", "plan.jww"), write("bad.jww", "no drawing")}});
    ASSERT_TRUE(dispatcher.runUntil(counted));
    EXPECT_EQ(dimensions().drawings, 2u);
    EXPECT_EQ(dimensions().objects, 62 + 36);
    EXPECT_EQ(controller->unreadableNameEntries(), 1u);
    EXPECT_GE(rowsChanged, 4);  // each list: its names, then their objects

    controller->checkName(dimensions().folded, true);
    EXPECT_EQ(checksChanged, 1);
    EXPECT_TRUE(dimensions().checked);
    controller->clearSelectedEntry();  // nothing highlighted: the list stays
    view.boxes.layer[0][0] = true;
    run();  // the unreadable entry ends the run with the error report
    EXPECT_EQ(ObjectsOnLayer(out() / "new_sample.jww", 0, 5), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_sample.jww", 0, 0), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_plan.jww", 0, 7), 0);
    EXPECT_EQ(ObjectsOnLayer(out() / "new_plan.jww", 0, 6), 47);
}

TEST_F(CoreRun, EndProgramEndsItWhenNoRunWorks) {
    controller->endProgram();
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace kestrin::desk::testing
