// Output names and the chains of entries whose paths meet.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/batch_run.h"
#include "batch/name_text_check.h"
#include "batch/output_path.h"
#include "batch/path_conflicts.h"
#include "tests/support/corpus.h"
#include "tests/support/system_files.h"
#include "tools/sample_drawing.h"

namespace kestrin::batch {
namespace {

// The fields are set by position: newName, prefix, text, folder. Prefix and Suffix differ only in
// the second flag, and that flag decides on which side of the name the text goes.
SaveSettings Prefix(std::string text, std::string folder = "F") { return {true, true, std::move(text), folder}; }
SaveSettings Suffix(std::string text, std::string folder = "F") { return {true, false, std::move(text), folder}; }
// The text "new_" is left in although newName is false, so the cases built with this also show
// that a same-name run ignores the text: PLAN.JWW stays PLAN.JWW.
SaveSettings SameName(std::string folder = "F") { return {false, true, "new_", folder}; }

// With a prefix the entry's file name is kept whole, extension included. With a suffix the last
// four characters are dropped and the text plus ".jww" is appended, so PLAN.JWW with "new_"
// becomes PLANnew_.jww, with the extension in lower case.
TEST(OutputPath, FollowsTheSaveSettings) {
    struct Case {
        const char* entry;
        SaveSettings settings;
        const char* output;
    };
    const Case cases[] = {
        {"/in/plan.jww", SaveSettings{true, true, "new_", "F"}, "F/new_plan.jww"},  // the default naming
        {"/in/plan.jww", Suffix("new_"), "F/plannew_.jww"},
        {"/in/PLAN.JWW", Suffix("new_"), "F/PLANnew_.jww"},
        {"/in/plan.dxf", Suffix("_x"), "F/plan_x.jww"},         // the last four characters go, whatever they are
        {"/in/図面.jww", Suffix("new_"), "F/図面new_.jww"},     // characters, not bytes
        {"/in/jww", Suffix("new_"), "F/new_.jww"},             // shorter than four characters: empty stem
        {"/in/ab", Suffix("_s"), "F/_s.jww"},
        {"/in/PLAN.JWW", SameName(), "F/PLAN.JWW"},
        {"/in/plan.jww", Prefix(""), "F/plan.jww"},
        {"sub/dir/plan.jww", Prefix("new_"), "F/new_plan.jww"},  // a relative entry goes into the folder too
        {"plan.jww", Prefix("new_"), "F/new_plan.jww"},
        {"/in/plan.jww", Prefix("new_", "/"), "/new_plan.jww"},
        {"/in/plan.jww", Prefix("new_", "/out/"), "/out/new_plan.jww"},
        {"/in/plan.jww", Prefix("new_", ""), "new_plan.jww"},  // no folder: the current one
    };
    for (const Case& c : cases) {
        // The folder F and the name are joined by the system's separator ("\\" on Windows).
        std::string output = c.output;
        // Only expectations that begin with "F/" are adjusted, at index 1, where the join puts its
        // separator. "/out/new_plan.jww" stays as written because that folder already ends in a
        // separator and none is added.
        if (output.rfind("F/", 0) == 0) output[1] = static_cast<char>(std::filesystem::path::preferred_separator);
        EXPECT_EQ(OutputPath(c.entry, c.settings), output)
            << c.entry << " newName=" << c.settings.newName << " prefix=" << c.settings.prefix << " text="
            << c.settings.text << " folder=" << c.settings.folder;
    }
}

using Chains = std::vector<std::vector<std::size_t>>;

// Two entries belong together when an input or output of one is the same file as an input or
// output of the other, and the relation carries over: entries that share nothing directly still
// form one chain if a third entry meets both.
TEST(ChainsOfMeetingPaths, JoinsEntriesWhosePathsMeet) {
    kestrin::testing::TemporaryFolder folder;
    // Apart from x/a.jww and the link, the files named through this helper are never created, so
    // most cases need paths to be compared without a file behind them.
    const auto p = [&](const char* name) { return (folder / name).string(); };
    std::filesystem::create_directories(folder / "x");
    std::filesystem::create_directories(folder / "y");
    kestrin::testing::WriteFileBytes(folder / "x" / "a.jww", "a");
    // Making a symbolic link can fail on some systems. The result is kept so that only the one
    // case that needs the link is left out, not the whole test.
    const bool linked = kestrin::testing::MakeSymbolicLink(folder / "x" / "a.jww", folder / "link.jww");

    struct Case {
        const char* name;
        std::vector<EntryPaths> entries;
        // Entry indexes, ascending within a chain, with the chains ordered by their first entry.
        // The comparison below is exact, so another order fails even if the grouping is the same.
        Chains chains;
    };
    // In "a later entry joins two chains", entry 3 reads oa, the output of entry 0, and writes ob,
    // the output of entry 1. That pulls 0 and 1 into one chain, {0, 1, 3}, while entry 2 stays
    // alone. In "nothing written" both outputs are empty, and two empty outputs do not count as
    // the same path.
    const Case cases[] = {
        {"independent", {{p("a"), p("oa")}, {p("b"), p("ob")}, {p("c"), p("oc")}}, {{0}, {1}, {2}}},
        {"same input twice", {{p("a"), p("o1")}, {p("b"), p("ob")}, {p("a"), p("o2")}}, {{0, 2}, {1}}},
        {"output is a later input", {{p("a"), p("b")}, {p("c"), p("oc")}, {p("b"), p("ob")}}, {{0, 2}, {1}}},
        {"output is an earlier input", {{p("a"), p("oa")}, {p("c"), p("a")}}, {{0, 1}}},
        {"same-named inputs into one folder",
         {{p("x/plan.jww"), p("out/new_plan.jww")}, {p("y/plan.jww"), p("out/new_plan.jww")},
          {p("x/q.jww"), p("out/new_q.jww")}},
         {{0, 1}, {2}}},
        {"same name in place", {{p("x/a.jww"), p("x/a.jww")}, {p("y/a.jww"), p("x/a.jww")}}, {{0, 1}}},
        {"a later entry joins two chains", {{p("a"), p("oa")}, {p("b"), p("ob")}, {p("c"), p("d")}, {p("oa"), p("ob")}},
         {{0, 1, 3}, {2}}},
        {"spelled differently", {{p("x/a.jww"), p("o1")}, {p("x/./../x/a.jww"), p("o2")}}, {{0, 1}}},
        {"through a symbolic link", {{p("link.jww"), p("o1")}, {p("x/a.jww"), p("o2")}}, {{0, 1}}},
        {"nothing written", {{p("a"), ""}, {p("b"), ""}}, {{0}, {1}}},
        {"no entries", {}, {}},
    };
    for (const Case& c : cases) {
        if (!linked && std::string_view(c.name) == "through a symbolic link") continue;  // none could be made
        EXPECT_EQ(ChainsOfMeetingPaths(c.entries), c.chains) << c.name;
    }
}

TEST(ChainsOfMeetingPaths, RelativeAndAbsoluteSpellingsOfOneFileMeet) {
    // No plan.jww is created here. The outputs o1 and o2 differ, so the two entries can only be
    // joined by resolving the relative input against the current folder.
    const std::string absolute = (std::filesystem::current_path() / "plan.jww").string();
    EXPECT_EQ(ChainsOfMeetingPaths({{"plan.jww", "o1"}, {absolute, "o2"}}), (Chains{{0, 1}}));
}

}  // namespace
}  // namespace kestrin::batch

namespace kestrin::batch {
namespace {

// Refused alike on every system, so that settings that work on Linux also work where the
// drawings go back to Windows.
TEST(NameTextProblem, APrefixOrSuffixThatWindowsReadsOtherwiseIsRefused) {
    using Fault = std::optional<NameTextFault>;
    struct Case {
        SaveSettings save;
        // No value means the text is accepted.
        Fault fault;
    };
    // The text is judged without knowing the entries. Suffix("NUL") is refused because an entry
    // name of four characters or fewer has an empty stem, which would give NUL.jww. Device names
    // are found in either case and with a dot or blank after them, as in "con." and "Aux .", while
    // "COM10." passes because the device numbers have a single digit. A tilde is refused because
    // "NEW_AB~" before 1.jww would read like a Windows short name.
    const Case cases[] = {
        {Prefix("new_"), std::nullopt},
        {Prefix(""), std::nullopt},
        {Suffix(""), std::nullopt},
        {Prefix(".."), std::nullopt},  // "..plan.jww" is a name like any other
        {Suffix("..."), std::nullopt},
        {Prefix("旧 "), std::nullopt},  // a blank inside a name is kept by Windows
        {Prefix("CONV_"), std::nullopt},
        {Prefix("COM10."), std::nullopt},
        {Prefix("sub/"), NameTextFault::pathSeparator},
        {Prefix("../"), NameTextFault::pathSeparator},
        {Suffix("/x"), NameTextFault::pathSeparator},
        {Prefix("a\\b"), NameTextFault::pathSeparator},
        {SameName(), std::nullopt},
        {SaveSettings{false, true, "sub/", "F"}, std::nullopt},  // same name: the text is not used
        {Prefix("C:"), NameTextFault::reservedCharacter},
        {Suffix("*"), NameTextFault::reservedCharacter},
        {Prefix("第1案?"), NameTextFault::reservedCharacter},
        {Suffix("\"x\""), NameTextFault::reservedCharacter},
        {Prefix("<a>"), NameTextFault::reservedCharacter},
        {Prefix("a|b"), NameTextFault::reservedCharacter},
        {Prefix("new\t"), NameTextFault::controlCharacter},
        {Suffix("\n"), NameTextFault::controlCharacter},
        {Prefix("NEW_AB~"), NameTextFault::shortNameTilde},
        {Suffix("~1"), NameTextFault::shortNameTilde},
        {Suffix("NUL"), NameTextFault::deviceName},
        {Prefix("con."), NameTextFault::deviceName},
        {Prefix("Aux ."), NameTextFault::deviceName},
        {Suffix("COM1"), NameTextFault::deviceName},
        {Prefix("lpt9.x"), NameTextFault::deviceName},
        {Suffix("COM\xC2\xB9"), NameTextFault::deviceName},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameTextProblem(c.save), c.fault)
            << "newName=" << c.save.newName << " prefix=" << c.save.prefix << " text=" << c.save.text;
    }
}

// Run without that check, the batch still writes nothing outside the output folder.
TEST(OutputNames, PrefixOrSuffixWithAPathSeparatorIsAWriteErrorAndWritesNothing) {
    // The name check that stands between a composed name and the output folder: a separator or the
    // name ".." makes it fail, a normal composed name passes.
    EXPECT_TRUE(IsPlainFileName("new_plan.jww"));
    EXPECT_FALSE(IsPlainFileName("../x_plan.jww"));
    EXPECT_FALSE(IsPlainFileName("sub/plan.jww"));
    EXPECT_FALSE(IsPlainFileName(".."));

    kestrin::testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "out");
    const std::string input = (folder / "plan.jww").string();
    JwwData drawing = tools::MakeSampleDrawing(600);
    jww::DrawingContext context;
    // The input has to be a readable drawing. Otherwise the run would end in a read error and the
    // write path under test would not be reached.
    ASSERT_TRUE(jww::WriteJwwFile(context, input, drawing, 600));

    BatchOptions options;
    // One layer is marked so that the run has something to delete.
    options.selection.selected[LayerIndex(0, 0)] = 1;
    // Only the text and folder are changed, the naming flags keep their defaults. Joined to the
    // folder, the name would be out/../escaped_plan.jww, which is the escaped_plan.jww beside out
    // that is looked for at the end.
    options.save.text = "../escaped_";
    options.save.folder = (folder / "out").string();
    const BatchResult result = RunBatch({input}, options);
    // The failure has to be counted as a write error of this one entry, since the drawing itself
    // was read without trouble.
    ASSERT_EQ(result.writeErrors.size(), 1u);
    EXPECT_EQ(result.entries[0].status, EntryOutcome::Status::writeError);
    EXPECT_FALSE(std::filesystem::exists(folder / "escaped_plan.jww"));
}

}  // namespace
}  // namespace kestrin::batch
