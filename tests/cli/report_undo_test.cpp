// kestrin-cli delete --report and --backup, and kestrin-cli undo, over corpus copies.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "jww/jww_file.h"
#include "model/layer_address.h"
#include "model/store_operations.h"
#include "platform/sha256.h"
#include "tests/support/cli_run.h"
#include "tests/support/corpus.h"
#include "tests/support/folder_state.h"

namespace kestrin::cli {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::CliRun;
using kestrin::testing::CorpusEntry;
using kestrin::testing::LoadCorpus;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::RunCli;
using kestrin::testing::Snapshot;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

using Files = std::map<std::string, std::string>;

// Every corpus drawing copied into in/, the first few of them one and two folders deeper.
class CorpusTree : public ::testing::Test {
protected:
    // Copies go by index modulo three: d0 and d3 into in, d1 into in/sub, d2 into in/sub/deep, d4
    // into in/sub again. The tests rely on d0.jww and d1.jww lying there.
    void SetUp() override {
        corpus = LoadCorpus();
        // Four drawings are enough to put at least one in each of the three folders. A skip in
        // SetUp also keeps the test body from running.
        if (corpus.size() < 4) GTEST_SKIP() << "the drawing corpus is missing";
        for (std::size_t i = 0; i < corpus.size(); ++i) {
            const fs::path folder = i % 3 == 0 ? fs::path("in") : i % 3 == 1 ? fs::path("in") / "sub" : fs::path("in") / "sub" / "deep";
            fs::create_directories(root.path() / folder);
            const fs::path copy = folder / ("d" + std::to_string(i) + ".jww");
            WriteFileBytes(root.path() / copy, ReadFileBytes(corpus[i].path));
            // The key is the copy's full path as text, the same spelling the tests expect in a
            // report's "input". The pointers lead into corpus, so that vector must not grow or be
            // reassigned after this loop.
            byCopy[(root.path() / copy).string()] = &corpus[i];
        }
    }
    std::string path(const std::string& relative) const { return (root / relative).string(); }

    TemporaryFolder root;
    std::vector<CorpusEntry> corpus;
    std::map<std::string, const CorpusEntry*> byCopy;
};

// A report that is not valid JSON makes parse throw, which fails the calling test.
nlohmann::json ReadJson(const fs::path& file) { return nlohmann::json::parse(ReadFileBytes(file)); }

TEST_F(CorpusTree, ReportCountsRemovedObjectsPerLayerAsTheDrawingsCountThem) {
    // Layers are written as hexadecimal digits, so 0:a is layer 10 of group 0, which the list {1,
    // 3, 10} below repeats in decimal.
    const CliRun run = RunCli({"delete", "--layers", "0:1,0:3,0:a", "-r", "--out", path("out"), "--report",
                               path("r.json"), path("in")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json report = ReadJson(root / "r.json");
    ASSERT_EQ(report["drawings"].size(), corpus.size());
    EXPECT_EQ(report["layers"], "0:1,0:3,0:a");
    for (const nlohmann::json& row : report["drawings"]) {
        // at() throws for a path that is not one of the fixture's copies, so a row whose input is
        // spelled differently fails here.
        const CorpusEntry& drawing = *byCopy.at(row["input"].get<std::string>());
        SCOPED_TRACE(drawing.name);
        EXPECT_EQ(row["result"], "written");
        std::int64_t before = 0;
        // The manifest counts objects by kind, so the total before the run is the sum over the
        // kinds.
        for (const auto& [kind, count] : drawing.objects) before += count;
        EXPECT_EQ(row["objectsBefore"], before);

        // Against the manifest's counts per layer, and the names the drawing gives its layers.
        JwwData read;
        ResetDrawing(read);
        jww::DrawingContext context;
        ASSERT_TRUE(jww::ReadJwwFile(context, row["input"].get<std::string>(), read).ok());
        std::map<std::string, std::int64_t> expected;
        // Builds the keys the report uses: layer 10 picks 'A' from the digits and becomes "0-A". A
        // layer the manifest does not list gets no entry, so the report must leave it out too; a
        // row with a count of 0 would make the maps differ.
        for (int layer : {1, 3, 10}) {
            const auto count = drawing.objectsByLayer.find(LayerIndex(0, layer));
            if (count != drawing.objectsByLayer.end()) expected[std::string("0-") + "0123456789ABCDEF"[layer]] = count->second;
        }
        std::map<std::string, std::int64_t> removed;
        std::int64_t removedTotal = 0;
        for (const nlohmann::json& layer : row["removedByLayer"]) {
            removed[layer["layer"]] = layer["objects"];
            removedTotal += layer["objects"].get<std::int64_t>();
            // The way back from the report's label to an index: "0-A" without its first two
            // characters is "A", read in base 16 as 10. The group is fixed at 0 because the run
            // named only layers of group 0.
            const int index = LayerIndex(0, std::stoi(layer["layer"].get<std::string>().substr(2), nullptr, 16));
            EXPECT_EQ(layer["name"], read.header.layerName[index].utf8());
        }
        EXPECT_EQ(removed, expected);
        // The total is summed from the report's own rows, so this ties objectsBefore,
        // removedByLayer and objectsAfter together.
        EXPECT_EQ(row["objectsAfter"], before - removedTotal);

        // The size and digest of the file as it lies in the output tree.
        const std::string written = ReadFileBytes(row["output"].get<std::string>());
        EXPECT_EQ(row["bytes"], written.size());
        EXPECT_EQ(row["sha256"], platform::Sha256Hex(written));
        // This run had no --backup, so the field is present as null rather than as an empty path.
        EXPECT_TRUE(row["backup"].is_null());
    }

    // The same run as CSV: a byte-order mark, a header and a line per drawing.
    ASSERT_EQ(RunCli({"delete", "--layers", "0:1", "-r", "--out", path("out"), "--report", path("r.CSV"), path("in")})
                  .exitCode,
              0);
    // The upper-case extension in r.CSV must select the CSV form just as a lower-case one would.
    const std::string csv = ReadFileBytes(root / "r.CSV");
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBFinput,output,result,")) << csv.substr(0, 40);
    // One line for the header and one for each drawing, the last one ended by a newline as well.
    // With 10 drawings that makes 11.
    EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), corpus.size() + 1);

    // The report's extension chooses its format, and .txt stands for none: the run ends with 2 and
    // leaves no report behind.
    const CliRun other = RunCli({"delete", "--layers", "0:1", "--report", path("r.txt"), path("in/d0.jww")});
    EXPECT_EQ(other.exitCode, 2);
    EXPECT_FALSE(fs::exists(root / "r.txt"));
}

TEST_F(CorpusTree, ReportListsUnreadableAndRefusedDrawings) {
    WriteFileBytes(root / "in" / "broken.jww", "JwwData.");
    const CliRun run = RunCli({"delete", "--layers", "0:1", "-r", "--out", path("out"), "--report", path("r.json"), path("in")});
    // One unreadable drawing turns the exit code to 1, but the run still goes through and writes
    // its report. A run refused as a whole, as further down, ends with 2.
    EXPECT_EQ(run.exitCode, 1);
    const nlohmann::json report = ReadJson(root / "r.json");
    const auto broken = std::find_if(report["drawings"].begin(), report["drawings"].end(),
                                     [&](const auto& row) { return row["input"] == (root.path() / "in" / "broken.jww").string(); });
    // Must be an ASSERT, since the lines below dereference the iterator.
    ASSERT_NE(broken, report["drawings"].end());
    EXPECT_EQ((*broken)["result"], "unreadable");
    EXPECT_NE((*broken)["message"], "");
    EXPECT_TRUE((*broken)["sha256"].is_null());

    // A refused run writes nothing but the report, every drawing in it refused.
    fs::remove(root / "in" / "broken.jww");
    // Taken after broken.jww is removed, so the comparison after the refused run covers just the
    // corpus copies.
    const Files before = Snapshot(root / "in");
    // Here --out names the input tree itself.
    const CliRun refused = RunCli({"delete", "--layers", "0:1", "--prefix", "", "-r", "--out", path("in"), "--report",
                                   path("refused.json"), path("in")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(Snapshot(root / "in"), before);
    const nlohmann::json refusedReport = ReadJson(root / "refused.json");  // kept: the loop walks into it
    for (const nlohmann::json& row : refusedReport["drawings"]) EXPECT_EQ(row["result"], "refused");
}

TEST_F(CorpusTree, UndoPutsBackEveryReplacedDrawingAndLeavesAnEditedOneAlone) {
    const Files originals = Snapshot(root / "in");
    const CliRun first = RunCli({"delete", "--layers", "0:1,0:3", "-r", "--same-name", "--backup", "--report",
                                 path("r1.json"), path("in")});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The originals are kept beside the tree, in one folder of this run.
    ASSERT_EQ(fs::exists(root / "in" / "Kestrin-backup"), true);
    // Lists the folders anew at each call, as the second run adds one. Directory order is
    // unspecified, so an element is picked by index only while there is a single folder.
    const auto runFolders = [&] {
        std::vector<fs::path> folders;
        for (const auto& item : fs::directory_iterator(root / "in" / "Kestrin-backup")) folders.push_back(item.path());
        return folders;
    };
    ASSERT_EQ(runFolders().size(), 1u);
    // Equal snapshots mean the run folder repeats the subfolders of in/ and holds the same bytes,
    // with no file missing and none added.
    EXPECT_EQ(Snapshot(runFolders()[0]), originals);
    const Files afterFirst = [&] {
        Files files = Snapshot(root / "in");
        // Snapshot names are relative to the folder it was given, so this prefix drops the kept
        // originals and leaves the drawings the first run wrote.
        std::erase_if(files, [](const auto& file) { return file.first.starts_with("Kestrin-backup"); });
        return files;
    }();

    // A second run keeps the first run's outputs in a folder of its own and never takes the
    // kept files for drawings.
    const CliRun second = RunCli({"delete", "--layers", "0:2", "-r", "--same-name", "--backup", "--report",
                                  path("r2.json"), path("in")});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // By now in/ also holds a kept copy of each drawing. A recursive walk that entered
    // Kestrin-backup would report twice corpus.size().
    EXPECT_EQ(ReadJson(root / "r2.json")["drawings"].size(), corpus.size());
    ASSERT_EQ(runFolders().size(), 2u);

    // Undoing the second run gives the first run's outputs back.
    const CliRun undoSecond = RunCli({"undo", path("r2.json")});
    EXPECT_EQ(undoSecond.exitCode, 0) << undoSecond.err;
    for (const auto& [name, bytes] : afterFirst) EXPECT_EQ(ReadFileBytes(root / "in" / name), bytes) << name;

    // Undoing the first gives every original back byte for byte, except a drawing edited since.
    const std::string edited = (fs::path("sub") / "d1.jww").string();
    WriteFileBytes(root / "in" / edited, "edited after the run");
    const CliRun undoFirst = RunCli({"undo", path("r1.json")});
    // The edited drawing is passed over and named in the error output, which makes the exit code
    // 1, while the others are still put back.
    EXPECT_EQ(undoFirst.exitCode, 1);
    EXPECT_NE(undoFirst.err.find("changed since the run: " + (root.path() / "in" / edited).string()), std::string::npos) << undoFirst.err;
    for (const auto& [name, bytes] : originals) {
        if (name == edited) continue;
        EXPECT_EQ(ReadFileBytes(root / "in" / name), bytes) << name;
    }
    EXPECT_EQ(ReadFileBytes(root / "in" / edited), "edited after the run");

    // A report that cannot be read changes nothing.
    WriteFileBytes(root / "bad.json", "{\"drawings\": ");
    // A report cut off in the middle gives 2, apart from the 1 of an undo that left a drawing out.
    EXPECT_EQ(RunCli({"undo", path("bad.json")}).exitCode, 2);
}

TEST_F(CorpusTree, BackupKeepsAnEarlierRunsOutputBeforeANewNameRunReplacesIt) {
    ASSERT_EQ(RunCli({"delete", "--layers", "0:1", "-r", "--out", path("out"), path("in")}).exitCode, 0);
    const Files earlier = Snapshot(root / "out");
    // Both runs read the same drawings and write under the same names into out/, so this one
    // replaces each output of the first.
    const CliRun again = RunCli({"delete", "--layers", "0:3", "-r", "--backup", "--out", path("out"), "--report",
                                 path("r.json"), path("in")});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    fs::path runFolder;
    // Only the second run used --backup, so the loop meets one folder. It lies under out/, where
    // the replaced files were, and not under in/.
    for (const auto& item : fs::directory_iterator(root / "out" / "Kestrin-backup")) runFolder = item.path();
    EXPECT_EQ(Snapshot(runFolder), earlier);
    // Undone, the earlier outputs are back.
    ASSERT_EQ(RunCli({"undo", path("r.json")}).exitCode, 0);
    // Compared name by name rather than as whole snapshots, so a backup folder remaining in out/
    // does not matter.
    for (const auto& [name, bytes] : earlier) EXPECT_EQ(ReadFileBytes(root / "out" / name), bytes) << name;
}

}  // namespace
}  // namespace kestrin::cli
