// The output folder both windows show: cleaned, listed as its chain from the root and its own
// subfolders in the list's order, and taken from the path field with Enter.
#include <gtest/gtest.h>

#include <filesystem>

#include "desk/output_folder.h"
#include "platform/file_access.h"
#include "platform/folder_listing.h"
#include "tests/support/corpus.h"

namespace kestrin::desk {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::TemporaryFolder;

// Real folders are made under a TemporaryFolder, and the functions are checked against what is on
// the disk. NormalisedFolder comes first in the chain: the other tests pass its result on to
// FolderRows and EnterTypedFolder, so their expected paths are in the cleaned form. An empty path
// is the answer for a folder that cannot be used.
TEST(OutputFolder, IsCleanedAndMustExist) {
    TemporaryFolder folder;
    fs::create_directories(folder / "plans" / "old");
    // The expected path is built with the standard library alone, so it does not lean on the
    // function under test.
    const fs::path plans = fs::absolute(folder / "plans").lexically_normal();
    // Taking out "old/.." by the standard's rule leaves a separator at the end, and a path with
    // one does not equal a path without, so it has to be dropped as well.
    EXPECT_EQ(NormalisedFolder(folder / "plans" / "old" / ".." / "."), plans);
    EXPECT_EQ(NormalisedFolder(fs::path(plans.native() + fs::path::preferred_separator)), plans);
    EXPECT_EQ(NormalisedFolder(plans.root_path()), plans.root_path()) << "a root keeps its separator";
    EXPECT_TRUE(NormalisedFolder(folder / "missing").empty());
    kestrin::testing::WriteFileBytes(folder / "plan.jww", "x");
    EXPECT_TRUE(NormalisedFolder(folder / "plan.jww").empty()) << "a file is no folder";
}

TEST(OutputFolder, RowsAreTheChainFromTheRootThenTheSubfolders) {
    TemporaryFolder folder;
    for (const char* name : {"b", "C", "a", "Ａ棟"}) fs::create_directories(folder / "plans" / platform::PathFromUtf8(name));
    kestrin::testing::WriteFileBytes(folder / "plans" / "z.jww", "x");
    const fs::path plans = NormalisedFolder(folder / "plans");
    const std::vector<FolderRow> rows = FolderRows(plans);
    // At least the root, "plans" and its four subfolders.
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows.front().folder, plans.root_path());
    EXPECT_EQ(rows.front().depth, 0);
    // How long the chain is depends on where the temporary folder lies, so it is counted from the
    // end. For /tmp/x/plans there are eight rows: the chain is 4, "plans" is row 3 and the
    // subfolders have depth 4.
    const auto chain = rows.size() - 4;
    EXPECT_EQ(rows[chain - 1].folder, plans);
    EXPECT_EQ(rows[chain - 1].name, "plans");
    EXPECT_TRUE(rows[chain - 1].open);
    std::vector<std::string> subfolders;
    for (std::size_t row = chain; row < rows.size(); ++row) {
        subfolders.push_back(rows[row].name);
        EXPECT_FALSE(rows[row].open);
        EXPECT_EQ(rows[row].depth, static_cast<int>(chain));
        EXPECT_EQ(rows[row].folder, plans / fs::path(rows[row].folder).filename());
    }
    std::vector<std::string> listed;
    for (const fs::path& subfolder : platform::Subfolders(plans)) listed.push_back(platform::PathToUtf8(subfolder.filename()));
    EXPECT_EQ(subfolders, listed) << "in the file manager's order";
    EXPECT_EQ(subfolders.size(), 4u) << "folders only";
}

TEST(OutputFolder, EnterTakesATypedFolderOrNotesWhatWasNotFound) {
    TemporaryFolder folder;
    fs::create_directories(folder / "plans" / "new");
    const fs::path plans = NormalisedFolder(folder / "plans");
    // The blanks around the typed text go, and a relative name is looked up in the folder given as
    // the second argument.
    EXPECT_EQ(EnterTypedFolder(" new ", plans).folder, plans / "new");
    EXPECT_TRUE(EnterTypedFolder(" new ", plans).note.empty());
    // The note shows the name as it was looked up, without the blanks and the tab.
    const TypedFolderEntered missing = EnterTypedFolder("  gone\t", plans);
    EXPECT_TRUE(missing.folder.empty());
    EXPECT_EQ(missing.note, "フォルダが見つかりません：gone");
}

}  // namespace
}  // namespace kestrin::desk
