// The target list's names read away from the window's thread: the headers' answer first, the
// objects' once every drawing is read, only the newest list answered, and a reader that goes
// while a long list is read does not wait for the list.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "desk/name_list_reader.h"
#include "platform/file_access.h"
#include "tests/desk/desk_fakes.h"
#include "tests/support/corpus.h"

namespace kestrin::desk::testing {
namespace {

std::string CorpusPath(const char* name) {
    return platform::PathToUtf8(kestrin::testing::CorpusDirectory() / platform::PathFromUtf8(name));
}

const NameRow* Row(const NameInventory& names, const std::string& folded) {
    for (const NameRow* row : names.layerNames()) {
        if (row->folded == folded) return row;
    }
    return nullptr;
}

TEST(NameListReader, AnswersTheHeadersNamesFirstThenTheirObjects) {
    if (kestrin::testing::LoadCorpus().empty()) GTEST_SKIP() << "the drawing corpus is missing";
    FakeDispatcher dispatcher;
    std::vector<NameListAnswer> answers;
    NameListReader reader(dispatcher, [&](const NameListAnswer& answer) { answers.push_back(answer); });
    reader.request({CorpusPath("jwcad/サンプル.jww"), CorpusPath("jwcad/Ａマンション平面例.jww"),
                    CorpusPath("jwcad8-blocks/non_block.jww"), CorpusPath("none.jww")});
    EXPECT_TRUE(reader.reading());
    ASSERT_TRUE(dispatcher.runUntil([&] { return answers.size() == 2; }));
    EXPECT_FALSE(reader.reading());

    ASSERT_FALSE(answers[0].objectsCounted);
    ASSERT_TRUE(answers[1].objectsCounted);
    for (const NameListAnswer& answer : answers) {
        const NameRow* dimensions = Row(answer.read.names, "寸法");
        ASSERT_NE(dimensions, nullptr);
        EXPECT_EQ(dimensions->drawingCount(), 3u);
        // 0-5 of the sample, 0-7 ("　寸法") of the plan, 8-4 (empty) of the Jw_cad 8 drawing.
        EXPECT_EQ(dimensions->objects(), answer.objectsCounted ? 62 + 36 : 0);
        EXPECT_EQ(answer.read.unreadable, std::vector<std::string>{CorpusPath("none.jww")});
    }
}

// Reads that wait until the test lets them go, or until they are told to stop.
struct HeldReads {
    std::atomic<int> started{0};
    std::atomic<bool> released{false};
    NameListReader::ReadFunctions functions() {
        auto read = [this](const std::vector<std::string>& entries, const StopAsked& stop) {
            ++started;
            while (!released && !stop()) std::this_thread::yield();
            DrawingNames names;
            JwwHeader header;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                header.layerName[0] = JwwString::FromUtf8(entries[i]);
                names.names.addDrawing(i, header, nullptr);
            }
            return names;
        };
        return {read, read};
    }
};

TEST(NameListReader, OnlyTheNewestListIsAnswered) {
    FakeDispatcher dispatcher;
    HeldReads held;
    std::vector<std::string> answered;
    NameListReader reader(
        dispatcher,
        [&](const NameListAnswer& answer) {
            for (const NameRow* row : answer.read.names.layerNames()) answered.push_back(row->folded);
        },
        held.functions());
    reader.request({"old"});
    while (held.started == 0) std::this_thread::yield();
    reader.request({"new"});  // the old list's read is told to stop
    while (held.started < 2) std::this_thread::yield();
    held.released = true;
    ASSERT_TRUE(dispatcher.runUntil([&] { return !reader.reading(); }));
    EXPECT_EQ(answered, (std::vector<std::string>{"new", "new"}));

    reader.request({"dropped"});
    reader.cancel();
    EXPECT_FALSE(reader.reading());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    dispatcher.runPosted();
    EXPECT_EQ(answered.size(), 2u);
}

TEST(NameListReader, GoingWhileAListIsReadStopsTheRead) {
    FakeDispatcher dispatcher;
    HeldReads held;
    int answers = 0;
    {
        NameListReader reader(dispatcher, [&](const NameListAnswer&) { ++answers; }, held.functions());
        reader.request({"a", "b"});
        while (held.started == 0) std::this_thread::yield();
    }  // never released: only the stop lets the read end
    dispatcher.runPosted();
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace kestrin::desk::testing
