// Paths as UTF-8 text, reading whole files, replacing files, and telling whether two paths name
// one file, on the file system of the machine the tests run on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "platform/file_access.h"
#include "platform/file_identity.h"
#include "tests/support/corpus.h"
#include "tests/support/system_files.h"

namespace kestrin::platform {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.push_back(PathToUtf8(item.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// A system's error text, as the user reads it inside a message.
void ExpectSystemWords(const std::string& error, const std::string& what) {
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_EQ(error.find('\n'), std::string::npos) << what << ": " << error;
    EXPECT_EQ(error.find('\r'), std::string::npos) << what << ": " << error;
}

TEST(Paths, JapaneseNamesSurviveTheWayToTheSystemAndBack) {
    TemporaryFolder folder;
    const std::string name = "Ａマンション平面例 図面.jww";
    const fs::path path = folder.path() / PathFromUtf8(name);
    EXPECT_EQ(PathToUtf8(PathFromUtf8(name)), name);

    ASSERT_TRUE(ReplaceFileSafely(path, "drawing"));
    // The system holds the name as written: it lists it so and finds it under the UTF-8 spelling.
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{name});
    std::string bytes;
    const Result<void, FileError> read = ReadWholeFile(PathFromUtf8(PathToUtf8(path)), 1 << 20, bytes);
    ASSERT_TRUE(read) << read.error().detail;
    EXPECT_EQ(bytes, "drawing");
}

TEST(ReadWholeFile, TellsMissingFoldersPipesAndOversizedFilesApart) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "plain.jww", "12345");
    const testing::WaitingPipe pipe(folder);
    struct Case {
        const char* what;
        fs::path path;
        FileFailure failure;
    };
    const Case cases[] = {
        {"no such file", folder / "missing.jww", FileFailure::missing},
        {"no such folder", folder / "nowhere" / "x.jww", FileFailure::missing},
        {"a file taken for a folder", folder / "plain.jww" / "x.jww", FileFailure::missing},
        {"a folder", folder.path(), FileFailure::notRegular},
        {"a pipe nobody writes to", PathFromUtf8(pipe.path()), FileFailure::notRegular},
        {"over the limit", folder / "plain.jww", FileFailure::tooLarge},
    };
    for (const Case& c : cases) {
        std::string buffer = "left from the file before";
        ReadFileState state{true, 1, 2, 3, 4};  // a failed read tells nothing of what the file was
        const Result<void, FileError> read =
            ReadWholeFile(c.path, c.failure == FileFailure::tooLarge ? 4 : 1 << 20, buffer, &state);
        ASSERT_FALSE(read) << c.what;
        EXPECT_EQ(read.error().what, c.failure) << c.what;
        EXPECT_TRUE(buffer.empty()) << c.what;
        ExpectSystemWords(read.error().detail, c.what);
        EXPECT_FALSE(state.known) << c.what;
    }
    std::string bytes = "left from the file before";
    ASSERT_TRUE(ReadWholeFile(folder / "plain.jww", 5, bytes));
    EXPECT_EQ(bytes, "12345");
}

// Room kept from file to file holds exactly the file last read, whether it had to grow for it or
// was larger; a failed read leaves it empty.
TEST(ReadWholeFile, RoomKeptFromFileToFileHoldsExactlyTheFileLastRead) {
    TemporaryFolder folder;
    FileBytes room;
    for (const std::string& bytes : std::vector<std::string>{"a longer file", "abc", "", "in between", std::string(100000, 'x')}) {
        WriteFileBytes(folder / "f.jww", bytes);
        ASSERT_TRUE(ReadWholeFile(folder / "f.jww", 1 << 20, room));
        EXPECT_EQ(room.view(), bytes);
    }
    EXPECT_FALSE(ReadWholeFile(folder / "missing.jww", 1 << 20, room));
    EXPECT_TRUE(room.empty());
}

// What a file was is told of the name's own file; a name that is a link is read through it and
// tells nothing, as what a write under that name replaces is the link.
TEST(ReadWholeFile, TellsWhatTheNamedFileWasButNotThroughALink) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "plain.jww", "12345");
    fs::permissions(folder / "plain.jww", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string bytes;
    ReadFileState state;
    ASSERT_TRUE(ReadWholeFile(folder / "plain.jww", 5, bytes, &state));
    EXPECT_EQ(bytes, "12345");
#ifndef _WIN32
    struct stat info {};
    ASSERT_EQ(::stat((folder / "plain.jww").c_str(), &info), 0);
    EXPECT_TRUE(state.known);
    EXPECT_EQ(state.mode, info.st_mode);
    EXPECT_EQ(state.owner, info.st_uid);
    EXPECT_EQ(state.group, info.st_gid);
    EXPECT_EQ(state.device, static_cast<std::uint64_t>(info.st_dev));
#else
    EXPECT_FALSE(state.known);
#endif
    if (testing::MakeSymbolicLink(folder / "plain.jww", folder / "link.jww")) {
        bytes.clear();
        ASSERT_TRUE(ReadWholeFile(folder / "link.jww", 5, bytes, &state));
        EXPECT_EQ(bytes, "12345");
        EXPECT_FALSE(state.known);
    }
}

TEST(ReplaceFileSafely, ReplacesInPlaceAndLeavesNothingElse) {
    TemporaryFolder folder;
    const fs::path path = folder / "plan.jww";
    WriteFileBytes(path, std::string(3 << 20, 'o'));
    const std::string bytes(2 * (1 << 20) + 17, 'n');  // more than one chunk, not a whole number of them
    const Result<void, FileError> written = ReplaceFileSafely(path, bytes);
    ASSERT_TRUE(written) << written.error().detail;
    EXPECT_EQ(ReadFileBytes(path), bytes);
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"plan.jww"});
    // A file made anew is found as such, by a path relative to the current folder too.
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    const Result<void, FileError> relative = ReplaceFileSafely("new_plan.jww", "x");
    fs::current_path(previous);
    EXPECT_TRUE(relative);
    EXPECT_EQ(ReadFileBytes(folder / "new_plan.jww"), "x");
}

TEST(ReplaceFileSafely, WhatCannotBeReplacedStaysAsItWasWithNoTemporaryFileLeft) {
    TemporaryFolder folder;
    fs::create_directories(folder / "sub");
    WriteFileBytes(folder / "sub" / "inside.jww", "keep");
    WriteFileBytes(folder / "plain", "keep");
    struct Case {
        const char* what;
        fs::path path;
    };
    const Case cases[] = {
        {"a folder at the path", folder / "sub"},
        {"a missing folder", folder / "nowhere" / "x.jww"},
        {"a file taken for a folder", folder / "plain" / "x.jww"},
    };
    for (const Case& c : cases) {
        const Result<void, FileError> written = ReplaceFileSafely(c.path, "new bytes");
        ASSERT_FALSE(written) << c.what;
        EXPECT_EQ(written.error().what, FileFailure::notWritten) << c.what;
        ExpectSystemWords(written.error().detail, c.what);
    }
    EXPECT_EQ(NamesIn(folder.path()), (std::vector<std::string>{"plain", "sub"}));
    EXPECT_EQ(NamesIn(folder / "sub"), std::vector<std::string>{"inside.jww"});
    EXPECT_EQ(ReadFileBytes(folder / "plain"), "keep");
}

// A file whose owner took its write permission away is kept as it is, also when the program runs
// as the administrator (as these tests may), who could write it all the same.
TEST(ReplaceFileSafely, AFileMarkedReadOnlyIsNeverReplaced) {
    TemporaryFolder folder;
    const fs::path path = folder.path() / PathFromUtf8("読取専用.jww");
    WriteFileBytes(path, "old");
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(path, kWrite, fs::perm_options::remove);

    const Result<void, FileError> written = ReplaceFileSafely(path, "new");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().what, FileFailure::readOnly);
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"読取専用.jww"});
    EXPECT_EQ(fs::status(path).permissions() & kWrite, fs::perms::none);

    // Made writable again, it is replaced and keeps what it was allowed.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    const fs::perms allowed = fs::status(path).permissions();
    ASSERT_TRUE(ReplaceFileSafely(path, "new"));
    EXPECT_EQ(ReadFileBytes(path), "new");
    EXPECT_EQ(fs::status(path).permissions(), allowed);
}

// Each path on its own, and many paths through one SameFileKeys that resolves each folder once.
class SameFileKeyTest : public ::testing::TestWithParam<bool> {};

TEST_P(SameFileKeyTest, TwoSpellingsMeetExactlyWhenTheSystemFindsOneFile) {
    TemporaryFolder folder;
    fs::create_directories(folder / "Sub");
    WriteFileBytes(folder / "Sub" / "Plan.jww", "p");
    SameFileKeys keys;
    const auto key = [&](const fs::path& path) { return GetParam() ? keys.of(path) : SameFileKey(path); };

    EXPECT_EQ(key(folder / "Sub" / "Plan.jww"), key(folder / "Sub" / "." / ".." / "Sub" / "Plan.jww"));
    EXPECT_NE(key(folder / "Sub" / "Plan.jww"), key(folder / "Sub" / "Other.jww"));
    // Not yet there: the folder that is there is resolved, the names below it follow.
    EXPECT_EQ(key(folder / "Sub" / "new" / "x.jww"), key(folder / "Sub" / ".." / "Sub" / "new" / "x.jww"));

    // Letter case matters where the file system tells names apart by it, and only there.
    const bool foldsCase = fs::exists(folder / "SUB" / "PLAN.JWW");
    EXPECT_EQ(key(folder / "Sub" / "Plan.jww") == key(folder / "SUB" / "PLAN.JWW"), foldsCase);
    EXPECT_EQ(key(folder / "Sub" / "new_plan.jww") == key(folder / "sub" / "NEW_plan.jww"), foldsCase);

    // A key set takes the current folder once, when it is first asked: a run does not move it.
    const fs::path previous = fs::current_path();
    fs::current_path(folder / "Sub");
    SameFileKeys here;
    const auto keyHere = [&](const fs::path& path) { return GetParam() ? here.of(path) : SameFileKey(path); };
    const std::string relative = keyHere("Plan.jww");
    const std::string relativeNew = keyHere("new_plan.jww");
    fs::current_path(previous);
    EXPECT_EQ(relative, keyHere(folder / "Sub" / "Plan.jww"));
    EXPECT_EQ(relativeNew, keyHere(folder / "Sub" / "new_plan.jww"));

#ifdef _WIN32
    // A short name and a name ending in dots name the file they stand for.
    WriteFileBytes(folder / "Sub" / "A long drawing name.jww", "l");
    std::wstring shortName(MAX_PATH, L'\0');
    shortName.resize(::GetShortPathNameW((folder / "Sub" / "A long drawing name.jww").c_str(), shortName.data(), MAX_PATH));
    if (!shortName.empty() && fs::path(shortName).filename() != L"A long drawing name.jww") {
        EXPECT_EQ(key(shortName), key(folder / "Sub" / "A long drawing name.jww")) << fs::path(shortName).string();
    }
    EXPECT_EQ(key((folder / "Sub" / "Plan.jww").wstring() + L".."), key(folder / "Sub" / "Plan.jww"));
#endif

    if (testing::MakeSymbolicLink(folder / "Sub" / "Plan.jww", folder / "link.jww")) {
        EXPECT_EQ(key(folder / "link.jww"), key(folder / "Sub" / "Plan.jww"));
    }
    if (testing::MakeSymbolicLink(folder / "Sub", folder / "linked")) {
        EXPECT_EQ(key(folder / "linked" / "Plan.jww"), key(folder / "Sub" / "Plan.jww"));
        EXPECT_EQ(key(folder / "linked" / "new_plan.jww"), key(folder / "Sub" / "new_plan.jww"));
        // Through a linked folder, ".." climbs out of the folder the link names.
        fs::create_directories(folder / "Sub" / "deep");
        if (testing::MakeSymbolicLink(folder / "Sub" / "deep", folder / "shortcut")) {
            EXPECT_EQ(key(folder / "shortcut" / ".." / "Plan.jww"), key(folder / "Sub" / "Plan.jww"));
        }
    }
    // A folder many paths lie in is read once: its links are still found, before and after the
    // reading, and a name it does not hold is the folder's key and that name.
    fs::create_directories(folder / "Many");
    for (int i = 0; i < 12; ++i) WriteFileBytes(folder / "Many" / (std::to_string(i) + ".jww"), "m");
    if (testing::MakeSymbolicLink(folder / "Sub" / "Plan.jww", folder / "Many" / "early-link.jww") &&
        testing::MakeSymbolicLink(folder / "Sub" / "Plan.jww", folder / "Many" / "late-link.jww")) {
        EXPECT_EQ(key(folder / "Many" / "early-link.jww"), key(folder / "Sub" / "Plan.jww"));
        for (int i = 0; i < 12; ++i) {
            const fs::path plain = folder / "Many" / (std::to_string(i) + ".jww");
            EXPECT_EQ(key(plain), key(folder / "Sub" / ".." / "Many" / (std::to_string(i) + ".jww")));
        }
        EXPECT_EQ(key(folder / "Many" / "late-link.jww"), key(folder / "Sub" / "Plan.jww"));
        EXPECT_EQ(key(folder / "Many" / "new_0.jww"), key(folder / "Sub" / ".." / "Many" / "new_0.jww"));
        EXPECT_NE(key(folder / "Many" / "new_0.jww"), key(folder / "Many" / "0.jww"));
    }
}

INSTANTIATE_TEST_SUITE_P(OneOrMany, SameFileKeyTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ThroughOneKeySet" : "EachOnItsOwn"; });

}  // namespace
}  // namespace kestrin::platform
