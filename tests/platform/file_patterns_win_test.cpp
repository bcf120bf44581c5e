// Wildcards in file operands on Windows: the files of the folder that match, sorted, folders and
// short-name look-alikes left out; an operand without a match or a wildcard stays as typed.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_access.h"
#include "platform/file_patterns.h"
#include "tests/support/corpus.h"

namespace kestrin::platform {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

TEST(ExpandFilePatterns, MatchesTheFolderFilesByTheirLongNamesSorted) {
    TemporaryFolder folder;
    for (const char* name : {"b.jww", "a.JWW", "図面.jww", "plan.jwwx", "notes.txt", "c.jw"}) {
        WriteFileBytes(folder.path() / PathFromUtf8(name), "x");
    }
    fs::create_directory(folder / "sub.jww");  // a folder is never a drawing
    const std::string base = PathToUtf8(folder.path());
    const std::string in = base + "\\";
    EXPECT_EQ(ExpandFilePatterns({in + "*.jww"}), (Names{in + "a.JWW", in + "b.jww", in + "図面.jww"}));
    EXPECT_EQ(ExpandFilePatterns({in + "?.jw*"}), (Names{in + "a.JWW", in + "b.jww", in + "c.jw"}));
    EXPECT_EQ(ExpandFilePatterns({base + "/*.TXT", in + "b.jww"}), (Names{base + "/notes.txt", in + "b.jww"}));
    // No match, or a wildcard in a folder's name: kept as typed, so that it is reported as missing.
    EXPECT_EQ(ExpandFilePatterns({in + "*.dxf", in + "s*\\x.jww"}), (Names{in + "*.dxf", in + "s*\\x.jww"}));

    // A relative pattern takes the current folder and stays relative.
    const fs::path before = fs::current_path();
    fs::current_path(folder.path());
    const Names relative = ExpandFilePatterns({"b*"});
    fs::current_path(before);
    EXPECT_EQ(relative, Names{"b.jww"});
}

}  // namespace
}  // namespace kestrin::platform
