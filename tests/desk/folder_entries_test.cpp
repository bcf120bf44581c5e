// Folders given to the window core, by every way names reach the target list: walked off the
// window's thread for their drawings, counted on the progress bar, and run with each drawing's
// place in its tree kept: mirrored below the output folder under new names, replaced where it
// lies under the same name, refused when two trees would meet at one output.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "batch/meeting_entries.h"
#include "desk/main_window_controller.h"
#include "desk/window_menu.h"
#include "jww/jww_file.h"
#include "messages/folder_texts.h"
#include "messages/run_refusals.h"
#include "messages/window_texts.h"
#include "model/drawing_statistics.h"
#include "model/store_operations.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"
#include "tests/support/folder_state.h"

namespace kestrin::desk::testing {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::Snapshot;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

std::string Utf8(const fs::path& path) { return platform::PathToUtf8(path); }

// The objects on layer (0, 2) of a drawing; -1 when it cannot be read.
std::int64_t ObjectsOnLayer02(const fs::path& file) {
    jww::DrawingContext context;
    JwwData drawing;
    ResetDrawing(drawing);
    if (!jww::ReadJwwFile(context, Utf8(file), drawing)) return -1;
    return CountObjectsByLayer(drawing.store.entities).byLayer[LayerIndex(0, 2)];
}

// How names reach the list: each must give the same entries.
enum class Way { drop, commandLine, handover, folderDialog };

class CoreFolders : public ::testing::Test {
protected:
    void SetUp() override {
        corpus_ = kestrin::testing::LoadCorpus();
        fs::create_directories(out());
        view.settings.folder = Utf8(out());
    }

    fs::path in() const { return folder_ / "in"; }
    fs::path out() const { return folder_ / "out"; }

    // A copy of a corpus drawing with objects on layer (0, 2), at `relative` below in().
    std::string drawing(const std::string& relative) const {
        const fs::path file = (in() / platform::PathFromUtf8(relative)).make_preferred();
        fs::create_directories(file.parent_path());
        WriteFileBytes(file, ReadFileBytes(drawing_->path));
        return Utf8(file);
    }
    bool findDrawing() {
        for (const auto& entry : corpus_) {
            if (entry.name == "jwcad/Test2.jww") drawing_ = &entry;
        }
        return drawing_ != nullptr && ObjectsOnLayer02(drawing_->path) > 0;
    }

    // Gives `names` the way asked and lets the window's thread take the walk's answer.
    void give(Way way, const std::vector<std::string>& names) {
        switch (way) {
        case Way::drop: controller.addDroppedFiles(names); break;
        case Way::commandLine: controller.load(StartupState{out(), names}); break;
        case Way::handover: controller.takeHandedOverNames(names); break;
        case Way::folderDialog:
            for (const std::string& name : names) {
                prompter.chosenFolder = name;
                ASSERT_TRUE(MenuItemEnabled(controller, MenuRole::chooseFolder));
                ChooseMenuItem(controller, MenuRole::chooseFolder);
                EXPECT_EQ(prompter.folderDialogTitle, messages::FolderDialogTitle());
            }
            break;
        }
        EXPECT_TRUE(dispatcher.runUntil([&] { return !controller.searchingFolders(); })) << "the walk did not end";
    }

    // "実　行" with layer (0, 2) marked; false when the run was refused.
    bool run() {
        const int before = finished;
        view.boxes.layer[0][2] = true;
        controller.run();
        if (controller.running()) {
            EXPECT_TRUE(dispatcher.runUntil([&] { return !controller.running(); })) << "the run did not end";
        }
        return finished > before;
    }

    FakeView view;
    FakePrompter prompter;
    FakeDispatcher dispatcher;
    int finished = 0;
    MainWindowController controller{view, prompter, dispatcher, {{}, [this] { ++finished; }}};
    std::vector<kestrin::testing::CorpusEntry> corpus_;
    const kestrin::testing::CorpusEntry* drawing_ = nullptr;
    TemporaryFolder folder_;
};

class FolderGiven : public CoreFolders, public ::testing::WithParamInterface<Way> {};

// The tree in/a.jww, in/sub/a.jww, in/sub/deep/b.JWW with a note beside it: listed, counted,
// and written into the same tree below the output folder under new names.
TEST_P(FolderGiven, IsWalkedCountedAndItsTreeMirroredUnderNewNames) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    ASSERT_TRUE(findDrawing());
    const std::string a = drawing("a.jww"), subA = drawing("sub/a.jww"), deepB = drawing("sub/deep/b.JWW");
    WriteFileBytes(in() / "sub" / "notes.txt", "not a drawing");
    prompter.answer = true;  // another run

    give(GetParam(), {Utf8(in())});
    EXPECT_EQ(view.entries, (std::vector<std::string>{a, subA, deepB}));
    EXPECT_EQ(view.summary, messages::FoundDrawingsTexts(3, 3));
    EXPECT_EQ(view.summaryToolTip, messages::FoundDrawingsToolTip({Utf8(in())}, 3, 3));

    ASSERT_TRUE(run());
    EXPECT_TRUE(view.readErrors.empty() && view.writeErrors.empty());
    for (const fs::path& written : {out() / "new_a.jww", out() / "sub" / "new_a.jww", out() / "sub" / "deep" / "new_b.JWW"}) {
        EXPECT_EQ(ObjectsOnLayer02(written), 0) << written;
    }
    EXPECT_GT(ObjectsOnLayer02(a), 0) << "the originals are kept";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, FolderGiven,
                         ::testing::Values(Way::drop, Way::commandLine, Way::handover, Way::folderDialog));

// "上書保存": each drawing of the tree is replaced where it lies, whatever the output folder.
TEST_F(CoreFolders, SameNameReplacesTheTreesDrawingsWhereTheyLie) {
    KESTRIN_REQUIRE_CORPUS(corpus_);
    ASSERT_TRUE(findDrawing());
    const std::string a = drawing("a.jww"), subA = drawing("sub/a.jww");
    give(Way::drop, {Utf8(in())});
    view.settings.newName = false;
    ASSERT_TRUE(run());
    EXPECT_EQ(ObjectsOnLayer02(a), 0);
    EXPECT_EQ(ObjectsOnLayer02(subA), 0);
    EXPECT_TRUE(fs::is_empty(out()));
}

// Two project folders with the same subfolder and drawing name would meet at one output: the run
// is refused, naming both, and nothing is written.
TEST_F(CoreFolders, TreesMeetingAtOneOutputRefuseTheRun) {
    const fs::path one = in() / "one", two = in() / "two";
    for (const fs::path& project : {one, two}) {
        fs::create_directories(project / "1F");
        WriteFileBytes(project / "1F" / "plan.jww", "never read");
    }
    give(Way::drop, {Utf8(one), Utf8(two)});
    ASSERT_EQ(view.entries.size(), 2u);
    const auto before = Snapshot(in());

    EXPECT_FALSE(run());
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
    const std::string first = Utf8(one / "1F" / "plan.jww"), second = Utf8(two / "1F" / "plan.jww");
    const batch::MeetingEntries meeting{batch::MeetingEntries::Kind::sameOutput, 0, 1,
                                        Utf8(out() / "1F" / "new_plan.jww")};
    EXPECT_EQ(prompter.prompts[0].text, messages::EntriesMeetMessage(meeting, first, second));
    EXPECT_TRUE(Snapshot(in()) == before);
    EXPECT_TRUE(fs::is_empty(out()));
    EXPECT_FALSE(view.isRunning);
}

// A folder with no drawing in it or below it is told in a box; the list stays as it was. A
// drawing already listed is counted as found, not listed again.
TEST_F(CoreFolders, AFolderWithoutDrawingsIsToldAndListedDrawingsAreNotListedAgain) {
    fs::create_directories(in() / "empty" / "sub");
    WriteFileBytes(in() / "empty" / "sub" / "readme.txt", "x");
    give(Way::drop, {Utf8(in() / "empty")});
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::inform);
    EXPECT_EQ(prompter.prompts[0].text, messages::NoDrawingsInFoldersMessage({Utf8(in() / "empty")}));
    EXPECT_TRUE(view.entries.empty());
    EXPECT_TRUE(view.summary.empty());

    fs::create_directories(in() / "full");
    WriteFileBytes(in() / "full" / "a.jww", "x");
    WriteFileBytes(in() / "full" / "b.jww", "x");
    give(Way::drop, {Utf8(in() / "full" / "a.jww")});
    give(Way::drop, {Utf8(in() / "full")});
    EXPECT_EQ(view.entries.size(), 2u);
    EXPECT_EQ(view.summary, messages::FoundDrawingsTexts(2, 1));
}

// While a folder is walked the bar says so; "実　行" waits for its drawings with a note, and
// "ALL クリア" takes the walk with the list.
TEST_F(CoreFolders, AWalkInWorkHoldsOffTheRunAndGoesWithALLClear) {
    fs::create_directories(in());
    WriteFileBytes(in() / "a.jww", "x");
    controller.addDroppedFiles({Utf8(in())});
    EXPECT_TRUE(controller.searchingFolders());
    EXPECT_EQ(view.summary, (std::vector<std::string>{messages::FolderSearchNote()}));
    view.boxes.layer[0][2] = true;
    controller.run();
    EXPECT_FALSE(controller.running());
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, messages::RunWhileSearchingMessage());

    controller.clearAllEntries();
    EXPECT_FALSE(controller.searchingFolders());
    EXPECT_TRUE(view.summary.empty());
    // Walks are answered in order: once a later one is, the cleared one would have been.
    fs::create_directories(folder_ / "later");
    WriteFileBytes(folder_ / "later" / "b.jww", "x");
    give(Way::drop, {Utf8(folder_ / "later")});
    EXPECT_EQ(view.entries, (std::vector<std::string>{Utf8(folder_ / "later" / "b.jww")}));
}

// A drop delivered twice before its walk has ended (Wine hands one drop over as WM_DROPFILES and
// through OLE) is walked and counted once.
TEST_F(CoreFolders, TheSameFoldersGivenAgainDuringTheirWalkAreWalkedOnce) {
    for (const char* name : {"a.jww", "b.jww"}) {
        fs::create_directories(in());
        WriteFileBytes(in() / name, "x");
    }
    controller.addDroppedFiles({Utf8(in())});
    controller.addDroppedFiles({Utf8(in())});
    ASSERT_TRUE(dispatcher.runUntil([&] { return !controller.searchingFolders(); }));
    EXPECT_EQ(view.entries.size(), 2u);
    EXPECT_EQ(view.summary, messages::FoundDrawingsTexts(2, 2));
    // Once walked, the same folder again is walked again: its drawings are listed already.
    give(Way::drop, {Utf8(in())});
    EXPECT_EQ(view.summary, messages::FoundDrawingsTexts(2, 0));
}

}  // namespace
}  // namespace kestrin::desk::testing
