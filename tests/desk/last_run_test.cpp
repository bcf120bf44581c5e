// The last run through the window core: its report kept and saved as the command line writes it,
// the files it replaces kept with the backup box, the run undone from them, and the output folder
// opened in the file manager.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "desk/main_window_controller.h"
#include "desk/window_menu.h"
#include "messages/last_run_texts.h"
#include "messages/window_texts.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/cli_run.h"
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

// Four corpus drawings in in/, layers 0-1 and 0-2 marked, a controller over the fakes.
class LastRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::vector<kestrin::testing::CorpusEntry> corpus = kestrin::testing::LoadCorpus();
        for (const auto& entry : corpus) {
            if (entry.name.starts_with("jwcad/Test") && drawings.size() < 4) {
                const fs::path copy = in() / fs::path(entry.name).filename();
                fs::create_directories(in());
                WriteFileBytes(copy, ReadFileBytes(entry.path));
                drawings.push_back(Utf8(copy));
            }
        }
        if (drawings.size() < 4) GTEST_SKIP() << "the drawing corpus is missing";
        fs::create_directories(out());
        view.settings.folder = Utf8(out());
        view.boxes.layer[0][1] = view.boxes.layer[0][2] = true;
        controller = std::make_unique<MainWindowController>(view, prompter, dispatcher);
        controller->load(StartupState{{}, drawings});
    }

    fs::path in() const { return folder / "in"; }
    fs::path out() const { return folder / "out"; }

    // "実　行" until the run and its completion question have ended.
    void run() {
        controller->run();
        ASSERT_TRUE(dispatcher.runUntil([&] { return !controller->running(); }));
    }
    void undo() {
        controller->undoLastRun();
        ASSERT_TRUE(dispatcher.runUntil([&] { return !controller->running(); }));
    }
    fs::path backupFolder() const {
        if (!fs::is_directory(in() / "Kestrin-backup")) return {};
        return fs::directory_iterator(in() / "Kestrin-backup")->path();
    }

    TemporaryFolder folder;
    std::vector<std::string> drawings;
    FakeView view;
    FakePrompter prompter;
    FakeDispatcher dispatcher;
    std::unique_ptr<MainWindowController> controller;
};

// The window's run and `kestrin-cli delete` with the same settings over the same drawings give
// the same rows, in JSON and CSV alike; the saved file is the report the window kept.
TEST_F(LastRun, TheSavedReportIsTheCommandLinesForTheSameRun) {
    EXPECT_FALSE(controller->hasLastRunReport());
    run();
    ASSERT_TRUE(controller->hasLastRunReport());
    EXPECT_EQ(controller->lastRunReport()->layers, "0:1,0:2");
    EXPECT_EQ(prompter.prompts.back().text, messages::CompletionQuestion()) << "the question comes as before";

    for (const char* name : {"window.json", "window.csv"}) {
        prompter.fileToSave = Utf8(folder / name);
        controller->saveLastRunReport();
    }
    EXPECT_EQ(prompter.saveTitle, messages::SaveReportDialogTitle());
    EXPECT_EQ(prompter.saveExtension, ".csv");
    EXPECT_EQ(prompter.prompts.size(), 1u) << "saved without a word";

    fs::remove_all(out());
    fs::create_directories(out());
    std::vector<std::string> arguments = {"delete", "--layers", "0:1,0:2", "--out", Utf8(out()), "--report",
                                          Utf8(folder / "cli.json")};
    arguments.insert(arguments.end(), drawings.begin(), drawings.end());
    ASSERT_EQ(kestrin::testing::RunCli(arguments).exitCode, 0);
    arguments[6] = Utf8(folder / "cli.csv");
    ASSERT_EQ(kestrin::testing::RunCli(arguments).exitCode, 0);

    const nlohmann::json window = nlohmann::json::parse(ReadFileBytes(folder / "window.json"));
    const nlohmann::json cli = nlohmann::json::parse(ReadFileBytes(folder / "cli.json"));
    ASSERT_EQ(window["drawings"].size(), drawings.size());
    EXPECT_EQ(window["drawings"], cli["drawings"]);
    EXPECT_EQ(window["layers"], cli["layers"]);
    EXPECT_EQ(window["workingFolder"], cli["workingFolder"]);
    EXPECT_FALSE(window["drawings"][0]["sha256"].get<std::string>().empty());
    EXPECT_FALSE(window["drawings"][0]["removedByLayer"].empty());
    EXPECT_EQ(ReadFileBytes(folder / "window.csv"), ReadFileBytes(folder / "cli.csv"));
}

TEST_F(LastRun, AReportNamedNeitherCsvNorJsonOrUnwritableIsRefusedSayingWhere) {
    controller->saveLastRunReport();
    EXPECT_TRUE(prompter.saveTitle.empty()) << "nothing to save before a run";
    run();
    prompter.prompts.clear();
    struct Case {
        fs::path file;
        batch::ReportFileFailure failure;
    };
    for (const Case& c : {Case{folder / "report.txt", batch::ReportFileFailure::unknownFormat},
                          Case{folder / "missing" / "report.json", batch::ReportFileFailure::notWritten}}) {
        prompter.fileToSave = Utf8(c.file);
        controller->saveLastRunReport();
        ASSERT_EQ(prompter.prompts.size(), 1u) << c.file;
        EXPECT_EQ(prompter.prompts[0].kind, Prompt::Kind::warn);
        EXPECT_TRUE(prompter.prompts[0].text.starts_with(
            messages::ReportNotSavedMessage(Utf8(c.file), {c.failure, {}})))
            << prompter.prompts[0].text;
        EXPECT_FALSE(fs::exists(c.file));
        prompter.prompts.clear();
    }
    prompter.fileToSave.clear();  // the dialog cancelled
    controller->saveLastRunReport();
    EXPECT_TRUE(prompter.prompts.empty());
}

// 上書保存 into the drawings' own folder with the backup box: each drawing is kept as it was before
// it is replaced; undo puts every one back byte for byte, except one edited since, which is left
// alone and listed.
TEST_F(LastRun, BackupsKeepEachReplacedDrawingAndUndoPutsThemBackSparingLaterWork) {
    const auto originals = Snapshot(in());
    view.settings.newName = false;
    view.settings.folder = Utf8(in());
    view.settings.backup = true;
    EXPECT_FALSE(controller->canUndoLastRun());
    // The menu's items: the folder can be opened at any time, the report and undo need a run.
    EXPECT_FALSE(MenuItemEnabled(*controller, MenuRole::saveReport));
    EXPECT_TRUE(MenuItemEnabled(*controller, MenuRole::openOutputFolder));
    EXPECT_FALSE(MenuItemEnabled(*controller, MenuRole::undoLastRun));
    controller->run();
    for (MenuRole role : {MenuRole::saveReport, MenuRole::openOutputFolder, MenuRole::undoLastRun}) {
        EXPECT_FALSE(MenuItemEnabled(*controller, role)) << "while the run works";
    }
    ASSERT_TRUE(dispatcher.runUntil([&] { return !controller->running(); }));
    EXPECT_TRUE(MenuItemEnabled(*controller, MenuRole::saveReport));
    EXPECT_TRUE(MenuItemEnabled(*controller, MenuRole::undoLastRun));
    const fs::path kept = backupFolder();
    ASSERT_FALSE(kept.empty()) << "no backup folder";
    EXPECT_EQ(Snapshot(kept), originals);
    for (const batch::ReportRow& row : controller->lastRunReport()->rows) {
        EXPECT_EQ(row.result, batch::ReportResult::written);
        EXPECT_EQ(fs::path(platform::PathFromUtf8(row.backup)).parent_path(), kept);
    }
    ASSERT_TRUE(controller->canUndoLastRun());

    const std::string edited = drawings[1];
    WriteFileBytes(edited, "edited after the run");
    prompter.prompts.clear();
    prompter.answer = false;  // the question answered No: nothing changes
    controller->undoLastRun();
    EXPECT_FALSE(controller->running());
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, messages::UndoQuestion(drawings.size()));
    EXPECT_TRUE(controller->canUndoLastRun());

    prompter.answer = true;
    prompter.prompts.clear();
    undo();
    ASSERT_EQ(prompter.prompts.size(), 2u);
    EXPECT_EQ(prompter.prompts[1].kind, Prompt::Kind::warn);
    EXPECT_EQ(prompter.prompts[1].text, "3 件のファイルを元に戻しました。\n\n実行の後で変更されているため、そのままにした"
                                        "ファイル（1 件）：\n" + edited);
    EXPECT_EQ(ReadFileBytes(edited), "edited after the run");
    for (const std::string& drawing : drawings) {
        if (drawing == edited) continue;
        EXPECT_EQ(ReadFileBytes(drawing), originals.at(fs::path(platform::PathFromUtf8(drawing)).filename().string()))
            << drawing;
    }
    EXPECT_FALSE(controller->canUndoLastRun()) << "undone once";
    EXPECT_FALSE(view.isRunning);
}

// Without the box nothing is kept and there is nothing to undo; a refused run leaves the undo of
// the run before it.
TEST_F(LastRun, OnlyARunThatKeptFilesCanBeUndone) {
    view.settings.newName = false;
    view.settings.folder = Utf8(in());
    // Read-only drawings are never replaced: a run that replaced nothing has nothing to undo.
    constexpr auto kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const std::string& drawing : drawings) {
        fs::permissions(platform::PathFromUtf8(drawing), kWrite, fs::perm_options::remove);
    }
    view.settings.backup = true;
    run();
    EXPECT_EQ(view.writeErrors.size(), drawings.size());
    EXPECT_FALSE(controller->canUndoLastRun());
    for (const std::string& drawing : drawings) {
        fs::permissions(platform::PathFromUtf8(drawing), fs::perms::owner_write, fs::perm_options::add);
    }
    fs::remove_all(in() / "Kestrin-backup");
    view.settings.backup = false;
    run();
    EXPECT_FALSE(fs::exists(in() / "Kestrin-backup"));
    EXPECT_FALSE(controller->canUndoLastRun());

    view.settings.backup = true;
    run();
    ASSERT_TRUE(controller->canUndoLastRun());
    // New names that would be the drawings themselves: refused before anything is read.
    view.settings.newName = true;
    view.settings.text.clear();
    run();
    EXPECT_EQ(controller->lastRunReport()->rows.front().result, batch::ReportResult::refused);
    EXPECT_TRUE(controller->canUndoLastRun());
}

// The folder the last run wrote into, even when the window shows another by now; before any run
// the one shown. A folder gone since is named, and nothing is asked of the desktop.
TEST_F(LastRun, OpenOutputFolderAsksTheDesktopForTheRunsFolder) {
    controller->openOutputFolder();
    ASSERT_EQ(prompter.opened.size(), 1u);
    EXPECT_EQ(prompter.opened[0], out());

    run();
    ASSERT_TRUE(view.setOutputFolder(in()));
    controller->openOutputFolder();
    ASSERT_EQ(prompter.opened.size(), 2u);
    EXPECT_EQ(prompter.opened[1], out());

    prompter.prompts.clear();
    fs::remove_all(out());
    controller->openOutputFolder();
    EXPECT_EQ(prompter.opened.size(), 2u);
    ASSERT_EQ(prompter.prompts.size(), 1u);
    EXPECT_EQ(prompter.prompts[0].text, messages::OutputFolderMissingMessage(Utf8(out())));

    // A request the desktop refuses is shown as it says.
    fs::create_directories(out());
    prompter.openError = "no file manager";
    controller->openOutputFolder();
    EXPECT_EQ(prompter.prompts.back().text, "no file manager");
}

}  // namespace
}  // namespace kestrin::desk::testing
