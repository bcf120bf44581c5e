// Dir1's subfolders listed away from the window's thread: the answer comes posted, one deeper
// than the folder's chain; a folder whose listing hangs holds up neither the window nor the next
// folder, and its late answer is dropped; nothing is answered once the lister has gone.
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "desk/output_folder.h"
#include "desk/subfolder_lister.h"
#include "platform/file_access.h"
#include "platform/folder_listing.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"

namespace kestrin::desk {
namespace {

namespace fs = std::filesystem;

// Holds the listings of `hanging` until released, as a server that has gone holds them.
class HangingList {
public:
    explicit HangingList(fs::path hanging) : hanging_(std::move(hanging)) {}
    // Each call runs to its end on the calling thread. The mutex is taken for the hanging folder
    // alone, so a listing of some other folder gives its two names at once even while that one
    // waits.
    std::vector<fs::path> operator()(const fs::path& folder) {
        if (folder == hanging_) {
            std::unique_lock lock(mutex_);
            // The predicate covers a release() that comes before this wait begins, as well as
            // spurious wake-ups. A bare wait would miss the earlier notification and hang for
            // good.
            released_.wait(lock, [&] { return released; });
        }
        return {folder / "a", folder / "b"};
    }
    void release() {
        {
            // The flag changes under the mutex so that it cannot slip in between the waiter's test
            // of it and its going to sleep, where the notification would be lost.
            const std::lock_guard lock(mutex_);
            released = true;
        }
        released_.notify_all();
    }

private:
    fs::path hanging_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool released = false;
};

struct Answer {
    fs::path folder;
    std::vector<FolderRow> rows;
};

TEST(SubfolderLister, AnswersAfterReturningWithTheRealSubfolders) {
    kestrin::testing::TemporaryFolder folder;
    fs::create_directories(folder / "out" / "2");
    fs::create_directories(folder / "out" / "10");
    const fs::path out = NormalisedFolder(folder / "out");
    auto dispatcher = std::make_shared<testing::FakeDispatcher>();
    std::optional<Answer> answer;
    SubfolderLister lister(dispatcher, [&](const fs::path& listed, std::vector<FolderRow> rows) {
        answer = Answer{listed, std::move(rows)};
    });
    lister.request(out);
    EXPECT_FALSE(answer) << "answered inside the request";
    ASSERT_TRUE(dispatcher->runUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->folder, out);
    ASSERT_EQ(answer->rows.size(), 2u);
    // The expected depth is the number of rows in the chain: with a chain of three rows, each
    // subfolder has to come at depth 3.
    const auto depth = static_cast<int>(FolderChainRows(out).size());
    for (const FolderRow& row : answer->rows) {
        EXPECT_EQ(row.depth, depth);
        EXPECT_FALSE(row.open);
    }
    // The order is the platform's listing's (on Windows "2" before "10").
    const std::vector<fs::path> listed = platform::Subfolders(out);
    EXPECT_EQ(answer->rows[0].folder, listed[0]);
    EXPECT_EQ(answer->rows[1].name, platform::PathToUtf8(listed[1].filename()));
}

TEST(SubfolderLister, AHangingFolderHoldsUpNeitherTheNextNorTheWindow) {
    const fs::path dead = fs::path("Z:") / "gone";
    const fs::path next = fs::path("C:") / "plans";
    // The mutex makes HangingList impossible to copy, so the lister gets a lambda that shares it.
    // The object then lives as long as a copy of that lambda does, even on a thread still inside
    // the listing.
    auto list = std::make_shared<HangingList>(dead);
    auto dispatcher = std::make_shared<testing::FakeDispatcher>();
    std::vector<fs::path> answered;
    SubfolderLister lister(
        dispatcher, [&](const fs::path& folder, std::vector<FolderRow>) { answered.push_back(folder); },
        [list](const fs::path& folder) { return (*list)(folder); });
    lister.request(dead);
    lister.request(next);
    ASSERT_TRUE(dispatcher->runUntil([&] { return !answered.empty(); }));
    EXPECT_EQ(answered, std::vector<fs::path>{next});
    // The count is taken before the release. Taken after it, the late post could already be in the
    // count, and the wait for one more would run out.
    const std::size_t before = dispatcher->posts();
    list->release();
    ASSERT_TRUE(dispatcher->runUntil([&] { return dispatcher->posts() > before; }));
    // Whatever is still queued has to run before the check. Otherwise the check could pass merely
    // because the late answer had not been delivered yet.
    dispatcher->runPosted();
    EXPECT_EQ(answered, std::vector<fs::path>{next}) << "the late answer of a folder left was shown";
}

TEST(SubfolderLister, NothingIsAnsweredOnceTheListerHasGone) {
    auto dispatcher = std::make_shared<testing::FakeDispatcher>();
    // Declared outside the block, so a callback that wrongly ran after the lister's end would
    // still have a live counter to raise.
    int answers = 0;
    {
        SubfolderLister lister(
            dispatcher, [&](const fs::path&, std::vector<FolderRow>) { ++answers; },
            [](const fs::path& folder) { return std::vector<fs::path>{folder / "a"}; });
        lister.request(fs::path("C:") / "plans");
    }
    // The post is awaited although the lister is gone: the test needs an answer that was really
    // posted and then came to nothing, not a listing that never finished.
    ASSERT_TRUE(dispatcher->runUntil([&] { return dispatcher->posts() > 0; }));
    dispatcher->runPosted();
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace kestrin::desk
