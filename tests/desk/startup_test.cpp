// The names the program starts with: the command line's grammar over one string, separate
// arguments, the "JWW" test, the output folder at start-up, and the folder of an entry.
#include <gtest/gtest.h>

#include <filesystem>

#include "desk/argument_text_grammar.h"
#include "desk/startup.h"
#include "desk/target_names.h"
#include "platform/file_access.h"
#include "tests/support/corpus.h"

namespace kestrin::desk {
namespace {

using Names = std::vector<std::string>;

struct GrammarCase {
    std::string text;
    Names tokens;
    Names listed;
};

class ArgumentTextGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(ArgumentTextGrammar, SplitsAfterADotAndListsTheJwwNames) {
    const Names tokens = SplitArgumentText(GetParam().text);
    EXPECT_EQ(tokens, GetParam().tokens);
    EXPECT_EQ(ListedNames(tokens), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArgumentTextGrammar,
    ::testing::Values(
        GrammarCase{"", {""}, {}},
        GrammarCase{"a.jww b.JWW", {"a.jww", "b.JWW"}, {"a.jww", "b.JWW"}},
        // quotes group as Windows groups them: a quoted path keeps its blanks and dots
        GrammarCase{"\"C:\\My Data\\plan.jww\"", {"C:\\My Data\\plan.jww"}, {"C:\\My Data\\plan.jww"}},
        GrammarCase{"\"C:\\Users\\taro.yamada\\OneDrive - ABC\\図面\\a.jww\"",
                    {"C:\\Users\\taro.yamada\\OneDrive - ABC\\図面\\a.jww"},
                    {"C:\\Users\\taro.yamada\\OneDrive - ABC\\図面\\a.jww"}},
        GrammarCase{"\"\\\\nas\\案件\\2024.04 ○○邸\\平面図.jww\" \"D:\\図面\\R5.4.1 現調\\配置図.jww\"",
                    {"\\\\nas\\案件\\2024.04 ○○邸\\平面図.jww", "D:\\図面\\R5.4.1 現調\\配置図.jww"},
                    {"\\\\nas\\案件\\2024.04 ○○邸\\平面図.jww", "D:\\図面\\R5.4.1 現調\\配置図.jww"}},
        // outside quotes blanks and tabs separate, runs of them once; a quoted name may be empty
        GrammarCase{"a.jww\t \"b c.jww\"  d.jww ", {"a.jww", "b c.jww", "d.jww"}, {"a.jww", "b c.jww", "d.jww"}},
        GrammarCase{"\"\" x.jww", {"", "x.jww"}, {"x.jww"}},
        // a backslash before the closing quote makes it a literal quote that swallows the rest;
        // the entry is listed as it came, so that the run names it as missing
        GrammarCase{"\"D:\\出力\\\" a.jww", {"D:\\出力\" a.jww"}, {"D:\\出力\" a.jww"}},
        GrammarCase{"\"D:\\出力\\\\\" a.jww", {"D:\\出力\\", "a.jww"}, {"a.jww"}},
        GrammarCase{"C:\\v1.2\\my plan.jww", {"C:\\v1.2\\my", "plan.jww"}, {"plan.jww"}},
        GrammarCase{"a.jww  b.jww", {"a.jww", " b.jww"}, {"a.jww", " b.jww"}},
        GrammarCase{"a.jww\tb.jww", {"a.jwwb.jww"}, {"a.jwwb.jww"}},
        GrammarCase{"a.jww ", {"a.jww", ""}, {"a.jww"}},
        GrammarCase{"planjww plan.jw", {"planjww plan.jw"}, {}},
        GrammarCase{"plan.jw planjww", {"plan.jw", "planjww"}, {"planjww"}},
        GrammarCase{"a.jww a.jww", {"a.jww", "a.jww"}, {"a.jww", "a.jww"}},
        // line breaks, backspace and NUL are dropped and leave the dot flag as it was
        GrammarCase{"x.\r\ny z.Jww", {"x.y", "z.Jww"}, {"z.Jww"}},
        GrammarCase{std::string("a\0\b.jww", 7), {"a.jww"}, {"a.jww"}},
        GrammarCase{"jww", {"jww"}, {"jww"}},
        // Japanese names pass through byte for byte; full-width letters are not "JWW"
        GrammarCase{"C:\\図面\\一階.jww 二階.ＪＷＷ", {"C:\\図面\\一階.jww", "二階.ＪＷＷ"}, {"C:\\図面\\一階.jww"}},
        GrammarCase{"ww", {"ww"}, {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Where the platform hands over separate arguments, every argument is one token.
TEST(StartupFromArguments, ListsEachArgumentThatEndsInJww) {
    const Names arguments = {"a.jww", "b.JWW", "/My Data/plan.jww", "/v1.2/my plan.jww", "planjww",
                             "plan.jw", "", " c.jww", "a.jww", "notes.txt", "図面.Jww"};
    // Without a current folder to go by, the names are listed as given.
    const StartupState startup = StartupFromArguments(arguments, "/nonexistent", {"/home/user", "/home/user"}, {});
    EXPECT_EQ(startup.targetNames, (Names{"a.jww", "b.JWW", "/My Data/plan.jww", "/v1.2/my plan.jww", "planjww",
                                          " c.jww", "a.jww", "図面.Jww"}));
}

// Names given relative to the current folder are listed by their full paths, as the dialog's are;
// a folder is kept whatever its name, to be walked for its drawings.
TEST(StartupFromArguments, ListsRelativeNamesByTheirFullPathsAndKeepsFolders) {
    kestrin::testing::TemporaryFolder folder;
    const std::filesystem::path here = folder.path();
    std::filesystem::create_directories(here / "project");
    // The one empty token of a Windows command line without names names no folder.
    const Names tokens = {"", "a.jww", "sub/b.JWW", "./c.jww", "notes.txt", "project", "no such folder"};
    const StartupState startup = StartupFromArguments(tokens, "/nonexistent", {here, here}, here);
    EXPECT_EQ(startup.targetNames, (Names{platform::PathToUtf8(here / "a.jww"), platform::PathToUtf8(here / "sub" / "b.JWW"),
                                          platform::PathToUtf8(here / "c.jww"), platform::PathToUtf8(here / "project")}));
    EXPECT_EQ(NamesToHandOver(tokens, here), startup.targetNames) << "a second copy hands the same over";
}

// A preset opened from the file manager starts the window with its settings: the first one, by
// its full path; the drawings beside it are listed as ever. None: the window's first settings.
TEST(StartupFromArguments, TakesTheFirstPresetAmongTheNames) {
    kestrin::testing::TemporaryFolder folder;
    const std::filesystem::path here = folder.path();
    const StartupState startup = StartupFromArguments({"a.jww", "週次.KESTRIN", "/srv/b.kestrin"}, "/nonexistent",
                                                      {here, here}, here);
    EXPECT_EQ(startup.targetNames, Names{platform::PathToUtf8(here / "a.jww")});
    EXPECT_EQ(startup.presetFile, platform::PathToUtf8(here / platform::PathFromUtf8("週次.KESTRIN")));
    EXPECT_EQ(StartupFromArguments({"a.jww"}, "/nonexistent", {here, here}, here).presetFile, std::nullopt);
    // Explorer quotes the file it opens; a path with blanks and dots stays whole.
    const Names tokens = CommandLineTokens(std::string("\"C:\\My Data\\R5.4 設定\\週次.kestrin\""), {});
    EXPECT_EQ(StartupFromArguments(tokens, "C:\\nonexistent", {}, {}).presetFile,
              std::optional<std::string>("C:\\My Data\\R5.4 設定\\週次.kestrin"));
}

// One string (Windows) goes through the grammar; separate arguments are taken as they are.
TEST(StartupFromArguments, TokensComeFromTheArgumentTextWhereThereIsOne) {
    const Names arguments = {"C:\\v1.2\\my plan.jww"};
    EXPECT_EQ(CommandLineTokens(std::string("C:\\v1.2\\my plan.jww b.JWW"), arguments),
              (Names{"C:\\v1.2\\my", "plan.jww", "b.JWW"}));
    EXPECT_EQ(CommandLineTokens(std::string("\"C:\\v1.2\\my plan.jww\" b.JWW"), arguments),
              (Names{"C:\\v1.2\\my plan.jww", "b.JWW"}));
    EXPECT_EQ(CommandLineTokens(std::nullopt, arguments), arguments);
    EXPECT_EQ(CommandLineTokens(std::string(), {}), Names{""});
}

// A copy the user keeps among their own files writes beside itself; a program the system installed
// (/usr/bin, Program Files, a build tree elsewhere) writes into Documents, as does one whose
// folder cannot be written.
TEST(StartupFromArguments, WritesIntoTheProgramsFolderOnlyWhereItIsTheUsersOwn) {
    kestrin::testing::TemporaryFolder folder;
    const std::filesystem::path home = folder / "home";
    const std::filesystem::path documents = home / "Documents";
    const std::filesystem::path portable = home / "tools" / "kestrin";
    const std::filesystem::path installed = folder / "usr" / "bin";
    for (const auto& made : {documents, portable, installed}) std::filesystem::create_directories(made);
    const UserFolders user{home, documents};
    EXPECT_EQ(InitialOutputFolder(portable, user), portable);
    EXPECT_EQ(InitialOutputFolder(home, user), home);
    EXPECT_EQ(InitialOutputFolder(home / "tools" / ".." / "tools" / "kestrin", user), home / "tools" / ".." / "tools" / "kestrin")
        << "the same folder however spelled";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(portable), {}), 0) << "the check leaves nothing behind";
    EXPECT_EQ(InitialOutputFolder(installed, user), documents) << "writable, but installed by the system";
    EXPECT_EQ(InitialOutputFolder(folder / "homework", user), documents) << "a name that merely begins like home";
    // A folder under a regular file can be written by nobody, root included.
    kestrin::testing::WriteFileBytes(home / "file", "x");
    EXPECT_EQ(InitialOutputFolder(home / "file" / "bin", user), documents);
    EXPECT_EQ(InitialOutputFolder(installed, {home, folder / "no documents"}), home);
    EXPECT_EQ(InitialOutputFolder(installed, {folder / "no home", folder / "no documents"}),
              std::filesystem::current_path());
}

TEST(ProgramStarts, OnlyAnotherRunningCopyStopsIt) {
    EXPECT_TRUE(ProgramStarts(InstanceLock::Status::acquired));
    EXPECT_TRUE(ProgramStarts(InstanceLock::Status::unavailable));
    EXPECT_FALSE(ProgramStarts(InstanceLock::Status::heldByOther));
}

struct FolderCase {
    std::string entry;
    std::string folder;
};

class FolderOfEntryTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfEntryTest, CutsAfterTheLastSeparator) { EXPECT_EQ(FolderOfEntry(GetParam().entry), GetParam().folder); }

std::string CurrentFolderWithSeparator() {
    return platform::PathToUtf8(std::filesystem::current_path()) +
           static_cast<char>(std::filesystem::path::preferred_separator);
}

INSTANTIATE_TEST_SUITE_P(Entries, FolderOfEntryTest,
                         ::testing::Values(FolderCase{"/a/b/x.jww", "/a/b/"},
                                           FolderCase{"/plan.jww/plan.jww", "/plan.jww/"},
                                           FolderCase{"/x.jww", "/"},
                                           FolderCase{"/図面/一階.jww", "/図面/"},
                                           FolderCase{"x.jww", CurrentFolderWithSeparator()}),
                         [](const auto& info) { return "Entry" + std::to_string(info.index); });

}  // namespace
}  // namespace kestrin::desk
