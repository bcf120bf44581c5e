// kestrin-cli info and rewrite, run as the command line runs them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/run_command_line.h"
#include "jww/jww_file.h"
#include "tests/support/cli_run.h"
#include "tests/support/corpus.h"
#include "tools/sample_drawing.h"

namespace kestrin::cli {
namespace {

using kestrin::testing::CliRun;
using kestrin::testing::CorpusEntry;
using kestrin::testing::LoadCorpus;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::RunCli;
using kestrin::testing::TemporaryFolder;


// Runs the info and rewrite commands through RunCli and checks exit codes, both output streams and
// the files written. The corpus tests take their expected values from the loaded entries, while
// the others build a sample drawing in a temporary folder. Across the tests, 0 is a clean run, 1 a
// drawing that could not be handled, and 2 a usage error or an output that refuses the text. The
// last test calls RunCommandLine directly, because it has to hand in a stream of its own.
TEST(InfoCommand, JsonGivesTheManifestCountsForEveryCorpusDrawing) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    std::vector<std::string> arguments{"info", "--json"};
    for (const CorpusEntry& entry : corpus) arguments.push_back(entry.path.string());
    const CliRun run = RunCli(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::size_t index = 0;
    // The report has one JSON object per line, in the order of the arguments, so a running index
    // is enough to pair a line with its corpus entry.
    for (std::string line; std::getline(lines, line); ++index) {
        // This has to stop the test: an extra line would otherwise index past the end of the
        // corpus.
        ASSERT_LT(index, corpus.size());
        const CorpusEntry& entry = corpus[index];
        SCOPED_TRACE(entry.name);
        const nlohmann::json report = nlohmann::json::parse(line);
        EXPECT_EQ(report["file"], entry.path.string());
        EXPECT_EQ(report["version"], entry.version);
        EXPECT_EQ(report["strings"], entry.strings);
        // Goes through the kinds the entry lists, so a further kind in the report would not fail
        // here.
        for (const auto& [kind, count] : entry.objects) EXPECT_EQ(report["objects"][kind], count) << kind;
        EXPECT_EQ(report["blockDefinitions"].size(), static_cast<std::size_t>(entry.blockDefinitions));
        EXPECT_EQ(report["blockMembers"], entry.blockMembers);
        EXPECT_EQ(report["images"].size(), static_cast<std::size_t>(entry.images));
        ASSERT_EQ(report["layers"].size(), 256u);
        for (const auto& layer : report["layers"]) {
            const int i = layer["group"].get<int>() + 16 * layer["layer"].get<int>();
            const auto listed = entry.objectsByLayer.find(i);
            // The entry leaves out layers that hold nothing, while the report lists all 256, so a
            // missing key stands for a count of 0.
            EXPECT_EQ(layer["objects"], listed == entry.objectsByLayer.end() ? 0 : listed->second);
        }
    }
    // Catches output that ends early; with no lines at all the loop body would never run and
    // nothing else would fail.
    EXPECT_EQ(index, corpus.size());
}

// The bad file comes second and must not cost the good one its report: the exit code is 1, yet the
// sample's layer name and version are on the output. Comparing the whole error text also shows
// that the good file adds nothing to it.
TEST(InfoCommand, TextShowsNamedLayersAndAFailedFileGivesExitOne) {
    TemporaryFolder folder;
    const std::string sample = (folder / "sample.jww").string();
    jww::DrawingContext context;
    JwwData drawing = tools::MakeSampleDrawing(600);
    ASSERT_TRUE(jww::WriteJwwFile(context, sample, drawing, 600));
    const std::string bad = (folder / "bad.jww").string();
    kestrin::testing::WriteFileBytes(bad, "not a drawing");

    const CliRun run = RunCli({"info", sample, bad});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("壁"), std::string::npos);
    EXPECT_NE(run.out.find("version      600"), std::string::npos);
    EXPECT_EQ(run.err, bad + ": Ｊｗｗ形式のファイルではありません（コード -1）\n");
}

TEST(RewriteCommand, ReproducesEveryCorpusDrawingByteForByte) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    TemporaryFolder folder;
    for (const CorpusEntry& entry : corpus) {
        const std::string output = (folder.path() / entry.path.filename()).string();
        const CliRun run = RunCli({"rewrite", entry.path.string(), output});
        ASSERT_EQ(run.exitCode, 0) << entry.name << ": " << run.err;
        // The bytes are compared inside EXPECT_TRUE so that a mismatch prints the drawing's name
        // and not two whole binary files.
        EXPECT_TRUE(ReadFileBytes(output) == ReadFileBytes(entry.path)) << entry.name;
    }
}

TEST(CommandLine, UsageErrorsExitTwoAndHelpAndVersionExitZero) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    // "info" alone is refused for want of a drawing, but "info --help" exits 0, so a request for
    // help needs no drawing.
    for (const Case& c : {Case{{}, 2}, Case{{"frobnicate"}, 2}, Case{{"info"}, 2}, Case{{"rewrite", "a.jww"}, 2},
                          Case{{"info", "--bogus", "a.jww"}, 2}, Case{{"--help"}, 0}, Case{{"info", "--help"}, 0},
                          Case{{"--version"}, 0}}) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << ::testing::PrintToString(c.arguments) << run.err;
    }
    EXPECT_EQ(RunCli({"--version"}).out, std::string(VersionText()) + "\n");
    // The arguments are well formed here and only the input is missing, which is why the code is 1
    // and not the 2 of a usage error.
    const CliRun rewriteMissing = RunCli({"rewrite", "/nonexistent/in.jww", "/tmp/out.jww"});
    EXPECT_EQ(rewriteMissing.exitCode, 1);
    EXPECT_NE(rewriteMissing.err.find("/nonexistent/in.jww: ファイルが見つかりません（コード -1）"), std::string::npos)
        << rewriteMissing.err;
}

// An output stream that takes nothing, as a full disk does.
class RefusingBuffer : public std::streambuf {
protected:
    // No put area is ever set, so a single character written ends up here, and eof makes the
    // stream turn bad.
    int_type overflow(int_type) override { return traits_type::eof(); }
    // Reporting 0 characters taken makes the insertion of a string fail as well; both overrides
    // are needed to refuse every way of writing.
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

TEST(CommandLine, OutputThatCannotBeWrittenIsAnErrorWithAMessage) {
    TemporaryFolder folder;
    const std::string sample = (folder.path() / "sample.jww").string();
    JwwData drawing = tools::MakeSampleDrawing(600);
    jww::ArchiveTagState tags;
    kestrin::testing::WriteFileBytes(sample, jww::EncodeJwwDrawing(drawing, 600, tags));
    // The first element spells out its type so that the braced lists after it are read as argument
    // vectors too. The delete run is included with --quiet because its JSON report still goes to
    // the output.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"info", sample}, {"info", "--json", sample}, {"--version"}, {"--help"},
          {"delete", "--layers", "0:1", "--json", "--quiet", "--out", folder.path().string(), sample}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        // A failed output gives 2 even where the command itself had nothing to complain of, and
        // the error stream, which still works, carries the one message.
        EXPECT_EQ(RunCommandLine(arguments, out, err), 2);
        EXPECT_EQ(err.str(), "kestrin-cli: the output could not be written\n");
    }
}

}  // namespace
}  // namespace kestrin::cli
