// The names the program starts with: the command line's grammar over one string, separate
// arguments, the "JWW" test, the output folder at start-up, and the folder of an entry.
#include <gtest/gtest.h>

#include <QDir>
#include <filesystem>

#include "app/command_line.h"
#include "app/startup.h"
#include "app/target_names.h"
#include "tests/support/corpus.h"

namespace kestrin::app {
namespace {

struct GrammarCase {
    const char* text;
    QStringList tokens;
    QStringList listed;
};

class CommandLineGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(CommandLineGrammar, SplitsAfterADotAndListsTheJwwNames) {
    const QStringList tokens = GetCommandLine(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(tokens, GetParam().tokens);
    EXPECT_EQ(ListedNames(tokens), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineGrammar,
    ::testing::Values(
        GrammarCase{"", {""}, {}},
        GrammarCase{"a.jww b.JWW", {"a.jww", "b.JWW"}, {"a.jww", "b.JWW"}},
        // quotes vanish and the blank stays: no "." came before it in that token
        GrammarCase{"\"C:\\My Data\\plan.jww\"", {"C:\\My Data\\plan.jww"}, {"C:\\My Data\\plan.jww"}},
        GrammarCase{"C:\\v1.2\\my plan.jww", {"C:\\v1.2\\my", "plan.jww"}, {"plan.jww"}},
        GrammarCase{"a.jww  b.jww", {"a.jww", " b.jww"}, {"a.jww", " b.jww"}},
        GrammarCase{"a.jww\tb.jww", {"a.jwwb.jww"}, {"a.jwwb.jww"}},
        GrammarCase{"a.jww ", {"a.jww", ""}, {"a.jww"}},
        GrammarCase{"planjww plan.jw", {"planjww plan.jw"}, {}},
        GrammarCase{"plan.jw planjww", {"plan.jw", "planjww"}, {"planjww"}},
        GrammarCase{"a.jww a.jww", {"a.jww", "a.jww"}, {"a.jww", "a.jww"}},
        // line breaks, backspace and NUL are dropped and leave the dot flag as it was
        GrammarCase{"x.\r\ny z.Jww", {"x.y", "z.Jww"}, {"z.Jww"}},
        GrammarCase{"jww", {"jww"}, {"jww"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(CommandLineGrammar, DropsNulAndBackspace) {
    const QString text = QStringLiteral("a") + QChar(u'\0') + QChar(u'\b') + QStringLiteral(".jww");
    EXPECT_EQ(GetCommandLine(text), QStringList{"a.jww"});
}

// Where the platform hands over separate arguments, every argument is one token.
TEST(StartupFromArguments, ListsEachArgumentThatEndsInJww) {
    const QStringList arguments = {"a.jww", "b.JWW", "/My Data/plan.jww", "/v1.2/my plan.jww", "planjww",
                                   "plan.jw", "", " c.jww", "a.jww", "notes.txt"};
    const StartupState startup = StartupFromArguments(arguments, "/nonexistent", "/home/user");
    EXPECT_EQ(startup.targetNames, (QStringList{"a.jww", "b.JWW", "/My Data/plan.jww", "/v1.2/my plan.jww",
                                                "planjww", " c.jww", "a.jww"}));
}

// One string (Windows) goes through the grammar; separate arguments are taken as they are.
TEST(StartupFromArguments, TokensComeFromTheArgumentTextWhereThereIsOne) {
    const QStringList arguments = {"C:\\v1.2\\my plan.jww"};
    EXPECT_EQ(CommandLineTokens(QString("\"C:\\v1.2\\my plan.jww\" b.JWW"), arguments),
              (QStringList{"C:\\v1.2\\my", "plan.jww", "b.JWW"}));
    EXPECT_EQ(CommandLineTokens(std::nullopt, arguments), arguments);
    EXPECT_EQ(CommandLineTokens(QString(), {}), QStringList{""});
}

TEST(StartupFromArguments, WritesIntoTheProgramsFolderUnlessItCannotBeWritten) {
    kestrin::testing::TemporaryFolder folder;
    const QString programFolder = QString::fromStdString(folder.path().string());
    const QString home = programFolder + "/home";
    std::filesystem::create_directory(folder / "home");
    EXPECT_EQ(InitialOutputFolder(programFolder, home), programFolder);
    // A folder under a regular file can be written by nobody, root included.
    kestrin::testing::WriteFileBytes(folder / "file", "x");
    EXPECT_EQ(InitialOutputFolder(programFolder + "/file/bin", home), home);
    EXPECT_EQ(InitialOutputFolder(programFolder + "/file/bin", programFolder + "/no home"), QDir::currentPath());
}

struct FolderCase {
    QString entry;
    QString folder;
};

class FolderOfEntryTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderOfEntryTest, CutsAfterTheLastSeparator) { EXPECT_EQ(FolderOfEntry(GetParam().entry), GetParam().folder); }

INSTANTIATE_TEST_SUITE_P(Entries, FolderOfEntryTest,
                         ::testing::Values(FolderCase{"/a/b/x.jww", "/a/b/"},
                                           FolderCase{"/plan.jww/plan.jww", "/plan.jww/"},
                                           FolderCase{"/x.jww", "/"},
                                           FolderCase{"x.jww", QDir::currentPath() + "/"}),
                         [](const auto& info) { return "Entry" + std::to_string(info.index); });

}  // namespace
}  // namespace kestrin::app
