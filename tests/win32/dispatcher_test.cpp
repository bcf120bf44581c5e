// The Windows dispatcher: work runs on the window's thread in the order of the posts, from any
// thread; work posted while the queue runs waits for the next message, so a run reporting
// without pause never keeps the window from its paint and input; after close nothing runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <thread>
#include <vector>

#include "win32/win32_dispatcher.h"

namespace kestrin::win32 {
namespace {

class Win32DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { ::DestroyWindow(window); }

    // Takes the dispatcher's message from the queue, as the window procedure gets it.
    bool takeMessage() {
        MSG message{};
        return ::PeekMessageW(&message, window, kRunPostedWork, kRunPostedWork, PM_REMOVE) != FALSE;
    }

    HWND window = nullptr;
};

TEST_F(Win32DispatcherTest, WorkPostedWhileTheQueueRunsWaitsForTheNextMessage) {
    Win32Dispatcher dispatcher(window);
    std::vector<int> ran;
    dispatcher.post([&] {
        ran.push_back(1);
        dispatcher.post([&] { ran.push_back(3); });
    });
    dispatcher.post([&] { ran.push_back(2); });
    ASSERT_TRUE(takeMessage());
    EXPECT_FALSE(takeMessage()) << "one message for what queued up before it was taken";
    dispatcher.runPosted();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    ASSERT_TRUE(takeMessage());
    dispatcher.runPosted();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST_F(Win32DispatcherTest, PostsFromAnotherThreadRunInTheirOrder) {
    Win32Dispatcher dispatcher(window);
    std::vector<int> ran;
    std::thread poster([&] {
        for (int i = 0; i < 2000; ++i) dispatcher.post([&ran, i] { ran.push_back(i); });
    });
    while (ran.size() < 2000) {
        if (takeMessage()) dispatcher.runPosted();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_POSTMESSAGE);
    }
    poster.join();
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ran[static_cast<std::size_t>(i)], i);
}

TEST_F(Win32DispatcherTest, NothingRunsAfterClose) {
    Win32Dispatcher dispatcher(window);
    int ran = 0;
    dispatcher.post([&] { ++ran; });
    dispatcher.close();
    dispatcher.post([&] { ++ran; });
    dispatcher.runPosted();
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace kestrin::win32
