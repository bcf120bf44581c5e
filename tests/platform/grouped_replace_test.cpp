// Replacing files in groups: what each destination holds before, during and after the flush,
// and what a group that never flushes leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/grouped_replace.h"
#include "tests/support/corpus.h"
#include "tests/support/folder_state.h"

namespace kestrin::platform {
namespace {

namespace fs = std::filesystem;
using kestrin::testing::ReadFileBytes;
using kestrin::testing::Snapshot;
using kestrin::testing::TemporaryFolder;
using kestrin::testing::WriteFileBytes;

// Where the system can flush a whole group, a replacement waits for it; elsewhere it is made at once.
#ifdef _WIN32
constexpr ReplaceStep kReplacing = ReplaceStep::placed;
#else
constexpr ReplaceStep kReplacing = ReplaceStep::waiting;
#endif

TEST(ReplaceGroup, NewFilesGoInPlaceAtOnceAndReplacementsAtTheFlushInOrder) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "old.jww", "old");
    WriteFileBytes(folder / "twice.jww", "first old");
#ifndef _WIN32
    ::chmod((folder / "old.jww").c_str(), 0640);
#endif
    ReplaceGroup group;
    const auto write = [&](const char* name, std::string_view bytes) {
        Result<ReplaceStep, FileError> step = group.write(folder / name, bytes);
        EXPECT_TRUE(step.ok()) << name;
        return step.ok() ? step.value() : ReplaceStep::placed;
    };
    EXPECT_EQ(write("new.jww", "new"), ReplaceStep::placed);
    EXPECT_EQ(write("old.jww", "replaced"), kReplacing);
    EXPECT_EQ(write("twice.jww", "second"), kReplacing);
    EXPECT_EQ(write("twice.jww", "third"), kReplacing);
    // A new file after replacements (which make the group look before it renames) goes in place too.
    EXPECT_EQ(write("later.jww", "later"), ReplaceStep::placed);
    EXPECT_EQ(ReadFileBytes(folder / "new.jww"), "new");
    EXPECT_EQ(ReadFileBytes(folder / "later.jww"), "later");
    if (kReplacing == ReplaceStep::waiting) {
        EXPECT_EQ(group.waitingFiles(), 3u);
        EXPECT_EQ(group.waitingBytes(), 19u);
        EXPECT_EQ(ReadFileBytes(folder / "old.jww"), "old") << "nothing is replaced before the flush";
        EXPECT_EQ(ReadFileBytes(folder / "twice.jww"), "first old");
    }
    const std::vector<Result<void, FileError>> flushed = group.flush();
    EXPECT_TRUE(std::all_of(flushed.begin(), flushed.end(), [](const auto& r) { return r.ok(); }));
    EXPECT_EQ(group.waitingFiles(), 0u);
    // The last write of a file is what it holds, and no temporary file is left.
    EXPECT_EQ(Snapshot(folder.path()), (std::map<std::string, std::string>{
                                           {"later.jww", "later"}, {"new.jww", "new"}, {"old.jww", "replaced"}, {"twice.jww", "third"}}));
#ifndef _WIN32
    struct stat info {};
    ASSERT_EQ(::stat((folder / "old.jww").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the replaced file's permissions are kept";
#endif
}

TEST(ReplaceGroup, WhatDoesNotReachTheDiskOrIsNeverFlushedLeavesTheOldFiles) {
    TemporaryFolder folder;
    WriteFileBytes(folder / "a.jww", "old a");
    WriteFileBytes(folder / "b.jww", "old b");
    WriteFileBytes(folder / "c.jww", "old c");
    const std::map<std::string, std::string> before = Snapshot(folder.path());
    {
        // A run killed before the flush: its group goes without flushing.
        ReplaceGroup group;
        ASSERT_TRUE(group.write(folder / "a.jww", "new a").ok());
        ASSERT_TRUE(group.write(folder / "b.jww", "new b").ok());
        if (kReplacing == ReplaceStep::placed) return;
    }
    EXPECT_EQ(Snapshot(folder.path()), before);

    ReplaceGroup group;
    WriteFaults flush;
    flush.failFlush = true;
    WriteFaults rename;
    rename.failRename = true;
    ASSERT_TRUE(group.write(folder / "a.jww", "new a", &flush).ok());
    ASSERT_TRUE(group.write(folder / "b.jww", "new b").ok());
    ASSERT_TRUE(group.write(folder / "c.jww", "new c", &rename).ok());
    const std::vector<Result<void, FileError>> flushed = group.flush();
    ASSERT_EQ(flushed.size(), 3u);
    EXPECT_FALSE(flushed[0].ok());
    EXPECT_TRUE(flushed[1].ok());
    EXPECT_FALSE(flushed[2].ok());
    EXPECT_EQ(Snapshot(folder.path()),
              (std::map<std::string, std::string>{{"a.jww", "old a"}, {"b.jww", "new b"}, {"c.jww", "old c"}}));
}

}  // namespace
}  // namespace kestrin::platform
