// Filling and clearing the target list through the window core: the file dialog, drops from the
// file manager, the clear buttons, the output folder taken from the top entry, and opening a
// listed file.
#include <gtest/gtest.h>

#include <filesystem>

#include "desk/main_window_controller.h"
#include "messages/window_texts.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"

namespace kestrin::desk::testing {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::TemporaryFolder;

std::string Utf8(const fs::path& path) { return platform::PathToUtf8(path); }

class CoreTargetList : public ::testing::Test {
protected:
    FakeView view;
    FakePrompter prompter;
    FakeDispatcher dispatcher;
    int ended = 0;
    MainWindowController controller{view, prompter, dispatcher, {[this] { ++ended; }, {}}};
};

TEST_F(CoreTargetList, StartsWithTheOutputFolderAndTheCommandLinesNames) {
    TemporaryFolder folder;
    controller.load(StartupState{folder.path(), {"b.jww", "A.JWW"}});
    EXPECT_EQ(view.settings.folder, Utf8(folder.path()));
    EXPECT_EQ(view.entries, (std::vector<std::string>{"A.JWW", "b.jww"}));
}

TEST_F(CoreTargetList, DialogAddsEveryChosenFileAsItIs) {
    prompter.chosenFiles = {"/data/b.jww", "/data/a.JWW", "/data/readme.txt"};
    controller.chooseFiles();
    EXPECT_EQ(prompter.dialogTitle, "jwwファイルの選択");
    EXPECT_EQ(prompter.dialogFilter, "jwwファイル (*jww)");
    // No extension test on what the dialog returns.
    EXPECT_EQ(view.entries, (std::vector<std::string>{"/data/a.JWW", "/data/b.jww", "/data/readme.txt"}));

    prompter.chosenFiles = {};  // cancelled
    controller.chooseFiles();
    EXPECT_EQ(view.entries.size(), 3u);
}

// A folder among them is walked off the window's thread (folder_entries_test.cpp); the files are
// listed at once.
TEST_F(CoreTargetList, DropListsTheJwwFilesAtOnce) {
    TemporaryFolder folder;
    fs::create_directory(folder / "drawings.jww");
    for (const char* name : {"plan.jww", "planjww", "notes.txt"}) kestrin::testing::WriteFileBytes(folder / name, "x");
    controller.addDroppedFiles({Utf8(folder / "drawings.jww"), Utf8(folder / "plan.jww"), Utf8(folder / "planjww"),
                                Utf8(folder / "notes.txt"), Utf8(folder / "plan.jww")});
    // The drawing dropped twice is listed once.
    EXPECT_EQ(view.entries, (std::vector<std::string>{Utf8(folder / "plan.jww"), Utf8(folder / "planjww")}));
    EXPECT_TRUE(controller.searchingFolders());
}

TEST_F(CoreTargetList, ClearButtonsResetTheProgressBar) {
    controller.load(StartupState{{}, {"/a.jww", "/b.jww", "/c.jww"}});
    view.progressValue = 40;
    controller.clearSelectedEntry();  // nothing highlighted
    EXPECT_EQ(view.progressValue, 0);
    EXPECT_EQ(view.entries.size(), 3u);

    controller.targetHighlightMoved(2);
    view.progressValue = 40;
    controller.clearSelectedEntry();
    EXPECT_EQ(view.progressValue, 0);
    EXPECT_EQ(view.entries, (std::vector<std::string>{"/a.jww", "/b.jww"}));

    view.progressValue = 40;
    controller.clearAllEntries();
    EXPECT_EQ(view.progressValue, 0);
    EXPECT_TRUE(view.entries.empty());
    EXPECT_TRUE(prompter.prompts.empty()) << "a short list goes without a question";
}

// A long list took work to gather: "ALL クリア" asks, and No leaves everything as it was.
TEST_F(CoreTargetList, ClearingALongListAsksFirst) {
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < kLongTargetList; ++i) entries.push_back("/" + std::to_string(i) + ".jww");
    controller.load(StartupState{{}, entries});
    view.progressValue = 40;
    prompter.answer = false;
    controller.clearAllEntries();
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::ask);
    EXPECT_EQ(prompter.prompts[0].title, messages::MainCaption());
    EXPECT_EQ(prompter.prompts[0].text, messages::ClearAllQuestion(kLongTargetList));
    EXPECT_EQ(view.entries.size(), kLongTargetList);
    EXPECT_EQ(view.progressValue, 40);

    prompter.answer = true;
    controller.clearAllEntries();
    EXPECT_TRUE(view.entries.empty());
    EXPECT_EQ(view.progressValue, 0);
}

// "対象ファイルと同じフォルダ（先頭のファイル）": the folder of the entry at the top of the list.
TEST_F(CoreTargetList, FolderButtonTakesTheFolderOfTheTopEntry) {
    TemporaryFolder folder;
    fs::create_directories(folder / "a");
    fs::create_directories(folder / "b");
    controller.load(StartupState{{}, {Utf8(folder / "b" / "y.jww"), Utf8(folder / "a" / "x.jww")}});
    controller.useFolderOfFirstEntry();
    EXPECT_EQ(fs::path(platform::PathFromUtf8(view.settings.folder)), fs::path(folder / "a" / ""));

    // A top entry whose folder is gone leaves the output folder where it was.
    controller.load(StartupState{{}, {Utf8(folder / "0 gone" / "x.jww")}});
    ASSERT_EQ(view.entries.front(), Utf8(folder / "0 gone" / "x.jww"));
    controller.useFolderOfFirstEntry();
    EXPECT_EQ(fs::path(platform::PathFromUtf8(view.settings.folder)), fs::path(folder / "a" / ""));

    view.clearTargetEntries();
    controller.useFolderOfFirstEntry();  // an empty list leaves it too
    EXPECT_EQ(fs::path(platform::PathFromUtf8(view.settings.folder)), fs::path(folder / "a" / ""));
}

TEST_F(CoreTargetList, AListedFileIsOpenedExactlyAndAFailedRequestTellsWhy) {
    controller.openListedFile("/drawings/plan 1.jww");
    ASSERT_EQ(prompter.opened.size(), 1u);
    EXPECT_EQ(prompter.opened[0], platform::PathFromUtf8("/drawings/plan 1.jww"));
    EXPECT_TRUE(prompter.prompts.empty());

    controller.openListedFile("");  // below the entries there is nothing to open
    EXPECT_EQ(prompter.opened.size(), 1u);

    prompter.openError = "no desktop to ask";
    controller.openListedFile("/out/new_plan 1.jww");
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
    EXPECT_EQ(prompter.prompts[0].title, messages::MainCaption());
    EXPECT_EQ(prompter.prompts[0].text, "no desktop to ask");
}

}  // namespace
}  // namespace kestrin::desk::testing
