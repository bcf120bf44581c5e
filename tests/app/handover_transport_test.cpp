// The handover's Qt transport in one process: the running window's server and a second copy's
// client on a thread of its own, the names whole and in order, only the user's access to the
// socket, a socket left by a crashed copy replaced, strangers, floods and silent connections
// dropped, and a client that never waits past its bound.
#include <gtest/gtest.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

#include "app/qt_handover_address.h"
#include "app/qt_handover_client.h"
#include "app/qt_handover_server.h"
#include "tests/app/app_harness.h"
#include "tests/support/corpus.h"

namespace kestrin::app::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Names = std::vector<std::string>;

// Runs `work` on a thread of its own, as a second copy would, while the event loop runs here.
class OnAnotherThread {
public:
    explicit OnAnotherThread(std::function<void()> work)
        : thread_([this, work = std::move(work)] {
              work();
              done_ = true;
          }) {}
    ~OnAnotherThread() { thread_.join(); }
    // False when the work has not ended within the time: it hangs.
    bool waitForEnd(int milliseconds = 20000) {
        return WaitUntil([this] { return done_.load(); }, milliseconds);
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class HandoverTransport : public ::testing::Test {
protected:
    void SetUp() override { fs::permissions(runtime_.path(), fs::perms::owner_all); }

    QString folder() const { return QString::fromStdString(runtime_.path().string()); }

    std::unique_ptr<QtHandoverServer> listen(std::chrono::milliseconds connectionTime = 10s) {
        auto server = std::make_unique<QtHandoverServer>(
            folder(), [this](const Names& names) { received.push_back(names); }, connectionTime);
        EXPECT_TRUE(server->isListening()) << server->errorString().toStdString();
        return server;
    }

    // Hands `names` over from another thread; nullopt when the client did not end in time.
    std::optional<bool> handOver(const Names& names, std::chrono::milliseconds wait = desk::kHandoverWait) {
        std::atomic<bool> taken{false};
        OnAnotherThread client([&] { taken = HandOverToRunningCopy(folder(), names, wait); });
        if (!client.waitForEnd()) return std::nullopt;
        return taken.load();
    }

    std::vector<Names> received;
    kestrin::testing::TemporaryFolder runtime_;
};

TEST_F(HandoverTransport, NamesArriveWholeInOrderAndOnlyTheUserCanConnect) {
    const auto server = listen();
    Names names = {"/図面/一階.jww", "/My Data/plan.JWW", "/a/b.jww", "/a/b.jww"};
    for (int i = 0; i < 3000; ++i) names.push_back("/" + std::string(400, 'd') + "/" + std::to_string(i) + ".jww");

    EXPECT_EQ(handOver(names), true);
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 2; })) << "two messages: the names fill more than one";
    Names all = received[0];
    all.insert(all.end(), received[1].begin(), received[1].end());
    EXPECT_EQ(all, names);

    EXPECT_EQ(handOver({}), true);
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 3; }));
    EXPECT_TRUE(received[2].empty()) << "a second copy with no drawings still brings the window up";

#ifndef Q_OS_WIN
    const fs::path socket = runtime_ / "kestrin.socket";
    ASSERT_TRUE(fs::is_socket(socket));
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(socket).permissions() & others, fs::perms::none);
#endif
}

#ifndef Q_OS_WIN
// A copy that crashed leaves its socket; the next copy, holding the lock, listens all the same.
TEST_F(HandoverTransport, ASocketLeftByACrashedCopyIsReplaced) {
    kestrin::testing::WriteFileBytes(runtime_ / "kestrin.socket", "left behind");
    const auto server = listen();
    EXPECT_EQ(handOver({"/a.jww"}), true);
    ASSERT_TRUE(WaitUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received[0], Names{"/a.jww"});
}
#endif

struct StrayCase {
    const char* name;
    std::string bytes;
    int connectionTime;  // milliseconds the server gives a connection
};

class StrayClient : public HandoverTransport, public ::testing::WithParamInterface<StrayCase> {};

// Each connection is dropped with no receipt and no names: long before the server's time is up
// for what cannot be a handover, when the time is up for what never ends.
TEST_P(StrayClient, IsDroppedWithNothingTaken) {
    const auto server = listen(std::chrono::milliseconds(GetParam().connectionTime));
    std::atomic<bool> dropped{false};
    std::atomic<qint64> answered{0};
    OnAnotherThread client([&] {
        QLocalSocket socket;
        socket.connectToServer(HandoverAddress(folder()));
        if (!socket.waitForConnected(5000)) return;
        socket.write(GetParam().bytes.data(), static_cast<qint64>(GetParam().bytes.size()));
        socket.waitForBytesWritten(5000);
        dropped = socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(8000);
        answered = socket.bytesAvailable();
    });
    ASSERT_TRUE(client.waitForEnd());
    EXPECT_TRUE(dropped);
    EXPECT_EQ(answered, 0);
    EXPECT_TRUE(received.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Connections, StrayClient,
    ::testing::Values(StrayCase{"Stranger", "GET / HTTP/1.1\r\n\r\n", 60000},
                      StrayCase{"Flood", std::string(desk::HandoverTag()) + std::string(3 << 20, 'a'), 60000},
                      StrayCase{"Silent", "", 300},
                      StrayCase{"CutShort", std::string(desk::HandoverTag()) + std::string("/a.jww\0", 7), 300}),
    [](const auto& info) { return std::string(info.param.name); });

// Only so many connections are read at once; one more is dropped at once, and the client that
// made it ends without waiting out its time.
TEST_F(HandoverTransport, ConnectionsBeyondTheLimitAreDropped) {
    const auto server = listen();
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    for (int i = 0; i < desk::kHandoverConnectionLimit; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(HandoverAddress(folder()));
        ASSERT_TRUE(silent.back()->waitForConnected(5000));
    }
    EXPECT_EQ(handOver({"/a.jww"}, 60s), false);
    EXPECT_TRUE(received.empty());

    // The server learns of the closed connections in its event loop; only then is there room.
    silent.clear();
    ASSERT_TRUE(WaitUntil([&] { return server->openConnections() == 0; }));
    EXPECT_EQ(handOver({"/a.jww"}), true);
    EXPECT_TRUE(WaitUntil([&] { return received.size() == 1; }));
}

// No copy listening, or one that takes the connection and never answers: the second copy gives
// up when its time is over.
TEST_F(HandoverTransport, TheClientGivesUpWhenNoOneAnswers) {
    EXPECT_EQ(handOver({"/a.jww"}, 300ms), false);

    QLocalServer deaf;  // accepts, never reads (its event loop never takes the connection)
    ASSERT_TRUE(deaf.listen(HandoverAddress(folder())));
    EXPECT_EQ(handOver({"/a.jww"}, 300ms), false);
}

}  // namespace
}  // namespace kestrin::app::testing
