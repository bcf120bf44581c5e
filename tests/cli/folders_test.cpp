// kestrin-cli delete over folders and lists of names: the tree kept below the output folder,
// folders refused without -r, names from a file or standard input.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/cli_run.h"
#include "tests/support/corpus.h"
#include "tests/support/folder_state.h"

namespace kestrin::cli {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::CliRun;
using kestrin::testing::LoadCorpus;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::RunCli;
using kestrin::testing::RunCliWithInput;
using kestrin::testing::Snapshot;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

using Files = std::map<std::string, std::string>;

// Three corpus drawings in a tree, two of them named a.jww, one with its extension in capitals.
class DrawingTree : public ::testing::Test {
protected:
    void SetUp() override {
        const auto corpus = LoadCorpus();
        if (corpus.size() < 3) GTEST_SKIP() << "the drawing corpus is missing";
        fs::create_directories(folder / "in" / "sub" / "deep");
        WriteFileBytes(folder / "in" / "a.jww", ReadFileBytes(corpus[0].path));
        WriteFileBytes(folder / "in" / "sub" / "a.jww", ReadFileBytes(corpus[1].path));
        WriteFileBytes(folder / "in" / "sub" / "deep" / "b.JWW", ReadFileBytes(corpus[2].path));
        WriteFileBytes(folder / "in" / "sub" / "notes.txt", "not a drawing");
    }
    std::string path(const std::string& relative) const { return (folder / relative).string(); }

    // What `delete --layers 0:1` writes for one drawing on its own.
    std::string DeletedAlone(const std::string& input) {
        const fs::path alone = folder / "alone";
        fs::remove_all(alone);
        fs::create_directories(alone);
        const CliRun run = RunCli({"delete", "--layers", "0:1", "--prefix", "", "--out", alone.string(), input});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return ReadFileBytes(alone / fs::path(input).filename());
    }

    TemporaryFolder folder;
};

TEST_F(DrawingTree, RecursiveKeepsTheTreeBelowTheOutputFolder) {
    const CliRun run = RunCli({"delete", "--layers", "0:1", "--recursive", "--out", path("out"), path("in")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Files written = Snapshot(folder / "out");
    const Files expected{{fs::path("new_a.jww").string(), DeletedAlone(path("in/a.jww"))},
                         {(fs::path("sub") / "new_a.jww").string(), DeletedAlone(path("in/sub/a.jww"))},
                         {(fs::path("sub") / "deep" / "new_b.JWW").string(), DeletedAlone(path("in/sub/deep/b.JWW"))}};
    EXPECT_EQ(written, expected);

    // -r as the short form, the jobs of one run alike.
    fs::remove_all(folder / "out");
    ASSERT_EQ(RunCli({"delete", "--layers", "0:1", "-r", "--jobs", "1", "--out", path("out"), path("in")}).exitCode, 0);
    EXPECT_EQ(Snapshot(folder / "out"), expected);
}

TEST_F(DrawingTree, SameNameWithoutAnOutputFolderReplacesEachDrawingWhereItIs) {
    const Files before = Snapshot(folder / "in");
    const std::string a = DeletedAlone(path("in/a.jww")), deep = DeletedAlone(path("in/sub/deep/b.JWW"));
    const CliRun run = RunCli({"delete", "--layers", "0:1", "-r", "--same-name", "--jobs", "3", path("in")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Files after = Snapshot(folder / "in");
    EXPECT_EQ(after.size(), before.size());  // nothing added beside them
    EXPECT_EQ(after.at("a.jww"), a);
    EXPECT_EQ(after.at((fs::path("sub") / "deep" / "b.JWW").string()), deep);
    EXPECT_EQ(after.at((fs::path("sub") / "notes.txt").string()), "not a drawing");
}

TEST_F(DrawingTree, AFolderWithoutRecursiveIsRefusedBeforeAnythingIsRead) {
    fs::create_directories(folder / "out");
    const Files before = Snapshot(folder.path());
    // The folder stands after a drawing, which would otherwise have been written first.
    const CliRun run = RunCli({"delete", "--layers", "0:1", "--out", path("out"), path("in/a.jww"), path("in/sub")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("-r（--recursive）"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(path("in/sub")), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(folder.path()), before);
}

TEST_F(DrawingTree, NamesComeFromAListFileOrStandardInputWithLinesOrNuls) {
    const std::string a = DeletedAlone(path("in/a.jww")), deep = DeletedAlone(path("in/sub/deep/b.JWW"));
    const Files expected{{"new_a.jww", a}, {"new_b.JWW", deep}};
    for (const char* out : {"out1", "out2", "out3"}) fs::create_directories(folder / out);
    // A list saved on Windows: a byte-order mark, CR LF, a blank line.
    WriteFileBytes(folder / "list.txt", "\xEF\xBB\xBF" + path("in/a.jww") + "\r\n\r\n" + path("in/sub/deep/b.JWW") + "\r\n");
    const CliRun fromFile =
        RunCli({"delete", "--layers", "0:1", "--out", path("out1"), "--files-from", path("list.txt")});
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(Snapshot(folder / "out1"), expected);

    // NUL-separated on standard input, the way find -print0 gives names; names given as
    // arguments come first.
    const std::string list = path("in/sub/deep/b.JWW") + std::string(1, '\0') + std::string(1, '\0');
    const CliRun fromInput = RunCliWithInput(
        {"delete", "--layers", "0:1", "--out", path("out2"), "--files-from", "-", "-0", path("in/a.jww")}, list);
    EXPECT_EQ(fromInput.exitCode, 0) << fromInput.err;
    EXPECT_EQ(Snapshot(folder / "out2"), expected);

    // A folder in the list needs -r like one on the command line.
    EXPECT_EQ(RunCliWithInput({"delete", "--layers", "0:1", "--out", path("out3"), "--files-from", "-"},
                              path("in/sub") + "\n")
                  .exitCode,
              2);
    const CliRun missing = RunCli({"delete", "--layers", "0:1", "--files-from", path("no-such-list.txt")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("no-such-list.txt"), std::string::npos) << missing.err;
}

TEST_F(DrawingTree, DrawingsOfTreesMeetingAtOneOutputRefuseTheRunAndNothingIsWritten) {
    fs::create_directories(folder / "other" / "sub");
    WriteFileBytes(folder / "other" / "sub" / "a.jww", ReadFileBytes(folder / "in" / "a.jww"));
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        // in/sub/a.jww and other/sub/a.jww both to out/sub/new_a.jww.
        {"two folders given together", {"-r", "--out", path("out"), path("in"), path("other")}},
        // in/sub/a.jww, found first as a.jww of in/sub, and in/a.jww both to out/new_a.jww.
        {"a folder and its parent", {"-r", "--out", path("out"), path("in/sub"), path("in")}},
        // A named drawing and a found one of the same name into the top of the output tree.
        {"a named drawing beside a tree", {"-r", "--out", path("out"), path("other/sub/a.jww"), path("in")}},
        // Same name: in's drawings in place, other's mirrored onto in/sub/a.jww, an input.
        {"a mirrored tree over another", {"-r", "--same-name", "--out", path("in"), path("other"), path("in")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder / "out");
        fs::remove(folder / "r.json");
        const Files before = Snapshot(folder.path());
        std::vector<std::string> arguments{"delete", "--layers", "0:1", "--report", path("r.json")};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        Files after = Snapshot(folder.path());
        const std::string report = after[fs::path("r.json").string()];
        after.erase(fs::path("r.json").string());
        EXPECT_TRUE(after == before) << run.err;  // only the report, every drawing in it refused
        EXPECT_EQ(report.find("\"result\":\"written\""), std::string::npos);
        EXPECT_NE(report.find("\"result\":\"refused\""), std::string::npos);
    }

    // A folder given twice is walked once: each drawing is one entry, and the run goes ahead.
    fs::remove_all(folder / "out");
    const CliRun twice = RunCli({"delete", "--layers", "0:1", "-r", "--out", path("out"), path("in"), path("in/")});
    EXPECT_EQ(twice.exitCode, 0) << twice.err;
    EXPECT_EQ(Snapshot(folder / "out").size(), 3u);
}

#ifndef _WIN32
TEST_F(DrawingTree, ANulSeparatedNameMayHoldALineBreak) {
    fs::rename(folder / "in" / "a.jww", folder / "in" / "two\nlines.jww");
    fs::create_directories(folder / "out");
    const CliRun run = RunCliWithInput({"delete", "--layers", "0:1", "--out", path("out"), "--files-from", "-", "--null"},
                                       path("in/two\nlines.jww") + std::string(1, '\0'));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Snapshot(folder / "out").count("new_two\nlines.jww"), 1u);
}
#endif

}  // namespace
}  // namespace kestrin::cli
