// kestrin-cli on Windows expands "*.jww" among the drawings it is given, as a POSIX shell would,
// and never an option's value: "--layers 0:*" stays a layer.
#include <gtest/gtest.h>

#include <filesystem>

#include "jww/jww_file.h"
#include "platform/file_access.h"
#include "tests/support/cli_run.h"
#include "tests/support/corpus.h"
#include "tools/sample_drawing.h"

namespace kestrin::cli {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::RunCli;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

TEST(WildcardOperands, ExpandInTheDrawingsOnly) {
    TemporaryFolder folder;
    JwwData drawing = tools::MakeSampleDrawing(600, false);
    jww::ArchiveTagState tags;
    const std::string bytes = jww::EncodeJwwDrawing(drawing, 600, tags);
    fs::create_directory(folder / "in");
    fs::create_directory(folder / "out");
    // The names differ in the case of their extension and are not ASCII, hence PathFromUtf8 in
    // place of a path made from a narrow string, which Windows would read in its own code page.
    for (const char* name : {"2階.jww", "1階.JWW"}) WriteFileBytes(folder.path() / "in" / platform::PathFromUtf8(name), bytes);
    const std::string in = platform::PathToUtf8(folder / "in");

    const testing::CliRun info = RunCli({"info", in + "\\*.jww"});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    // Finding both names shows that *.jww matches .JWW too. 2階 was written first, yet 1階 has to be
    // listed first, so the order of creation is not enough.
    const std::size_t first = info.out.find("1階.JWW"), second = info.out.find("2階.jww");
    ASSERT_NE(first, std::string::npos) << info.out;
    ASSERT_NE(second, std::string::npos) << info.out;
    EXPECT_LT(first, second);

    // Both arguments hold a star: 0:* must reach --layers unchanged, while the last one becomes
    // two drawings.
    const testing::CliRun run = RunCli({"delete", "--layers", "0:*", "--quiet", "--out",
                                        platform::PathToUtf8(folder / "out"), in + "\\*.jww"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Without a --prefix the outputs are named new_ plus the drawing's name, its extension kept in
    // the case it had.
    EXPECT_TRUE(fs::exists(folder.path() / "out" / platform::PathFromUtf8("new_1階.JWW")));
    EXPECT_TRUE(fs::exists(folder.path() / "out" / platform::PathFromUtf8("new_2階.jww")));
}

}  // namespace
}  // namespace kestrin::cli
