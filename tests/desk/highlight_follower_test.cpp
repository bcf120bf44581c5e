// Following the highlighted entry: a highlight is read once it has settled, never while a run
// works, an answer for a drawing highlighted no longer is dropped, a failure is shown as one,
// and after a run what is shown is read again, also through the controller's run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "desk/highlight_follower.h"
#include "desk/main_window_controller.h"
#include "model/store_operations.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"

namespace kestrin::desk::testing {
namespace {

namespace fs = std::filesystem;
using Status = HighlightedDrawing::Status;

class Follower : public ::testing::Test {
protected:
    // A read that answers at once: a drawing, or a failure for a name with "bad" in it.
    DrawingLoader::ReadFunction countingRead() {
        return [reads = reads_](const std::string& path) {
            reads->push_back(path);
            DrawingRead read;
            if (path.find("bad") != std::string::npos) {
                read.message = "cannot read " + path;
            } else {
                auto drawing = std::make_shared<JwwData>();
                ResetDrawing(*drawing);
                read.drawing = std::move(drawing);
            }
            return read;
        };
    }
    // Fires the settled highlight and takes its answer, as the window's thread would.
    void settleAndAnswer() {
        const std::size_t posts = dispatcher->posts();
        ASSERT_EQ(timers.fireAll(), 1);
        ASSERT_TRUE(dispatcher->runUntil([&] { return dispatcher->posts() > posts; }));
        dispatcher->runPosted();
    }
    std::vector<std::string> reads() const { return *reads_; }

    std::shared_ptr<FakeDispatcher> dispatcher = std::make_shared<FakeDispatcher>();
    FakeTimers timers;
    std::shared_ptr<std::vector<std::string>> reads_ = std::make_shared<std::vector<std::string>>();
    std::vector<bool> changes;  // `answered` of every change
    HighlightFollower follower{dispatcher, timers, [this](bool answered) { changes.push_back(answered); },
                               countingRead()};
};

TEST_F(Follower, ReadsOnlyTheHighlightItSettlesOn) {
    follower.highlightMoved("/a.jww");
    follower.highlightMoved("/b.jww");
    EXPECT_EQ(timers.waiting(), kHighlightSettleMilliseconds);
    EXPECT_TRUE(reads().empty()) << "nothing is read before the highlight settles";
    settleAndAnswer();
    EXPECT_EQ(reads(), std::vector<std::string>{"/b.jww"});
    EXPECT_EQ(follower.shown().status, Status::loaded);
    EXPECT_EQ(follower.shown().path, "/b.jww");
    ASSERT_TRUE(follower.shown().insight.has_value());
    EXPECT_EQ(follower.shown().insight->fileName, "b.jww");
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));  // reading, then the drawing

    follower.highlightMoved("");
    timers.fireAll();
    EXPECT_EQ(follower.shown().status, Status::none);
    EXPECT_FALSE(follower.shown().insight.has_value());
}

TEST_F(Follower, DropsTheAnswerForADrawingNoLongerHighlighted) {
    follower.highlightMoved("/a.jww");
    timers.fireAll();
    ASSERT_TRUE(dispatcher->runUntil([&] { return dispatcher->posts() > 0; }));
    follower.highlightMoved("/b.jww");  // before the answer for a reaches the window
    dispatcher->runPosted();
    EXPECT_NE(follower.shown().status, Status::loaded);
    EXPECT_FALSE(follower.shown().insight.has_value());
    settleAndAnswer();
    EXPECT_EQ(follower.shown().path, "/b.jww");
    EXPECT_EQ(follower.shown().status, Status::loaded);
}

// The preview opened on a damaged drawing shows its failure, not a read in work.
TEST_F(Follower, ShowsAFailureAsOneAndDropsTheInsight) {
    follower.highlightMoved("/good.jww");
    settleAndAnswer();
    follower.highlightMoved("/bad.jww");
    settleAndAnswer();
    EXPECT_EQ(follower.shown().status, Status::failed);
    EXPECT_EQ(follower.shown().message, "cannot read /bad.jww");
    EXPECT_FALSE(follower.shown().insight.has_value());
}

TEST_F(Follower, WaitsWhileARunWorksAndReadsAgainWhenItEnds) {
    follower.highlightMoved("/a.jww");
    settleAndAnswer();
    follower.setRunning(true);
    follower.highlightMoved("/b.jww");
    timers.fireAll();
    EXPECT_EQ(timers.waiting(), kRunRetryMilliseconds) << "looked at again later";
    timers.fireAll();
    EXPECT_EQ(reads().size(), 1u) << "nothing is read while the run works";
    follower.setRunning(false);
    settleAndAnswer();
    EXPECT_EQ(follower.shown().path, "/b.jww");

    // The drawing the run ends on is read again, though it was read just before.
    follower.setRunning(true);
    follower.setRunning(false);
    settleAndAnswer();
    EXPECT_EQ(reads(), (std::vector<std::string>{"/a.jww", "/b.jww", "/b.jww"}));
}

// After a run that saved under the same name, the grid counts what the file now holds; the run
// moves the highlight, and the follower hears of each move from the controller.
TEST(FollowerWithRun, CountsWhatTheFileHoldsAfterASameNameRun) {
    const std::vector<kestrin::testing::CorpusEntry> corpus = kestrin::testing::LoadCorpus();
    KESTRIN_REQUIRE_CORPUS(corpus);
    kestrin::testing::TemporaryFolder folder;
    const fs::path first = folder / "a.jww", second = folder / "b.jww";
    // Writable copies, whatever the corpus files' own permissions.
    for (const fs::path& copy : {first, second}) {
        kestrin::testing::WriteFileBytes(copy, kestrin::testing::ReadFileBytes(corpus.front().path));
    }

    FakeView view;
    FakePrompter prompter;
    auto dispatcher = std::make_shared<FakeDispatcher>();
    FakeTimers timers;
    HighlightFollower follower(dispatcher, timers, {});
    int finished = 0;
    MainWindowController controller(view, prompter, *dispatcher, {{}, [&] { ++finished; }});
    controller.follow(follower);
    controller.load(StartupState{folder.path(), {platform::PathToUtf8(first), platform::PathToUtf8(second)}});
    view.settings.newName = false;  // 上書保存

    controller.targetHighlightMoved(0);
    timers.fireAll();
    ASSERT_TRUE(dispatcher->runUntil([&] { return follower.shown().status == Status::loaded; }));
    const auto total = [&] {
        const auto& objects = follower.shown().insight->objects;
        return std::accumulate(objects.begin(), objects.end(), std::int64_t{0});
    };
    const std::int64_t before = total();
    // The first layer that holds objects is marked.
    const auto& counted = follower.shown().insight->objects;
    const auto marked = static_cast<int>(std::find_if(counted.begin(), counted.end(), [](auto n) { return n > 0; }) -
                                         counted.begin());
    ASSERT_LT(marked, kLayerCount);
    view.boxes.layer[marked % kLayersPerGroup][marked / kLayersPerGroup] = true;
    controller.run();
    ASSERT_TRUE(dispatcher->runUntil([&] {
        timers.fireAll();
        return finished == 1;
    }));
    ASSERT_TRUE(view.writeErrors.empty());
    EXPECT_EQ(view.selected, 1u);
    controller.targetHighlightMoved(0);
    ASSERT_TRUE(dispatcher->runUntil([&] {
        timers.fireAll();
        return follower.shown().status == Status::loaded && follower.shown().path == platform::PathToUtf8(first) &&
               total() != before;
    }, std::chrono::seconds(30)));
    EXPECT_LT(total(), before);
    const DrawingRead now = ReadDrawingFile(platform::PathToUtf8(first));
    ASSERT_TRUE(now.drawing);
    EXPECT_EQ(follower.shown().insight->objects, MakeLayerInsight(*now.drawing, "a.jww").objects);
}

}  // namespace
}  // namespace kestrin::desk::testing
