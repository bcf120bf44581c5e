// kestrin-cli delete with layers chosen by name: the pattern lists, the report of where each
// pattern landed, and the same files as a run by the positions the names stand for.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "cli/layer_spec.h"
#include "platform/file_access.h"
#include "tests/support/cli_run.h"
#include "tests/support/corpus.h"
#include "tests/support/error_of.h"
#include "tests/support/folder_state.h"

namespace kestrin::cli {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::CliRun;
using kestrin::testing::CorpusEntry;
using kestrin::testing::ErrorOf;
using kestrin::testing::LoadCorpus;
using kestrin::testing::RunCli;
using kestrin::testing::Snapshot;
using kestrin::testing::TemporaryFolder;

// Follows layer names from a comma-separated pattern list to the objects deleted.
// ParseNamePatterns is tested directly; the delete and layers commands run through RunCli and are
// judged by their JSON reports and the files they leave. ExpectedLanding tells where each pattern
// should be found, and Position turns a reported layer into the same "g-l" form, so that the two
// compare as sets. The main test deletes by name in one run and by position in one run per
// drawing, then compares the two folders.
std::string Utf8(const fs::path& path) { return platform::PathToUtf8(path); }

// Reduces the patterns to their texts, so that a whole list can be compared with plain strings and
// printed when it differs.
std::vector<std::string> Texts(const std::vector<NamePattern>& patterns) {
    std::vector<std::string> texts;
    for (const NamePattern& p : patterns) texts.push_back(p.text());
    return texts;
}

TEST(NamePatternList, SplitsAtCommasThatNoBackslashEscapes) {
    struct Case {
        const char* list;
        std::vector<std::string> patterns;
    };
    // The literals double each backslash. The list A\,B,C gives "A,B" and "C", since the first
    // comma is escaped; in A\\,B the backslash itself is escaped, so the comma splits and the
    // patterns are "A\" and "B". White space around a name stays in the text, as the row with the
    // wide space shows.
    const Case cases[] = {
        {"寸法,ﾊｯﾁ,*注記*", {"寸法", "ﾊｯﾁ", "*注記*"}},
        {"A\\,B,C", {"A,B", "C"}},
        {"A\\\\,B", {"A\\", "B"}},
        {"C:\\tmp", {"C:\\tmp"}},  // any other backslash stands for itself
        {"\u3000寸法 ", {"\u3000寸法 "}},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseNamePatterns(c.list);
        // Has to stop the test, since value() is read on the next line and a refused list has
        // none.
        ASSERT_TRUE(parsed) << c.list << ": " << parsed.error();
        EXPECT_EQ(Texts(parsed.value()), c.patterns) << c.list;
    }
    // One blank pattern refuses the whole list, wherever it stands: alone, in the middle, at the
    // end or at the start. The wide space counts as white space too.
    for (const char* list : {"", "a,,b", "a,", ",a", "\u3000"}) EXPECT_FALSE(ParseNamePatterns(list)) << "'" << list << "'";
    // The text after the comma is a single space, and the message quotes it untrimmed.
    EXPECT_EQ(ErrorOf(ParseNamePatterns("寸法, ")),
              "' ' is no name: a name pattern needs a character other than white space");
}

// Where the names of the issue's example land in the corpus: by drawing, the positions
// ("g-l", hexadecimal) each pattern selects. Drawings not listed have none of the names.
const std::map<std::string, std::map<std::string, std::set<std::string>>>& ExpectedLanding() {
    // The seven Jw_cad 8 drawings share these positions. The map is copied into kLanding below, so
    // it has to be declared first.
    static const std::map<std::string, std::set<std::string>> kJwcad8 = {
        {"寸法", {"8-4"}}, {"通り芯", {"8-0"}}, {"ﾊｯﾁ", {"8-7"}}};
    static const std::map<std::string, std::map<std::string, std::set<std::string>>> kLanding = {
        {"jwcad/サンプル.jww", {{"寸法", {"0-5"}}}},
        {"jwcad/Ａマンション平面例.jww", {{"寸法", {"0-7"}}}},  // stored as "　寸法"
        {"jwcad/Test6.jww", {{"*ｻｯｼ*", {"1-8", "1-9"}}}},       // "西サッシ", "南サッシ"
        {"jwcad8-blocks/2-circles-blocks.jww", kJwcad8},
        {"jwcad8-blocks/2blocks.jww", kJwcad8},
        {"jwcad8-blocks/3blocks.jww", kJwcad8},
        {"jwcad8-blocks/copy-block.jww", kJwcad8},
        {"jwcad8-blocks/non_block.jww", kJwcad8},
        {"jwcad8-blocks/out1_in2.jww", kJwcad8},
        {"jwcad8-blocks/sqr-circle-blocks.jww", kJwcad8},
    };
    // Both maps are static and handed out by reference, so iterators from separate calls belong to
    // the same map. The corpus test relies on this when it compares find() of one call with end()
    // of another.
    return kLanding;
}

// Writes group and layer as one hexadecimal digit each, so group 1, layer 8 becomes "1-8". Both
// numbers must lie in 0 to 15. The digits are thus at index 0 and 2, where the corpus test picks
// them out again.
std::string Position(const nlohmann::json& layer) {
    const char* digits = "0123456789ABCDEF";
    return std::string(1, digits[layer["group"].get<int>()]) + "-" + digits[layer["layer"].get<int>()];
}

TEST(DeleteByName, WritesWhatDeletingTheResolvedPositionsWritesForEveryCorpusDrawing) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    TemporaryFolder folder;
    const fs::path byName = folder / "by-name";
    const fs::path byPosition = folder / "by-position";
    fs::create_directories(byName);
    fs::create_directories(byPosition);
    // "TITLE?" is the pattern meant to land nowhere; the others land in some drawing. Both kinds
    // of run get the same empty prefix, so that the two folders can be compared file by file.
    std::vector<std::string> arguments = {"delete", "--layer-names", "寸法,通り芯,ﾊｯﾁ,*ｻｯｼ*,TITLE?",
                                          "--prefix", "", "--out", Utf8(byName), "--json", "--quiet"};
    for (const CorpusEntry& entry : corpus) arguments.push_back(Utf8(entry.path));

    const CliRun run = RunCli(arguments);
    // Every drawing written, but one pattern found nowhere: not a clean run.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.err, "kestrin-cli: warning: no layer of any drawing has a name matching 'TITLE?'\n");
    const nlohmann::json report = nlohmann::json::parse(run.out);
    EXPECT_EQ(report["unmatchedPatterns"], nlohmann::json::parse(R"([{"kind": "layer", "pattern": "TITLE?"}])"));
    // Guards the loop below, which reads the report's files by corpus index.
    ASSERT_EQ(report["files"].size(), corpus.size());

    for (std::size_t i = 0; i < corpus.size(); ++i) {
        const CorpusEntry& entry = corpus[i];
        SCOPED_TRACE(entry.name);
        const nlohmann::json& file = report["files"][i];
        EXPECT_EQ(file["status"], "written");
        // landed keeps the positions apart by pattern for the comparison with ExpectedLanding;
        // positions is their union, from which the run by position is built.
        std::map<std::string, std::set<std::string>> landed;
        std::set<std::string> positions;
        std::int64_t lost = 0;
        for (const nlohmann::json& pattern : file["names"]) {
            for (const nlohmann::json& layer : pattern["layers"]) {
                // The key is made only when a layer was found. A pattern without layers leaves no
                // entry, so a drawing with none of the names gives an empty map, as expected
                // below.
                landed[pattern["pattern"]].insert(Position(layer));
                positions.insert(Position(layer));
                EXPECT_EQ(layer["objects"], entry.objectsByLayer.contains(LayerIndex(layer["group"], layer["layer"]))
                                                ? entry.objectsByLayer.at(LayerIndex(layer["group"], layer["layer"]))
                                                : 0);
            }
            // A layer counted under two patterns would be added twice here and break the
            // comparison with the drawing's loss. In the expected landings no two patterns share a
            // position within a drawing.
            lost += pattern["objects"].get<std::int64_t>();
        }
        const auto expected = ExpectedLanding().find(entry.name);
        EXPECT_EQ(landed, expected == ExpectedLanding().end() ? decltype(landed){} : expected->second);
        EXPECT_EQ(file["objectsBefore"].get<std::int64_t>() - file["objectsAfter"].get<std::int64_t>(), lost);

        // The same drawing by position; one where no name landed as a run whose layer is empty
        // (F-F holds nothing in any corpus drawing).
        std::string layers;
        // Turns "8-0", "8-4" and "8-7" into "8:0,8:4,8:7", the form --layers takes.
        for (const std::string& p : positions) layers += (layers.empty() ? "" : ",") + std::string{p[0], ':', p[2]};
        // A run without any layer would be refused with exit code 2 and write no file to compare.
        if (layers.empty()) layers = "f:f";
        // If this layer held objects, the run by position would delete them and the two files
        // would differ for a reason that has nothing to do with names.
        ASSERT_EQ(entry.objectsByLayer.count(LayerIndex(15, 15)), 0u);
        const CliRun single = RunCli({"delete", "--layers", layers, "--prefix", "", "--out", Utf8(byPosition),
                                      "--quiet", Utf8(entry.path)});
        // Exits 0 where the run by name gave 3, because here no pattern is left unmatched.
        ASSERT_EQ(single.exitCode, 0) << single.err;
    }
    const auto written = Snapshot(byName);
    // Checked before the folders are compared, since two empty folders would be equal as well.
    EXPECT_EQ(written.size(), corpus.size());
    EXPECT_TRUE(written == Snapshot(byPosition));
}

TEST(DeleteByName, GroupNamesWithPositionsAndExemptionsInTheReport) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    TemporaryFolder folder;
    const fs::path test6 = kestrin::testing::CorpusDirectory() / "jwcad" / "Test6.jww";
    // Group 1 is named " サッシ"; its layer 1-9 is the write layer, kept by the exemption. Layer
    // 0-0 comes by position.
    const CliRun run = RunCli({"delete", "--group-names", "ｻｯｼ,構", "--layers", "0:0", "--exempt", "write",
                               "--dry-run", "--json", "--out", Utf8(folder.path()), Utf8(test6)});
    // A pattern without an asterisk must cover the whole name, so "構" does not find a name that
    // merely ends in it. White space before the name and half or full width make no difference,
    // which is how "ｻｯｼ" finds group 1.
    EXPECT_EQ(run.exitCode, 3) << run.err;  // "構" is no group name of Test6 ("　外　構" is)
    EXPECT_NE(run.err.find("no layer group of any drawing has a name matching '構'"), std::string::npos) << run.err;
    const nlohmann::json report = nlohmann::json::parse(run.out);
    const nlohmann::json& file = report["files"][0];
    // One entry per pattern, in the order given. Layer 0-0, chosen by position, belongs to no
    // pattern and appears only in the drawing's totals.
    ASSERT_EQ(file["names"].size(), 2u);
    const nlohmann::json& group = file["names"][0];
    EXPECT_EQ(group["kind"], "group");
    EXPECT_EQ(group["pattern"], "ｻｯｼ");
    // A group name brings in all its sixteen layers, empty ones included, so the index below is
    // also the layer number.
    ASSERT_EQ(group["layers"].size(), 16u);
    EXPECT_EQ(group["layers"][0]["name"], " サッシ");
    // An exempt layer stays in the list but counts 0, for the number tells what is deleted and not
    // what the layer holds.
    EXPECT_EQ(group["layers"][9]["objects"], 0);  // 1-9, 783 objects, the write layer
    EXPECT_EQ(group["objects"], 8 + 298);          // 1-4 and 1-8
    // The two layers of the group lose 306 objects and layer 0-0 another 9, so the drawing's total
    // falls by 315.
    EXPECT_EQ(file["objectsBefore"].get<int>() - file["objectsAfter"].get<int>(), 8 + 298 + 9);  // and 0-0
    // A pattern that found nothing keeps its entry, with an empty list of layers.
    EXPECT_TRUE(file["names"][1]["layers"].empty());
    // The dry run works out every count above but leaves the output folder untouched.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(DeleteByName, RefusesAnEmptyPatternAndARunWithNeitherLayersNorNames) {
    TemporaryFolder folder;
    const std::string file = Utf8(kestrin::testing::CorpusDirectory() / "jwcad" / "Test1.jww");
    // The empty pattern stands between two good ones, and still the whole run is refused instead
    // of going on with those two.
    const CliRun empty = RunCli({"delete", "--layer-names", "寸法,,ﾊｯﾁ", "--out", Utf8(folder.path()), file});
    EXPECT_EQ(empty.exitCode, 2);
    EXPECT_EQ(empty.err, "kestrin-cli: '' is no name: a name pattern needs a character other than white space\n");
    const CliRun none = RunCli({"delete", "--out", Utf8(folder.path()), file});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_EQ(none.err, "kestrin-cli: レイヤが選択されていません。\n");
    // Neither refused run may leave a file behind.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(LayersCommand, JsonGathersTheCorpusNamesFoldedWithTheirPlaces) {
    const std::vector<CorpusEntry> corpus = LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    std::vector<std::string> arguments = {"layers", "--json"};
    for (const CorpusEntry& entry : corpus) arguments.push_back(Utf8(entry.path));
    arguments.push_back(Utf8(kestrin::testing::CorpusDirectory() / "missing.jww"));
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 1);  // the missing file, told on the error stream; the others shown
    EXPECT_NE(run.err.find("missing.jww: "), std::string::npos);
    const nlohmann::json report = nlohmann::json::parse(run.out);
    // The missing drawing gets no entry of its own; it is told on the error stream alone.
    EXPECT_EQ(report["files"].size(), corpus.size());

    // Finds a row by its folded name and returns a copy, or a null value when there is none.
    // Callers assert that the row is not null before they read its fields.
    auto row = [&](const char* list, const std::string& folded) {
        for (const nlohmann::json& r : report[list]) {
            if (r["folded"] == folded) return r;
        }
        return nlohmann::json();
    };
    const nlohmann::json dimensions = row("layerNames", "寸法");
    ASSERT_FALSE(dimensions.is_null());
    EXPECT_EQ(dimensions["drawings"], 9);  // サンプル, Ａマンション平面例 and the seven Jw_cad 8 drawings
    EXPECT_EQ(dimensions["objects"], 62 + 36);
    // Held as a set because the order of the spellings does not matter. Both fold to one row,
    // since the leading wide space is dropped in the folded name.
    EXPECT_EQ(std::set<std::string>(dimensions["spellings"].begin(), dimensions["spellings"].end()),
              (std::set<std::string>{"寸法", "\u3000寸法"}));
    const nlohmann::json layer = row("layerNames", "1-0レイヤ");  // "１-０ﾚｲﾔ" in two drawings
    ASSERT_FALSE(layer.is_null());
    EXPECT_EQ(layer["places"].size(), 2u);
    EXPECT_EQ(layer["places"][0]["group"], 1);
    EXPECT_EQ(layer["places"][0]["layer"], 0);
    const nlohmann::json sash = row("groupNames", "サッシ");
    ASSERT_FALSE(sash.is_null());
    EXPECT_EQ(sash["places"][0]["name"], " サッシ");
    // The sum is 1089. It includes the 783 objects of the write layer, which the deletion test
    // above leaves out through its exemption.
    EXPECT_EQ(sash["objects"], 8 + 298 + 783);
}

}  // namespace
}  // namespace kestrin::cli
