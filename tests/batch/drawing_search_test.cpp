// The drawings a run takes from named files and walked folders, and where a found drawing's
// output goes.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/drawing_search.h"
#include "platform/file_access.h"
#include "tests/support/corpus.h"
#include "tests/support/system_files.h"

namespace kestrin::batch {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

// Names are passed to the search, and outputs compared, as UTF-8 strings with the platform's own
// separators.
std::string Native(const fs::path& path) { return platform::PathToUtf8(path); }

// Each entry as "input | tree folder | walked folder", relative to `base`.
std::vector<std::string> Described(const std::vector<RunEntry>& entries, const fs::path& base) {
    std::vector<std::string> described;
    // Works on the text of the paths alone and follows no link, so a drawing found through a link
    // keeps the link's name. An empty path stays empty, which marks a drawing that was named and
    // not found by a walk.
    const auto relative = [&](const std::string& path) {
        return path.empty() ? std::string() : fs::path(path).lexically_relative(base).generic_string();
    };
    for (const RunEntry& e : entries) {
        described.push_back(relative(e.input) + " | " + fs::path(e.treeFolder).generic_string() + " | " +
                            relative(e.walkedFolder));
    }
    return described;
}

// At least one character must stand before the extension, so ".jww" alone is refused. A name
// starting with ".kestrin-" is refused even when it ends in .jww.
TEST(DrawingFileName, TakesJwwInAnyCaseButNotTheProgramsTemporaries) {
    for (const char* name : {"a.jww", "A.JWW", "図面.Jww", "x.y.jwW"}) EXPECT_TRUE(IsDrawingFileName(name)) << name;
    for (const char* name : {".jww", "a.jw", "ajww", "a.jww.bak", "a.jwc", ".kestrin-0a1b2c.jww", ".kestrin-x.tmp"}) {
        EXPECT_FALSE(IsDrawingFileName(name)) << name;
    }
}

// Each test gets a fresh tree. The files hold only "x", so the walks can succeed only by going by
// names and not by contents.
class FolderWalk : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"in/b.jww", "in/a.JWW", "in/notes.txt", "in/sub/a.jww", "in/sub/deep/c.jww",
                                 "in/sub/.kestrin-abc.tmp", "in/Kestrin-backup/20260101-000000/a.JWW",
                                 "elsewhere/d.jww"}) {
            fs::create_directories((folder / file).parent_path());
            WriteFileBytes(folder / file, "x");
        }
        // The link leads out of the walked folder to elsewhere/d.jww, a drawing that must turn up
        // only when the link itself is named.
        linked = kestrin::testing::MakeSymbolicLink(folder / "elsewhere", folder / "in" / "sub" / "linked");
    }
    std::string path(const char* relative) const { return Native(folder / relative); }

    TemporaryFolder folder;
    // Stays false where the system makes no links; tests that need one look at it first.
    bool linked = false;
};

// The drawings of a folder come before those of its subfolders. The tree folder is the path from
// the walked folder down to the drawing's own: for in/sub/deep/c.jww below in it is sub/deep.
TEST_F(FolderWalk, FindsDrawingsDepthFirstInNameOrderWithTheirTreeFolders) {
    const auto found = FindDrawings({path("in")}, true);
    ASSERT_TRUE(found);
    // Not taken: other files, the backup folder, the temporaries, the folder behind the link.
    EXPECT_EQ(Described(found->entries, folder.path()),
              (std::vector<std::string>{"in/a.JWW |  | in", "in/b.jww |  | in", "in/sub/a.jww | sub | in",
                                        "in/sub/deep/c.jww | sub/deep | in"}));
    EXPECT_TRUE(found->unreadableFolders.empty());
}

// The first finding also fixes the tree folder, and with it the place of the output. With
// in/sub/deep named before in/sub, c.jww keeps an empty tree folder instead of "deep".
TEST_F(FolderWalk, ADrawingFoundTwiceIsOneEntryWhereItWasFirstFound) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> entries;
    };
    // The last case spells the folder with "..", so the same drawing has to be recognised under a
    // differently written path.
    const Case cases[] = {
        {{path("in/sub"), path("in/sub")}, {"in/sub/a.jww |  | in/sub", "in/sub/deep/c.jww | deep | in/sub"}},
        {{path("in/sub/deep"), path("in/sub")}, {"in/sub/deep/c.jww |  | in/sub/deep", "in/sub/a.jww |  | in/sub"}},
        {{path("in/sub/a.jww"), path("in/sub/deep"), path("in/sub/a.jww")},
         {"in/sub/a.jww |  | ", "in/sub/deep/c.jww |  | in/sub/deep"}},
        {{path("in/sub/deep/c.jww"), path("in/sub/deep/../deep")}, {"in/sub/deep/c.jww |  | "}},
    };
    for (const Case& c : cases) {
        const auto found = FindDrawings(c.names, true);
        ASSERT_TRUE(found);
        EXPECT_EQ(Described(found->entries, folder.path()), c.entries) << ::testing::PrintToString(c.names);
    }
}

TEST_F(FolderWalk, ANamedLinkToAFolderIsWalkedAndNamedFilesAreTakenAsTheyStand) {
    if (!linked) GTEST_SKIP() << "no symbolic links here";
    // A named file is taken whatever its extension and even if it does not exist; the search
    // reports no error for it.
    const auto found = FindDrawings({path("in/sub/linked"), path("in/notes.txt"), path("missing.jww")}, true);
    ASSERT_TRUE(found);
    EXPECT_EQ(Described(found->entries, folder.path()),
              (std::vector<std::string>{"in/sub/linked/d.jww |  | in/sub/linked", "in/notes.txt |  | ",
                                        "missing.jww |  | "}));
}

TEST_F(FolderWalk, AFolderWithoutRecursiveIsRefusedWhereverItStands) {
    // Many names in one folder are told apart by reading the folder once; a few, each on its own.
    std::vector<std::string> many;
    for (int i = 0; i < 12; ++i) {
        WriteFileBytes(folder / "many" / (std::to_string(i) + ".jww"), "x");
        many.push_back(Native(folder / "many" / (std::to_string(i) + ".jww")));
    }
    // This folder has a drawing's name, so the name alone cannot tell it from a file.
    fs::create_directories(folder / "many" / "folder.jww");
    const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    struct Case {
        std::vector<std::string> names;
        std::string refused;  // empty: taken
    };
    std::string slashed = path("in");
    slashed += sep;
    // The first case names two folders, and the one named first is reported. The refused name
    // comes back as it was typed, with its trailing separator. The list of many names is copied
    // here, so the insertion below does not change this case.
    std::vector<Case> cases = {
        {{path("in/b.jww"), path("elsewhere"), path("in")}, path("elsewhere")},
        {{path("in/b.jww"), path("in/sub/a.jww"), path("missing.jww")}, ""},
        {{slashed}, slashed},
        {many, ""},
    };
    // The folder goes in at index 10 of what are then 13 names, so it has to be found well inside
    // a long list.
    many.insert(many.begin() + 10, path("many/folder.jww"));
    cases.push_back({many, path("many/folder.jww")});
    if (linked) cases.push_back({{path("in/b.jww"), path("in/sub/linked")}, path("in/sub/linked")});
    for (const Case& c : cases) {
        const auto found = FindDrawings(c.names, false);
        if (c.refused.empty()) {
            ASSERT_TRUE(found) << found.error().folder;
            EXPECT_EQ(found->entries.size(), c.names.size());
        } else {
            ASSERT_FALSE(found) << c.refused;
            EXPECT_EQ(found.error().folder, c.refused);
        }
    }
}

// Only paths are computed, so none of these files needs to exist.
TEST(FoundDrawingOutput, KeepsTheTreeBelowTheOutputFolderAndSameNameWithoutOneStaysInPlace) {
    const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    const auto join = [&](std::initializer_list<const char*> parts) {
        fs::path p;
        for (const char* part : parts) p /= part;
        return Native(p);
    };
    // One drawing directly in the walked folder, one two levels below it, and one named by itself.
    // The last has no tree folder, so the "sub" in its path is not carried into the output.
    const RunEntry top{join({"in", "a.jww"}), "", "in"};
    const RunEntry deep{join({"in", "sub", "deep", "b.JWW"}), join({"sub", "deep"}), "in"};
    const RunEntry named{join({"in", "sub", "a.jww"}), "", ""};
    struct Case {
        RunEntry entry;
        SaveSettings save;
        std::string output;
    };
    // The last flag matters only when the name is kept: a found drawing then stays where it is
    // although a folder is set, while a named one goes to that folder. With a new name the flag
    // changes nothing, and the output goes to out/sub/deep.
    const Case cases[] = {
        {top, {true, true, "new_", "out"}, join({"out", "new_a.jww"})},
        {deep, {true, true, "new_", "out"}, join({"out", "sub", "deep", "new_b.JWW"})},
        {deep, {true, false, "_x", "out"}, join({"out", "sub", "deep", "b_x.jww"})},
        {deep, {true, true, "new_", ""}, join({"sub", "deep", "new_b.JWW"})},  // below the current folder
        {deep, {false, true, "new_", "out"}, join({"out", "sub", "deep", "b.JWW"})},
        {deep, {false, true, "new_", ""}, deep.input},  // same name, no folder: where it was found
        {named, {false, true, "new_", ""}, "a.jww"},    // a named drawing as before
        {named, {true, true, "new_", "out"}, join({"out", "new_a.jww"})},
        // The windows' same name: found drawings in place, named ones into the output folder.
        {deep, {false, true, "new_", "out", false, true}, deep.input},
        {named, {false, true, "new_", "out", false, true}, join({"out", "a.jww"})},
        {deep, {true, true, "new_", "out", false, true}, join({"out", "sub", "deep", "new_b.JWW"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutputPath(c.entry, c.save), c.output) << c.entry.input << " folder=" << c.save.folder;
    }
}

}  // namespace
}  // namespace kestrin::batch
