// The output folder list's subfolders on Windows: folders only, in Explorer's order.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_access.h"
#include "platform/folder_listing.h"
#include "tests/support/corpus.h"

namespace kestrin::platform {
namespace {

namespace fs = std::filesystem;

// Creates folders in a scrambled order beside one file, then checks that the listing leaves the
// file out and sorts digits by their value. Comparing character by character would put 10 before 2
// and 案件 10 before 案件 9.
TEST(Subfolders, AreTheFoldersInExplorersOrder) {
    kestrin::testing::TemporaryFolder folder;
    for (const char* name : {"10", "2", "b", "A", "案件 10", "案件 9"}) {
        fs::create_directory(folder.path() / PathFromUtf8(name));
    }
    kestrin::testing::WriteFileBytes(folder.path() / "1.jww", "x");
    std::vector<std::string> names;
    for (const fs::path& subfolder : Subfolders(folder.path())) {
        EXPECT_EQ(subfolder.parent_path(), folder.path());
        names.push_back(PathToUtf8(subfolder.filename()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"2", "10", "A", "b", "案件 9", "案件 10"}));
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(Subfolders(folder.path() / "missing").empty());
}

}  // namespace
}  // namespace kestrin::platform
