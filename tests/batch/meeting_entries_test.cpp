// Entries that would meet at one file, however the paths are spelled, and the same drawing
// listed twice.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/meeting_entries.h"
#include "tests/support/corpus.h"
#include "tests/support/system_files.h"

namespace kestrin::batch {

void PrintTo(const MeetingEntries& meeting, std::ostream* out) {
    *out << (meeting.kind == MeetingEntries::Kind::sameOutput ? "sameOutput " : "outputIsInput ") << meeting.first
         << " " << meeting.second << " " << meeting.output;
}

namespace {

namespace fs = std::filesystem;
using Kind = MeetingEntries::Kind;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

struct MeetingCase {
    const char* name;
    std::vector<std::string> entries;  // relative to the test's folder
    SaveSettings save;                 // its folder relative to the test's folder
    std::vector<MeetingEntries> meetings;  // their outputs are filled in from the entries
};

TEST(EntriesMeetingAtOneFile, FindsEveryPairThatWouldLoseADrawing) {
    TemporaryFolder folder;
    for (const char* name : {"A/plan.jww", "B/plan.jww", "A/new_plan.jww", "A/q.jww", "C/plan.jww"}) {
        fs::create_directories((folder / name).parent_path());
        WriteFileBytes(folder / name, "drawing");
    }
    fs::create_directories(folder / "out");
    const bool linked = kestrin::testing::MakeSymbolicLink(folder / "B" / "plan.jww", folder / "A" / "link.jww");
    const auto same = [](const char* out) { return SaveSettings{false, true, "", out}; };
    const auto prefix = [](const char* text, const char* out) { return SaveSettings{true, true, text, out}; };
    const MeetingCase cases[] = {
        // Same name into A: B's drawing would be written over A's own.
        {"same name into the first entry's folder", {"A/plan.jww", "B/plan.jww"}, same("A"),
         {{Kind::sameOutput, 0, 1, ""}}},
        // New names into one folder: the second output replaces the first.
        {"same names into one folder", {"A/plan.jww", "B/plan.jww", "A/q.jww"}, prefix("new_", "out"),
         {{Kind::sameOutput, 0, 1, ""}}},
        // The first entry's new name is the second entry's drawing.
        {"a new name that is another entry", {"A/plan.jww", "A/new_plan.jww"}, prefix("new_", "A"),
         {{Kind::outputIsInput, 0, 1, ""}}},
        {"a new name that is an earlier entry", {"A/new_plan.jww", "A/plan.jww"}, prefix("new_", "A"),
         {{Kind::outputIsInput, 1, 0, ""}}},
        // Three entries of one name: each later one meets the first.
        {"three into one", {"A/plan.jww", "B/plan.jww", "C/plan.jww"}, prefix("x_", "out"),
         {{Kind::sameOutput, 0, 1, ""}, {Kind::sameOutput, 0, 2, ""}}},
        {"spelled with ..", {"A/plan.jww", "A/../B/plan.jww"}, same("./A/../A"),
         {{Kind::sameOutput, 0, 1, ""}}},
        {"same name into a third folder", {"A/plan.jww", "B/plan.jww"}, same("out"), {{Kind::sameOutput, 0, 1, ""}}},
        {"in their own folders", {"A/plan.jww", "B/plan.jww"}, prefix("new_", "C"),
         {{Kind::sameOutput, 0, 1, ""}}},
        {"independent", {"A/plan.jww", "A/q.jww"}, prefix("new_", "out"), {}},
        {"the same drawing twice is one entry", {"A/plan.jww", "A/./plan.jww", "A/q.jww"}, prefix("new_", "out"), {}},
        {"a name that is written nowhere", {"A/plan.jww", "B/plan.jww"}, prefix("x/", "out"), {}},
        {"no entries", {}, prefix("new_", "out"), {}},
    };
    for (const MeetingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> entries;
        for (const std::string& e : c.entries) entries.push_back((folder / e).string());
        SaveSettings save = c.save;
        save.folder = (folder / save.folder).string();
        std::vector<MeetingEntries> expected = c.meetings;
        for (MeetingEntries& m : expected) m.output = OutputPath(entries[m.first], save);
        EXPECT_EQ(EntriesMeetingAtOneFile(entries, save), expected);
    }
    if (linked) {
        // Read through a link in A, B's drawing is the one that a same-name run into B replaces.
        const std::vector<std::string> entries{(folder / "A" / "link.jww").string(), (folder / "C" / "plan.jww").string()};
        const SaveSettings save{false, true, "", (folder / "B").string()};
        EXPECT_EQ(EntriesMeetingAtOneFile(entries, save),
                  (std::vector<MeetingEntries>{{Kind::outputIsInput, 1, 0, OutputPath(entries[1], save)}}));
    }
}

TEST(DropRepeatedDrawings, KeepsTheFirstListingOfEachDrawing) {
    TemporaryFolder folder;
    fs::create_directories(folder / "A");
    WriteFileBytes(folder / "A" / "plan.jww", "drawing");
    WriteFileBytes(folder / "A" / "q.jww", "drawing");
    const std::string plan = (folder / "A" / "plan.jww").string();
    const std::string q = (folder / "A" / "q.jww").string();
    const std::string planAgain = (folder / "A" / "." / ".." / "A" / "plan.jww").string();
    const SaveSettings save{true, true, "new_", (folder / "out").string()};
    std::vector<std::string> entries{plan, q, planAgain, plan, "missing.jww", "missing.jww"};
    EntryFiles files = IdentifyEntryFiles(entries, save);
    const std::string missingOutput = *files.outputs[4];
    EXPECT_EQ(DropRepeatedDrawings(entries, files), (std::vector<std::string>{planAgain, plan, "missing.jww"}));
    EXPECT_EQ(entries, (std::vector<std::string>{plan, q, "missing.jww"}));
    // What is left of the files is that of the entries left.
    const EntryFiles left = IdentifyEntryFiles(entries, save);
    EXPECT_EQ(files.inputs, left.inputs);
    EXPECT_EQ(files.outputs, left.outputs);
    EXPECT_EQ(*files.outputs[2], missingOutput);
}

}  // namespace
}  // namespace kestrin::batch
