// The window core's dispatcher on Qt: work posted from any thread runs on the window's thread in
// the order of the posts, and nothing runs once the window has gone.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <thread>

#include "app/qt_dispatcher.h"
#include "tests/app/app_harness.h"

namespace kestrin::app::testing {
namespace {

TEST(QtDispatcher, RunsPostedWorkOnTheReceiversThreadInOrder) {
    QObject receiver;
    QtDispatcher dispatcher(receiver);
    std::vector<int> ran;
    std::vector<bool> onWindowThread;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            dispatcher.post([&, i] {
                ran.push_back(i);
                onWindowThread.push_back(QThread::currentThread() == receiver.thread());
            });
        }
    });
    poster.join();
    EXPECT_TRUE(ran.empty()) << "posted work waits for the event loop";
    ASSERT_TRUE(WaitUntil([&] { return ran.size() == 100; }));
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_EQ(std::count(onWindowThread.begin(), onWindowThread.end(), true), 100);
}

TEST(QtDispatcher, NothingRunsOnceTheWindowHasGone) {
    int ran = 0;
    auto receiver = std::make_unique<QObject>();
    auto dispatcher = std::make_shared<QtDispatcher>(*receiver);
    dispatcher->post([&] { ++ran; });  // queued, then dropped with the receiver
    dispatcher->close();
    receiver.reset();
    std::thread late([dispatcher, &ran] { dispatcher->post([&] { ++ran; }); });
    late.join();
    QCoreApplication::processEvents();
    QTest::qWait(20);
    EXPECT_EQ(ran, 0);
}

}  // namespace
}  // namespace kestrin::app::testing
