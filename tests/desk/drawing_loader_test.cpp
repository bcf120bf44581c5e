// The background read of the highlighted drawing: only the newest request is answered, a drawing
// read before is answered from memory until its file changes, and a read still in work when the
// loader goes is abandoned, never awaited, its answer dropped.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "desk/drawing_loader.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"

namespace kestrin::desk::testing {
namespace {

namespace fs = std::filesystem;

// A read that waits until the test opens the gate, and counts the reads it was asked for.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int reads = 0;
    int finished = 0;

    void pass() {
        std::unique_lock lock(mutex);
        ++reads;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool waitFor(const std::function<bool()>& done) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(60), done);
    }
};

DrawingLoader::ReadFunction GatedRead(std::shared_ptr<Gate> gate) {
    return [gate](const std::string& path) {
        gate->pass();
        DrawingRead read;
        if (path.find("bad") == std::string::npos) {
            auto drawing = std::make_shared<JwwData>();
            ResetDrawing(*drawing);
            read.drawing = std::move(drawing);
        } else {
            read.message = "cannot read " + path;
        }
        std::lock_guard lock(gate->mutex);
        ++gate->finished;
        gate->changed.notify_all();
        return read;
    };
}

struct Answers {
    std::vector<std::string> loaded;
    std::vector<std::pair<std::string, std::string>> failed;
};

DrawingLoader::Callbacks Recording(Answers& answers) {
    return {[&answers](const std::string& path, const std::shared_ptr<const JwwData>&) { answers.loaded.push_back(path); },
            [&answers](const std::string& path, const std::string& message) {
                answers.failed.emplace_back(path, message);
            }};
}

TEST(DrawingLoader, OnlyTheNewestRequestIsAnswered) {
    auto dispatcher = std::make_shared<FakeDispatcher>();
    auto gate = std::make_shared<Gate>();
    Answers answers;
    DrawingLoader loader(dispatcher, Recording(answers), GatedRead(gate));
    loader.request("/a.jww");
    ASSERT_TRUE(gate->waitFor([&] { return gate->reads == 1; }));
    loader.request("/b.jww");  // queued behind the read of a, which is then left
    loader.request("/bad.jww");
    gate->release();
    ASSERT_TRUE(dispatcher->runUntil([&] { return !answers.failed.empty(); }));
    EXPECT_TRUE(answers.loaded.empty()) << "a was left, and b never read";
    EXPECT_EQ(gate->reads, 2);
    ASSERT_EQ(answers.failed.size(), 1u);
    EXPECT_EQ(answers.failed[0].second, "cannot read /bad.jww");
    EXPECT_EQ(loader.drawing(), nullptr);
    EXPECT_EQ(loader.path(), "");

    // c is read whole, then cancelled before its answer reaches the window. Each of the three reads
    // (a, bad, c) posts its answer after it returns: all of them are run, the cancelled one's
    // included, so that none is left posted when the test ends.
    loader.request("/c.jww");
    ASSERT_TRUE(gate->waitFor([&] { return gate->finished == 3; }));
    loader.cancel();
    ASSERT_TRUE(dispatcher->runUntil([&] { return dispatcher->posts() == 3; }));
    dispatcher->runPosted();
    EXPECT_TRUE(answers.loaded.empty()) << "a cancelled request is not answered";
}

TEST(DrawingLoader, ADrawingReadBeforeIsAnsweredFromMemoryUntilItsFileChanges) {
    kestrin::testing::TemporaryFolder folder;
    const std::string file = platform::PathToUtf8(folder / "plan.jww");
    kestrin::testing::WriteFileBytes(file, "first");
    auto dispatcher = std::make_shared<FakeDispatcher>();
    auto gate = std::make_shared<Gate>();
    gate->release();
    Answers answers;
    DrawingLoader loader(dispatcher, Recording(answers), GatedRead(gate));
    loader.request(file);
    ASSERT_TRUE(dispatcher->runUntil([&] { return answers.loaded.size() == 1; }));
    const auto first = loader.drawing();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(loader.path(), file);

    loader.request(file);
    EXPECT_TRUE(answers.loaded.size() == 1) << "answered after the caller has returned";
    ASSERT_TRUE(dispatcher->runUntil([&] { return answers.loaded.size() == 2; }));
    EXPECT_EQ(gate->reads, 1);
    EXPECT_EQ(loader.drawing(), first);

    kestrin::testing::WriteFileBytes(file, "written again, longer");
    loader.request(file);
    ASSERT_TRUE(dispatcher->runUntil([&] { return answers.loaded.size() == 3; }));
    EXPECT_EQ(gate->reads, 2);
    EXPECT_NE(loader.drawing(), first);
}

// The loader goes (the program ends) while a read is in work: it returns at once, the read runs
// on alone and its answer, posted after the loader has gone, does nothing.
TEST(DrawingLoader, AReadInWorkIsAbandonedNotAwaited) {
    auto dispatcher = std::make_shared<FakeDispatcher>();
    auto gate = std::make_shared<Gate>();
    Answers answers;
    {
        DrawingLoader loader(dispatcher, Recording(answers), GatedRead(gate));
        loader.request("/large.jww");
        ASSERT_TRUE(gate->waitFor([&] { return gate->reads == 1; }));
    }  // would never return if it waited for the read
    EXPECT_EQ(gate->finished, 0) << "the read is still in work";
    gate->release();
    ASSERT_TRUE(gate->waitFor([&] { return gate->finished == 1; }));
    ASSERT_TRUE(dispatcher->runUntil([&] { return dispatcher->posts() == 1; }));
    dispatcher->runPosted();
    EXPECT_TRUE(answers.loaded.empty());
    EXPECT_TRUE(answers.failed.empty());
}

TEST(DrawingLoader, ReadsARealDrawingAndTellsWhyAnotherCannotBeRead) {
    kestrin::testing::TemporaryFolder folder;
    const std::string broken = platform::PathToUtf8(folder / "broken.jww");
    kestrin::testing::WriteFileBytes(broken, "not a drawing");
    const DrawingRead failed = ReadDrawingFile(broken);
    EXPECT_EQ(failed.drawing, nullptr);
    // The text of the message box a run shows for the same drawing.
    EXPECT_EQ(failed.message, "Ｊｗｗ形式のファイルではありません");

    const auto corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    const DrawingRead read = ReadDrawingFile(platform::PathToUtf8(corpus.front().path));
    ASSERT_NE(read.drawing, nullptr);
    EXPECT_TRUE(read.message.empty());
}

}  // namespace
}  // namespace kestrin::desk::testing
