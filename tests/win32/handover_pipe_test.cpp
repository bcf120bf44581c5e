// The handover pipe between two threads of this process, as between a second copy and the running
// one: messages taken in order with their receipts, the name kept from a second server, strangers
// and silent clients let go without holding up the others, and no server at all.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "desk/handover_message.h"
#include "platform/unique_handle_win.h"
#include "win32/handover_pipe.h"

namespace kestrin::win32 {
namespace {

using platform::windows::UniqueHandle;
using namespace std::chrono_literals;

// A name of this test's own, beside the program's.
std::wstring TestPipeName(const wchar_t* which) {
    return HandoverPipeName() + L".test." + std::to_wstring(::GetCurrentProcessId()) + L"." + which;
}

class Received {
public:
    HandoverPipeServer::Receiver receiver() {
        return [this](std::vector<std::string> names) {
            const std::lock_guard lock(mutex_);
            batches_.push_back(std::move(names));
        };
    }
    std::vector<std::vector<std::string>> batches() {
        const std::lock_guard lock(mutex_);
        return batches_;
    }

private:
    std::mutex mutex_;
    std::vector<std::vector<std::string>> batches_;
};

// A client that is no second copy: it opens the pipe itself.
UniqueHandle OpenRaw(const std::wstring& name) {
    return UniqueHandle(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OVERLAPPED, nullptr));
}

// Whether the server let go of `pipe` within `wait`: a read then ends in an error, not in bytes.
bool LetGo(HANDLE pipe, std::chrono::milliseconds wait) {
    const UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    char byte = 0;
    DWORD done = 0;
    if (!::ReadFile(pipe, &byte, 1, nullptr, &overlapped) && ::GetLastError() != ERROR_IO_PENDING) return true;
    if (::WaitForSingleObject(event.get(), static_cast<DWORD>(wait.count())) != WAIT_OBJECT_0) {
        ::CancelIoEx(pipe, &overlapped);
        ::GetOverlappedResult(pipe, &overlapped, &done, TRUE);
        return false;
    }
    return !::GetOverlappedResult(pipe, &overlapped, &done, FALSE);
}

void WriteRaw(HANDLE pipe, const std::string& bytes) {
    const UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    DWORD done = 0;
    ::WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped);
    ::GetOverlappedResult(pipe, &overlapped, &done, TRUE);
}

PipeHandover Send(const std::wstring& name, const std::vector<std::string>& names,
                  std::chrono::milliseconds wait = 5000ms) {
    return HandOverThroughPipe(name, desk::EncodeHandover(names), std::chrono::steady_clock::now() + wait, nullptr);
}

TEST(HandoverPipe, TakesEveryMessageInOrder) {
    const std::wstring name = TestPipeName(L"order");
    Received received;
    const auto server = HandoverPipeServer::Start(name, received.receiver());
    ASSERT_NE(server, nullptr);
    // Two names too long for one message: two messages, two connections.
    const std::vector<std::string> names = {"C:\\図面\\R5.4.1 現調\\配置図.jww", std::string(700000, 'a') + ".jww",
                                            std::string(700000, 'b') + ".jww"};
    ASSERT_EQ(desk::EncodeHandover(names).size(), 2u);
    const PipeHandover handover = Send(name, names);
    EXPECT_TRUE(handover.reachedServer);
    EXPECT_EQ(handover.messagesTaken, 2u);
    const auto batches = received.batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0], (std::vector<std::string>{names[0], names[1]}));
    EXPECT_EQ(batches[1], (std::vector<std::string>{names[2]}));
    // No names at all: the window only comes to the front.
    EXPECT_EQ(Send(name, {}).messagesTaken, 1u);
}

// The pipe's first instance must be new: a name another program made first is never served.
TEST(HandoverPipe, KeepsItsNameFromASecondServer) {
    const std::wstring name = TestPipeName(L"taken");
    Received first;
    Received second;
    const auto server = HandoverPipeServer::Start(name, first.receiver());
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(HandoverPipeServer::Start(name, second.receiver()), nullptr);
    EXPECT_EQ(Send(name, {"a.jww"}).messagesTaken, 1u);
    EXPECT_EQ(first.batches().size(), 1u);
    EXPECT_TRUE(second.batches().empty());
}

// A stranger is let go at its first bytes, a client that brings nothing once its time is up; a
// second copy is served meanwhile.
TEST(HandoverPipe, LetsGoOfStrangersAndSilentClients) {
    const std::wstring name = TestPipeName(L"strangers");
    Received received;
    const auto server = HandoverPipeServer::Start(name, received.receiver(), 1500ms);
    ASSERT_NE(server, nullptr);
    const UniqueHandle silent = OpenRaw(name);
    ASSERT_TRUE(silent.valid());
    const UniqueHandle stranger = OpenRaw(name);
    ASSERT_TRUE(stranger.valid());
    WriteRaw(stranger.get(), "GET / HTTP/1.1\r\n\r\n");
    EXPECT_TRUE(LetGo(stranger.get(), 2000ms));
    EXPECT_EQ(Send(name, {"a.jww"}).messagesTaken, 1u);
    EXPECT_FALSE(LetGo(silent.get(), 0ms)) << "the silent client was let go before its time";
    EXPECT_TRUE(LetGo(silent.get(), 5000ms));
    const auto batches = received.batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0], (std::vector<std::string>{"a.jww"}));
}

// The receiver is gone: nothing is taken, and the caller learns that no server answered.
TEST(HandoverPipe, WithoutAServerNothingIsTaken) {
    const std::wstring name = TestPipeName(L"none");
    {
        Received received;
        ASSERT_NE(HandoverPipeServer::Start(name, received.receiver()), nullptr);
    }
    const PipeHandover handover = Send(name, {"a.jww"}, 300ms);
    EXPECT_FALSE(handover.reachedServer);
    EXPECT_EQ(handover.messagesTaken, 0u);
}

}  // namespace
}  // namespace kestrin::win32
