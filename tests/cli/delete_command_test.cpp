// kestrin-cli delete, run as the command line runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/run_command_line.h"
#include "cli/layer_spec.h"
#include "cli/progress_text.h"
#include "jww/jww_file.h"
#include "model/drawing_statistics.h"
#include "model/object_kinds.h"
#include "model/store_operations.h"
#include "tests/support/cli_run.h"
#include "tests/support/corpus.h"
#include "tests/support/error_of.h"
#include "tests/support/folder_state.h"
#include "tools/sample_drawing.h"

namespace kestrin::cli {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::CliRun;
using kestrin::testing::CurrentFolder;
using kestrin::testing::ErrorOf;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::RunCli;
using kestrin::testing::Snapshot;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;


// The first list is taken by value and extended, so callers can nest calls and reuse their own
// lists for the next case.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The sample drawing holds 12 objects: 3 on layer 0-0, 5 on 0-1, 2 on 0-2 (display-only) and 2
// on 1-0 (the group's write layer, protected); with images, two image texts more, on 0-1 and 0-2.
std::string Sample(std::int32_t version = 600, bool withImages = false) {
    // The version goes into both the drawing and its encoding. With a fresh tag state for each
    // call, equal arguments give equal bytes, which the tests rely on when they compare a file
    // with Sample() to show that it was left alone.
    JwwData drawing = tools::MakeSampleDrawing(version, withImages);
    jww::ArchiveTagState tags;
    return jww::EncodeJwwDrawing(drawing, version, tags);
}


// Turns the 16 by 16 boxes into (group, layer) pairs, so that a failed comparison prints just the
// marked layers.
std::set<std::pair<int, int>> Marked(const SelectionBoxes& boxes) {
    std::set<std::pair<int, int>> marked;
    for (int g = 0; g < 16; ++g) {
        for (int l = 0; l < 16; ++l) {
            if (boxes.layer[g][l]) marked.insert({g, l});
        }
    }
    return marked;
}

std::set<std::pair<int, int>> WholeGroup(int g) {
    std::set<std::pair<int, int>> layers;
    for (int l = 0; l < 16; ++l) layers.insert({g, l});
    return layers;
}

// Items add up as a set: naming a layer twice, or once singly and once through its group, marks it
// once. "1:3,1:*" therefore equals "1:*".
TEST(LayerSpec, MarksSingleLayersAndWholeGroupsInHexadecimalOfEitherCase) {
    struct Case {
        const char* spec;
        std::set<std::pair<int, int>> marked;
    };
    std::set<std::pair<int, int>> mixed = WholeGroup(1);
    mixed.insert({0, 2});
    mixed.insert({15, 10});
    const Case cases[] = {
        {"", {}},  // no layer by position: the layers may come by name
        {"0:2", {{0, 2}}},
        {"f:a", {{15, 10}}},
        {"F:A", {{15, 10}}},
        {"9:0,A:f,b:F", {{9, 0}, {10, 15}, {11, 15}}},
        {"1:*", WholeGroup(1)},
        {"c:*", WholeGroup(12)},
        {"C:*", WholeGroup(12)},
        {"0:2,1:*,f:a", mixed},
        {"1:3,1:*", WholeGroup(1)},
        {"0:2,0:2", {{0, 2}}},
    };
    for (const Case& c : cases) {
        const Result<SelectionBoxes, std::string> boxes = ParseLayerSelection(c.spec, "");
        ASSERT_TRUE(boxes) << c.spec << ": " << boxes.error();
        EXPECT_EQ(Marked(boxes.value()), c.marked) << c.spec;
        // An empty exemption list has to leave all options off, whatever the layer list was.
        EXPECT_EQ(boxes->option, (std::array<bool, kExcludeOptionCount>{})) << c.spec;
    }
}

// Group and layer are one hexadecimal digit each, so "10:2" is refused and not read as group 16.
// Blanks, empty items and a star in the group's place are refused as well.
TEST(LayerSpec, RefusesAnythingElseNamingTheBadItem) {
    for (const char* spec : {"0", "0:", ":2", "g:1", "0:g", "10:2", "0:10", "0:2,", ",0:2", " 0:2", "0:2 ", "0-2",
                             "0:**", "*:0", "*", "0:2:3", "0;2", "-1:2"}) {
        const Result<SelectionBoxes, std::string> boxes = ParseLayerSelection(spec, "");
        // Fatal, because the error is read on the next line and exists only if parsing failed.
        ASSERT_FALSE(boxes) << "'" << spec << "'";
        EXPECT_NE(boxes.error(), "") << "'" << spec << "'";
    }
    // Only the bad item is quoted, not the whole list, so the good "0:2" is absent from the
    // message.
    EXPECT_EQ(ErrorOf(ParseLayerSelection("0:2,x:1", "")),
              "'x:1' is not a layer: write G:L or G:* with hexadecimal digits");
}

TEST(Exemptions, TakeNamesAndNumbers) {
    struct Case {
        const char* list;
        std::vector<int> options;
    };
    // The numbers 0 to 5 stand for the names in the order hidden, display-only, editable, write,
    // protected, protected-fixed, and both forms may be mixed in one list. The options are read
    // back by index, so "protected-fixed,hidden" is expected as {0, 5}.
    const Case cases[] = {
        {"hidden", {0}},         {"display-only", {1}},    {"editable", {2}},       {"write", {3}},
        {"protected", {4}},      {"protected-fixed", {5}}, {"0,1,2", {0, 1, 2}},    {"5", {5}},
        {"write,4", {3, 4}},     {"1,display-only", {1}},  {"protected-fixed,hidden", {0, 5}},
    };
    for (const Case& c : cases) {
        const Result<SelectionBoxes, std::string> boxes = ParseLayerSelection("0:2", c.list);
        ASSERT_TRUE(boxes) << c.list << ": " << boxes.error();
        std::vector<int> checked;
        for (int k = 0; k < kExcludeOptionCount; ++k) {
            if (boxes->option[k]) checked.push_back(k);
        }
        EXPECT_EQ(checked, c.options) << c.list;
        // Exemptions are recorded apart from the layers: the marked layer stays marked, and
        // whether it is kept is decided later by its state in a drawing.
        EXPECT_EQ(Marked(boxes.value()), (std::set<std::pair<int, int>>{{0, 2}})) << c.list;
    }
    // Names are matched exactly, case and hyphen included, and a number is a single digit: "00" is
    // not another way to write 0.
    for (const char* list : {"6", "-1", "Hidden", "write-layer", "hidden,", "00", "protected fixed"}) {
        EXPECT_FALSE(ParseLayerSelection("0:2", list)) << "'" << list << "'";
    }
    EXPECT_EQ(ErrorOf(ParseLayerSelection("0:2", "hidden,6")),
              "'6' is not an exemption: use hidden, display-only, editable, write, protected, protected-fixed or 0-5");
    // The layers are read first: a bad layer list is what is reported.
    EXPECT_EQ(ErrorOf(ParseLayerSelection("x", "6")), "'x' is not a layer: write G:L or G:* with hexadecimal digits");
}

// The limit counts bytes and includes the three dots, so a limit of 10 leaves 7 bytes of the name.
// The 16 bytes of abcdefghijkl.jww become "abcdefg...", while in the Japanese name only two whole
// characters, 6 bytes, fit and the result is 9 bytes long.
TEST(ProgressText, LongNamesAreCutAtACharacterBoundary) {
    EXPECT_EQ(ShortenedForProgress("plan.jww", 10), "plan.jww");
    EXPECT_EQ(ShortenedForProgress("abcdefghijkl.jww", 10), "abcdefg...");
    // "平面図" is three characters of three bytes: seven bytes would cut the third in two.
    EXPECT_EQ(ShortenedForProgress("平面図の例.jww", 10), "平面...");
}

TEST(DeleteCommand, ExemptionsKeepMarkedLayersByTheirStateInTheDrawing) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "plan.jww", Sample());
    struct Case {
        std::vector<std::string> exempt;
        int objectsAfter;
    };
    // Without exemptions the run removes 2 objects on 0-2 and 2 on 1-0, so 12 - 4 = 8 remain. An
    // exemption that fits one of these layers brings back its 2 objects, and two that fit both
    // bring back 4. "hidden", "editable" and "protected-fixed" fit neither layer, since 1-0 is
    // protected but not protected-fixed, and the count stays 8.
    const Case cases[] = {
        {{}, 8},
        {{"--exempt", "display-only"}, 10},  // 0-2
        {{"--exempt", "1"}, 10},
        {{"--exempt", "write"}, 10},  // 1-0
        {{"--exempt", "protected"}, 10},  // 1-0
        {{"--exempt", "4"}, 10},
        {{"--exempt", "display-only,protected"}, 12},
        {{"--exempt", "1,3"}, 12},
        {{"--exempt", "hidden"}, 8},
        {{"--exempt", "2,protected-fixed"}, 8},
    };
    for (const Case& c : cases) {
        // The dry run leaves plan.jww as it is, so one file serves all cases.
        const CliRun run = RunCli(Join(Join({"delete", "--json", "--dry-run", "--layers", "0:2,1:0"}, c.exempt),
                                       {(folder / "plan.jww").string()}));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(nlohmann::json::parse(run.out)["files"][0]["objectsAfter"], c.objectsAfter)
            << ::testing::PrintToString(c.exempt);
    }
}

TEST(DeleteCommand, WritesTheFilteredDrawingsAndPrintsTheSummary) {
    TemporaryFolder folder;
    fs::create_directories(folder / "out");
    WriteFileBytes(folder / "plan.jww", Sample());
    WriteFileBytes(folder / "PLAN2.JWW", Sample());
    const std::vector<std::string> files{(folder / "plan.jww").string(), (folder / "PLAN2.JWW").string()};

    // Shows the difference between the two ways of naming: a prefix keeps the extension as it was,
    // new_PLAN2.JWW, while a suffix rewrites it as .jww.
    struct Case {
        std::vector<std::string> naming;
        std::set<std::string> outputs;
    };
    const Case cases[] = {
        {{}, {"new_plan.jww", "new_PLAN2.JWW"}},
        {{"--prefix", "x-"}, {"x-plan.jww", "x-PLAN2.JWW"}},
        {{"--suffix", "_cut"}, {"plan_cut.jww", "PLAN2_cut.jww"}},
        {{"--same-name"}, {"plan.jww", "PLAN2.JWW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.naming));
        // The folder is emptied for each case. Otherwise outputs of the previous naming would turn
        // up among the names collected below.
        fs::remove_all(folder / "out");
        fs::create_directories(folder / "out");
        const CliRun run = RunCli(
            Join(Join({"delete", "--layers", "0:1", "--out", (folder / "out").string(), "--jobs", "2"}, c.naming), files));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Each drawing loses its 5 objects on layer 0-1, 10 for the two. Without --json the
        // summary goes to standard output, and the error stream stays empty.
        EXPECT_EQ(run.out, "files written: 2, read errors: 0, write errors: 0, objects deleted: 10\n");
        EXPECT_EQ(run.err, "");
        std::set<std::string> names;
        for (const auto& [name, bytes] : Snapshot(folder / "out")) {
            names.insert(name);
            jww::DrawingContext context;
            JwwData drawing;
            ResetDrawing(drawing);
            ASSERT_TRUE(jww::ReadJwwFile(context, (folder / "out" / name).string(), drawing).ok());
            // Of the 12 objects 7 are left, counted in the draw order list after reading the
            // written file back.
            EXPECT_EQ(drawing.store.entities.drawOrder.upperBound(), 7);
        }
        EXPECT_EQ(names, c.outputs);
    }
    // --quiet drops the summary.
    const CliRun quiet = RunCli(Join({"delete", "--quiet", "--layers", "0:1", "--out", (folder / "out").string()}, files));
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.out, "");
}

TEST(DeleteCommand, OnATerminalTheProgressBarRunsOnTheErrorStreamUnlessQuiet) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "a.jww", Sample());
    WriteFileBytes(folder / "b.jww", Sample());
    // With one job the drawings are handled in order, so that b.jww is certain to be the last name
    // on the progress line.
    const std::vector<std::string> run = {"delete", "--layers", "0:1", "--jobs", "1", "--out", folder.path().string(),
                                          (folder / "a.jww").string(), (folder / "b.jww").string()};
    // The second argument makes the run believe that its error stream is a terminal; without it no
    // bar is drawn, as the last check of this test shows.
    const CliRun terminal = RunCli(run, true);
    ASSERT_EQ(terminal.exitCode, 0) << terminal.err;
    // The bar is drawn once before any drawing is finished: 30 empty cells and 0/2.
    EXPECT_TRUE(terminal.err.starts_with("\r[" + std::string(30, '.') + "] 0/2  ")) << terminal.err;
    EXPECT_NE(terminal.err.find("] 1/2  "), std::string::npos) << terminal.err;
    // The line is redrawn in place: a carriage return goes back to its start and the escape
    // sequence erases what is left of a longer earlier text. The final pair removes the bar, so
    // nothing of it stays above the shell's next prompt.
    EXPECT_TRUE(terminal.err.ends_with("b.jww\x1b[K\r\x1b[K")) << terminal.err;  // the line cleared at the end
    EXPECT_EQ(terminal.out, "files written: 2, read errors: 0, write errors: 0, objects deleted: 10\n");

    // Quiet wins over the terminal: no bar is drawn even where one could be.
    EXPECT_EQ(RunCli(Join(run, {"--quiet"}), true).err, "");
    EXPECT_EQ(RunCli(run, false).err, "");
}

TEST(DeleteCommand, WithoutAnOutputFolderWritesIntoTheCurrentFolderAndReadsRelativeNamesFromIt) {
    TemporaryFolder folder;
    fs::create_directories(folder / "sub");
    WriteFileBytes(folder / "sub" / "plan.jww", Sample());
    const CurrentFolder current(folder.path());
    const CliRun run = RunCli({"delete", "--layers", "0:1", "sub/plan.jww"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The snapshot's names are relative to its folder, so this finds the output at the top, in the
    // current folder, and not beside the drawing in sub.
    EXPECT_EQ(Snapshot(folder.path()).count("new_plan.jww"), 1u);

}

// A new name keeps the original: an empty prefix or suffix that would make the output the input
// itself, however the paths are spelled, refuses the run before any file is touched.
TEST(DeleteCommand, NewNameThatWouldBeTheInputItselfIsRefused) {
    TemporaryFolder folder;
    fs::create_directories(folder / "sub");
    fs::create_directories(folder / "other");
    WriteFileBytes(folder / "sub" / "plan.jww", Sample());
    WriteFileBytes(folder / "sub" / "a.jww", Sample(420));
    const CurrentFolder current(folder.path());
    // The spellings differ on purpose: a relative folder, an absolute folder with a dotted entry
    // path, and no folder at all, where the current one is used. In the last case sub/../plan.jww
    // and plan.jww are the same file, and the output plan.jww is that file again.
    const std::vector<std::vector<std::string>> refused = {
        {"--prefix", "", "--out", "sub", "sub/a.jww", "sub/plan.jww"},
        {"--suffix", "", "--out", "sub", "sub/plan.jww"},
        {"--prefix", "", "--out", (folder / "sub").string(), "./sub/../sub/plan.jww"},
        {"--prefix", "", "sub/../plan.jww", "plan.jww"},
    };
    // The last refused case names this drawing, so it has to exist before the loop starts.
    WriteFileBytes(folder / "plan.jww", Sample());
    for (const auto& settings : refused) {
        std::vector<std::string> args = {"delete", "--layers", "0:1"};
        args.insert(args.end(), settings.begin(), settings.end());
        const auto before = Snapshot(folder.path());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        // The message has to mention 上書保存, saving over the original, which is the choice for a
        // user who does want the same name in place.
        EXPECT_NE(run.err.find("上書保存"), std::string::npos) << run.err;
        // Comparing whole snapshots shows both that the drawings kept their bytes and that no new
        // file appeared.
        EXPECT_EQ(Snapshot(folder.path()), before) << args.back();
    }
    // The first entry that would replace itself is the one named.
    const CliRun named = RunCli({"delete", "--layers", "0:1", "--prefix", "", "--out", "sub", "sub/a.jww", "sub/plan.jww"});
    // Both entries would replace themselves, but a.jww comes first in the list.
    EXPECT_NE(named.err.find("sub/a.jww"), std::string::npos) << named.err;

    // An empty prefix into another folder writes the same names there.
    const CliRun elsewhere = RunCli({"delete", "--layers", "0:1", "--prefix", "", "--out", "other", "sub/plan.jww"});
    EXPECT_EQ(elsewhere.exitCode, 0) << elsewhere.err;
    // The original keeps its bytes, because the output of the same name went into the other
    // folder.
    EXPECT_EQ(ReadFileBytes(folder / "sub" / "plan.jww"), Sample());
    EXPECT_TRUE(fs::exists(folder / "other" / "plan.jww"));
}

// A layer that holds nothing in any drawing: every output is the drawing written back as read.
TEST(DeleteCommand, AnEmptyLayerWritesEveryCorpusDrawingAsRewriteDoes) {
    const std::vector<kestrin::testing::CorpusEntry> corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    TemporaryFolder folder;
    fs::create_directories(folder / "out");
    fs::create_directories(folder / "rewritten");
    std::vector<std::string> files;
    for (const auto& entry : corpus) files.push_back(platform::PathToUtf8(entry.path));

    // The empty prefix keeps the file names, so that outputs and rewritten files can be paired by
    // name, and it is allowed because the output folder is not the corpus folder. The corpus names
    // have to differ from one another, since two outputs of one name would refuse the whole run.
    const CliRun run =
        RunCli(Join({"delete", "--layers", "f:f", "--prefix", "", "--out", platform::PathToUtf8(folder / "out")}, files));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "files written: " + std::to_string(files.size()) +
                           ", read errors: 0, write errors: 0, objects deleted: 0\n");
    for (const auto& entry : corpus) {
        const fs::path rewritten = folder / "rewritten" / entry.path.filename();
        // The rewrite command reads and writes a drawing without deleting anything, so its result
        // is the reference for a deletion that finds nothing.
        ASSERT_EQ(RunCli({"rewrite", platform::PathToUtf8(entry.path), platform::PathToUtf8(rewritten)}).exitCode, 0)
            << entry.name;
        // The bytes are compared inside EXPECT_TRUE so that a failure does not print two whole
        // drawings.
        EXPECT_TRUE(ReadFileBytes(folder / "out" / entry.path.filename()) == ReadFileBytes(rewritten)) << entry.name;
    }
}

// Deleting takes objects out and leaves the others as they were drawn: the kinds stay
// interleaved as in the drawing (solids under the outlines drawn after them).
TEST(DeleteCommand, DeletingLeavesTheOtherObjectsInTheirDrawOrder) {
    const std::vector<kestrin::testing::CorpusEntry> corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    TemporaryFolder folder;
    std::vector<std::string> files;
    for (const auto& entry : corpus) files.push_back(platform::PathToUtf8(entry.path));
    const CliRun run = RunCli(Join({"delete", "--layers", "0:1,0:2", "--out", platform::PathToUtf8(folder.path())}, files));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // Sums the removed objects over the corpus, for the check after the loop.
    std::int64_t deleted = 0;
    for (const auto& entry : corpus) {
        SCOPED_TRACE(entry.name);
        jww::DrawingContext context;
        JwwData input, output;
        ResetDrawing(input);
        ResetDrawing(output);
        // The default prefix is put before the name as UTF-8 and turned back into a path, so names
        // outside ASCII also lead to the file that was written.
        const fs::path written = folder.path() / platform::PathFromUtf8("new_" + platform::PathToUtf8(entry.path.filename()));
        ASSERT_TRUE(jww::ReadJwwFile(context, platform::PathToUtf8(entry.path), input));
        ASSERT_TRUE(jww::ReadJwwFile(context, platform::PathToUtf8(written), output));
        // Builds the expected list by walking the input in draw order and adding the objects that
        // stay. The list holds the objects as well as their order, so equality covers both, and an
        // output grouped by kind would fail.
        EntityList expected;
        for (const DrawOrderEntry& item : input.store.entities.drawOrder) {
            VisitObject(input.store.entities, item, [&](const auto& object) {
                const bool onDeletedLayer = object.common.layerGroup == 0 && (object.common.layer == 1 || object.common.layer == 2);
                if (!onDeletedLayer) AddObject(expected, object);
            });
        }
        EXPECT_TRUE(output.store.entities == expected);
        deleted += CountObjects(input.store.entities) - CountObjects(expected);
    }
    // Without this the test would also pass on a corpus that has nothing on the two layers, where
    // order is kept trivially.
    EXPECT_GT(deleted, 1000);
}

// Two entries that would meet at one file refuse the run before anything is written, every such
// pair listed: (a) same name into the first entry's folder, (b) new names of two same-named
// drawings into one folder, (c) a new name that is another entry's drawing.
TEST(DeleteCommand, EntriesMeetingAtOneFileAreRefusedAndListed) {
    TemporaryFolder folder;
    for (const char* sub : {"A", "B", "C", "out"}) fs::create_directories(folder / sub);
    WriteFileBytes(folder / "A" / "plan.jww", Sample());
    WriteFileBytes(folder / "B" / "plan.jww", Sample(420));
    WriteFileBytes(folder / "A" / "new_plan.jww", Sample(700));
    WriteFileBytes(folder / "A" / "q.jww", Sample());
    WriteFileBytes(folder / "C" / "plan.jww", Sample());
    const std::string a = (folder / "A" / "plan.jww").string();
    const std::string b = (folder / "B" / "plan.jww").string();
    const std::string newA = (folder / "A" / "new_plan.jww").string();
    const std::string q = (folder / "A" / "q.jww").string();
    const std::string c = (folder / "C" / "plan.jww").string();
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> listed;  // each pair's lines, in order
    };
    const std::string out = (folder / "out").string();
    // In (b) the entry q stands between the two that meet. Its output new_q.jww is its own, so one
    // pair is listed and q is not in it. In "every pair" the outputs of b and c both fall on a,
    // which gives two pairs, a with b and a with c.
    const Case cases[] = {
        {"(a)", {"--same-name", "--out", (folder / "A").string(), a, b},
         {"2つの対象ファイルの出力ファイルが同じになります。\n" + a + "\n" + b}},
        {"(b)", {"--out", out, a, q, b},
         {"2つの対象ファイルの出力ファイルが同じになります。\n" + a + "\n" + b + "\n出力ファイル：" +
          (folder / "out" / "new_plan.jww").string()}},
        {"(c)", {"--out", (folder / "A").string(), a, newA},
         {"対象ファイルの出力ファイルが、別の対象ファイルと同じになります。\n" + a + "\n出力ファイル：" + newA +
          "\n対象ファイル：" + newA}},
        {"every pair", {"--same-name", "--out", (folder / "A").string(), a, b, q, c},
         {"\n" + a + "\n" + b + "\n", "\n" + a + "\n" + c + "\n"}},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.what);
        const auto before = Snapshot(folder.path());
        const CliRun refused = RunCli(Join({"delete", "--layers", "0:1"}, run.arguments));
        EXPECT_EQ(refused.exitCode, 2) << refused.err;
        std::size_t pairs = 0;
        // Counts the messages by their program name, one per pair. Together with the texts
        // searched for below this catches both a missing pair and one too many.
        for (std::size_t at = refused.err.find("kestrin-cli: "); at != std::string::npos;
             at = refused.err.find("kestrin-cli: ", at + 1)) {
            ++pairs;
        }
        EXPECT_EQ(pairs, run.listed.size()) << refused.err;
        for (const std::string& text : run.listed) EXPECT_NE(refused.err.find(text), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
        // Refusing comes before any writing, so even entries that meet nobody, such as q, are left
        // without an output.
        EXPECT_TRUE(Snapshot(folder.path()) == before);
    }
}

// The same drawing named twice, however spelled, is run once.
TEST(DeleteCommand, ADrawingListedTwiceIsRunOnce) {
    TemporaryFolder folder;
    fs::create_directories(folder / "A");
    WriteFileBytes(folder / "A" / "plan.jww", Sample());
    const std::string plan = (folder / "A" / "plan.jww").string();
    const std::string again = (folder / "A" / "." / "plan.jww").string();
    // The output is the drawing itself, so the two spellings also have to be recognised as one
    // drawing before entries are checked for meeting at one file; otherwise the run would be
    // refused.
    const CliRun run = RunCli({"delete", "--layers", "0:1", "--same-name", "--out", (folder / "A").string(), plan, again});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "files written: 1, read errors: 0, write errors: 0, objects deleted: 5\n");
    // The notice quotes the later spelling, the one that was dropped. It is only a notice, and the
    // run still ends with 0.
    EXPECT_EQ(run.err, again + ": listed more than once, processed once\n");
}

TEST(DeleteCommand, JsonListsEveryFileInInputOrderWithBothErrorLists) {
    TemporaryFolder folder;
    // A folder that is not empty takes the place of the output file, so that this one drawing can
    // be read but its output cannot be written.
    fs::create_directories(folder / "out" / "new_blocked.jww" / "in the way");
    const std::string images = (folder / "images.jww").string();
    const std::string missing = (folder / "missing.jww").string();
    const std::string blocked = (folder / "blocked.jww").string();
    const std::string plain = (folder / "plain.jww").string();
    WriteFileBytes(images, Sample(700, true));
    WriteFileBytes(blocked, Sample());
    WriteFileBytes(plain, Sample(420));
    const std::string out = (folder / "out").string();

    // Three jobs may finish in any order, while the report has to follow the order of the command
    // line.
    const CliRun run = RunCli({"delete", "--json", "--jobs", "3", "--layers", "0:1", "--out", out, images, missing,
                               blocked, plain});
    // One unreadable and one unwritable file make the exit code 1, although the other two drawings
    // were written.
    EXPECT_EQ(run.exitCode, 1);
    const nlohmann::json report = nlohmann::json::parse(run.out);  // the report alone on standard output
    ASSERT_EQ(report["files"].size(), 4u);
    for (const auto& file : report["files"]) {
        for (const char* key : {"input", "output", "status", "message"}) EXPECT_TRUE(file[key].is_string()) << key;
        // The counts are present as integers even for the missing file, so a reader of the report
        // does not have to test for null.
        for (const char* key : {"objectsBefore", "objectsAfter", "imagesBefore", "imagesAfter"}) {
            EXPECT_TRUE(file[key].is_number_integer()) << key;
        }
    }
    const auto& f = report["files"];
    const std::string outImages = (folder / "out" / "new_images.jww").string();
    const std::string outBlocked = (folder / "out" / "new_blocked.jww").string();
    const std::string outPlain = (folder / "out" / "new_plain.jww").string();
    EXPECT_EQ(f[0]["input"], images);
    EXPECT_EQ(f[0]["output"], outImages);
    EXPECT_EQ(f[0]["status"], "written");
    EXPECT_EQ(f[0]["message"], "");
    EXPECT_EQ(f[0]["objectsBefore"], 14);
    // Of 14 objects the 5 on layer 0-1 and one image text go, 14 - 6 = 8.
    EXPECT_EQ(f[0]["objectsAfter"], 8);  // the image text of a.bmp lies on 0-1
    EXPECT_EQ(f[0]["imagesBefore"], 2);
    EXPECT_EQ(f[0]["imagesAfter"], 1);
    EXPECT_EQ(f[1]["input"], missing);
    // For a drawing that could not be read no output path is given, whereas a failed write does
    // name the path it was meant for.
    EXPECT_EQ(f[1]["output"], "");
    EXPECT_EQ(f[1]["status"], "read-error");
    EXPECT_EQ(f[1]["message"], "ファイルが見つかりません");
    EXPECT_EQ(f[2]["input"], blocked);
    EXPECT_EQ(f[2]["output"], outBlocked);
    EXPECT_EQ(f[2]["status"], "write-error");
    EXPECT_NE(f[2]["message"], "");
    EXPECT_EQ(f[3]["input"], plain);
    EXPECT_EQ(f[3]["status"], "written");
    EXPECT_EQ(f[3]["objectsAfter"], 7);
    // The two lists name different things: read errors the inputs, write errors the outputs.
    EXPECT_EQ(report["readErrors"], nlohmann::json::array({missing}));
    EXPECT_EQ(report["writeErrors"], nlohmann::json::array({outBlocked}));

    // The image that survives is the one whose text was kept, written uncompressed.
    jww::DrawingContext context;
    JwwData written;
    ResetDrawing(written);
    ASSERT_TRUE(jww::ReadJwwFile(context, outImages, written).ok());
    // Images are indexed from 1, so an upper bound of 1 means that exactly one is left.
    ASSERT_EQ(written.store.images.upperBound(), 1);
    EXPECT_EQ(written.store.images[1].name.utf8(), "b.jpg");
    EXPECT_EQ(written.store.images[1].data, std::string(600, 'J'));

    // Messages and the summary go to the error stream.
    EXPECT_NE(run.err.find(missing + ": ファイルが見つかりません（コード -1）\n"), std::string::npos);
    EXPECT_NE(run.err.find(outBlocked + ": 書き込めません（"), std::string::npos);
    // Only written drawings count towards the deleted objects: 6 from images.jww and 5 from
    // plain.jww make 11, and the blocked drawing adds nothing. With --json the summary moves here
    // so that standard output stays parseable.
    EXPECT_TRUE(run.err.ends_with("files written: 2, read errors: 1, write errors: 1, objects deleted: 11\n"))
        << run.err;
}

#ifndef _WIN32
TEST(DeleteCommand, JsonReportSurvivesAFileNameThatIsNotUtf8) {
    TemporaryFolder folder;
    const std::string name = "plan\x93\x7d.jww";  // a code page 932 name, as unpacked from a Windows archive
    WriteFileBytes(folder / name, Sample());
    const CliRun run = RunCli({"delete", "--json", "--layers", "0:1", "--out", folder.path().string(),
                               (folder / name).string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["files"][0]["status"], "written");
    // JSON text has to be UTF-8. The byte 0x93 is not valid there and becomes the replacement
    // character, while 0x7d is plain ASCII and stays as the closing brace.
    EXPECT_TRUE(report["files"][0]["input"].get<std::string>().ends_with("plan\xEF\xBF\xBD}.jww"));
    // The replacement is made in the report only; the output file's name keeps the original bytes.
    EXPECT_TRUE(fs::exists(folder / ("new_" + name)));
}
#endif

// A drawing marked read-only is left as it is by a same-name run, and by a run whose output of
// that name is marked so; it is reported as read-only and the run ends with 1.
TEST(DeleteCommand, ReadOnlyDrawingsAreReportedAndKept) {
    TemporaryFolder folder;
    fs::create_directories(folder / "out");
    WriteFileBytes(folder / "ro.jww", Sample());
    WriteFileBytes(folder / "rw.jww", Sample());
    WriteFileBytes(folder / "out" / "new_rw.jww", "older output");
    // Write permission is taken from owner, group and others alike, so that no class of user is
    // left with it.
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(folder / "ro.jww", kWrite, fs::perm_options::remove);
    fs::permissions(folder / "out" / "new_rw.jww", kWrite, fs::perm_options::remove);
    const std::string ro = (folder / "ro.jww").string();
    const std::string rw = (folder / "rw.jww").string();

    // The output folder is the drawings' own, so each output is its input. The marked drawing is
    // refused while the other in the same run is still replaced.
    const CliRun same = RunCli({"delete", "--json", "--layers", "0:1", "--same-name", "--out", folder.path().string(), ro, rw});
    EXPECT_EQ(same.exitCode, 1);
    const nlohmann::json report = nlohmann::json::parse(same.out);
    EXPECT_EQ(report["files"][0]["status"], "write-error");
    EXPECT_EQ(report["files"][0]["message"], "読み取り専用");
    EXPECT_EQ(report["writeErrors"], nlohmann::json::array({ro}));
    EXPECT_NE(same.err.find(ro + ": 書き込めません（読み取り専用）\n"), std::string::npos) << same.err;
    EXPECT_TRUE(ReadFileBytes(folder / "ro.jww") == Sample());
    // The writable drawing did change, which shows that one read-only file does not stop the rest
    // of the run.
    EXPECT_TRUE(ReadFileBytes(folder / "rw.jww") != Sample());

    // Here the input is writable and the existing output of the new name is marked, so it is the
    // target's mark that decides.
    const CliRun renamed = RunCli({"delete", "--layers", "0:1", "--out", (folder / "out").string(), rw});
    EXPECT_EQ(renamed.exitCode, 1);
    EXPECT_NE(renamed.err.find("new_rw.jww: 書き込めません（読み取り専用）"), std::string::npos) << renamed.err;
    EXPECT_EQ(ReadFileBytes(folder / "out" / "new_rw.jww"), "older output");
}

TEST(DeleteCommand, DryRunReportsWhatWouldBeWrittenAndWritesNothing) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "plan.jww", Sample());
    const auto before = Snapshot(folder.path());
    // Same name into its own folder is the case where a real run would replace the drawing, so an
    // unchanged snapshot is a meaningful check.
    const CliRun run = RunCli({"delete", "--dry-run", "--json", "--layers", "0:1", "--same-name", "--out",
                               folder.path().string(), (folder / "plan.jww").string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["files"][0]["status"], "dry-run");
    EXPECT_EQ(report["files"][0]["output"], (folder / "plan.jww").string());
    EXPECT_EQ(report["files"][0]["objectsAfter"], 7);
    // The numbers are those of a real run, 12 - 7 = 5 objects deleted, but the wording says "would
    // be written" and the status is dry-run, so neither can be taken for a finished run.
    EXPECT_EQ(run.err, "files that would be written: 1, read errors: 0, write errors: 0, objects deleted: 5\n");
    EXPECT_EQ(Snapshot(folder.path()), before);
}

TEST(DeleteCommand, SecondOfThreeUnreadableExitsOneAndWritesTheOthers) {
    TemporaryFolder folder;
    fs::create_directories(folder / "out");
    WriteFileBytes(folder / "a.jww", Sample());
    // These few bytes are too little for a drawing, so reading fails although the file exists.
    WriteFileBytes(folder / "b.jww", "JwwData.");
    WriteFileBytes(folder / "c.jww", Sample());
    const CliRun run = RunCli({"delete", "--layers", "0:1", "--out", (folder / "out").string(),
                               (folder / "a.jww").string(), (folder / "b.jww").string(), (folder / "c.jww").string()});
    // The exit codes tell failures apart: 1 when single files failed and the others were
    // processed, 2 when the run was refused as a whole.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "files written: 2, read errors: 1, write errors: 0, objects deleted: 10\n");
    EXPECT_TRUE(run.err.starts_with((folder / "b.jww").string() + ": ")) << run.err;
    const auto written = Snapshot(folder / "out");
    EXPECT_EQ(written.size(), 2u);
    // With two files in the folder and both names present, there can be no output for the
    // unreadable drawing.
    EXPECT_EQ(written.count("new_a.jww") + written.count("new_c.jww"), 2u);
}

TEST(DeleteCommand, RefusedSettingsExitTwoAndTouchNothing) {
    TemporaryFolder folder;
    fs::create_directories(folder / "out");
    WriteFileBytes(folder / "plan.jww", Sample());
    const std::string file = (folder / "plan.jww").string();
    const std::string out = (folder / "out").string();
    // Builds "0:*,1:*" and so on up to "F:*", which marks all 256 layers. Such a selection is
    // refused because nothing would remain in a drawing.
    std::string everyGroup;
    for (const char* g : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "F"}) {
        everyGroup += std::string(everyGroup.empty() ? "" : ",") + g + ":*";
    }

    struct Case {
        std::vector<std::string> arguments;
        std::string message;  // the whole error stream; empty: only the exit code is checked
    };
    // The common part of three messages; the offending text follows on a line of its own.
    const std::string pathInName =
        "kestrin-cli: 別名保存で前付・後付する文字にフォルダの区切り（\\ や /）は使えません。\n";
    // The exemptions 0 to 4 are refused together, with or without 5. Of the options for naming
    // only one may be given, whichever comes first on the command line. Cases with an empty
    // message still have to print something.
    const Case cases[] = {
        {{"--layers", "0:1"}, "kestrin-cli: ファイルが選択されていません。\n"},
        {{"--layers", everyGroup, file}, "kestrin-cli: 全てのレイヤが選択されています。\n"},
        {{"--layers", "0:1", "--exempt", "0,1,2,3,4", file}, "kestrin-cli: Optionの指定が不正です。\n"},
        {{"--layers", "0:1", "--exempt", "0,1,2,3,4,5", file}, "kestrin-cli: Optionの指定が不正です。\n"},
        // A prefix or suffix that leads the new names into a folder, existing or not.
        {{"--layers", "0:1", "--prefix", "sub/", file}, pathInName + "sub/\n"},
        {{"--layers", "0:1", "--prefix", "../", file}, pathInName + "../\n"},
        {{"--layers", "0:1", "--suffix", "/x", file}, pathInName + "/x\n"},
        // Names Windows would take for a device or another file, refused on every system.
        {{"--layers", "0:1", "--suffix", "NUL", file}, ""},
        {{"--layers", "0:1", "--suffix", "~1", file}, ""},
        {{"--layers", "0:1", "--prefix", "a:", file}, ""},
        {{"--layers", "0:x", file}, ""},
        {{"--layers", "0:1", "--exempt", "visible", file}, ""},
        {{file}, ""},  // no layer by position or by name
        {{"--layers", "0:1", "--same-name", "--prefix", "p_", file}, ""},
        {{"--layers", "0:1", "--prefix", "p_", "--suffix", "_s", file}, ""},
        {{"--layers", "0:1", "--suffix", "_s", "--same-name", file}, ""},
        {{"--layers", "0:1", "--jobs", "0", file}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        // Both the folder given with --out and the current folder are out, so a file written
        // through either of them would show up in the one folder that is checked to be empty.
        const CurrentFolder current(folder / "out");  // the default output folder as well
        const CliRun run = RunCli(Join({"delete", "--out", out}, c.arguments));
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
        if (!c.message.empty()) {
            EXPECT_EQ(run.err, c.message);
        }
        EXPECT_TRUE(fs::is_empty(folder / "out"));
        // The drawing is the only file left; the empty out folder is not counted in a snapshot.
        EXPECT_EQ(Snapshot(folder.path()).size(), 1u);
    }
}

}  // namespace
}  // namespace kestrin::cli
