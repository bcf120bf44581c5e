// Win32 front-end: the handover over a named pipe, served by a thread of its own in the running
// copy, so that a window busy filling its list, in a dialog, or not answering at all still takes
// a second copy's drawings: the names are queued for the window's thread, which lists them when
// it gets to its messages, and the second copy has its receipt at once.
//
// The pipe is the user's own: its name holds the user's SID and the session, it is owned by the
// user, only the user may open it (a medium integrity label, so that a copy without
// administrator rights reaches one run with them, and sandboxed low-integrity programs do not),
// it takes no clients from other machines or other sessions, and the first instance must be new,
// so that no other program can take the name first. The second copy checks in its turn that the
// pipe it reached is owned by the user and served in its session. The bytes are the window
// core's handover messages (desk/handover_message.h), one per connection, read strictly; what
// they carry is only listed.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desk/handover_message.h"
#include "platform/unique_handle_win.h"

namespace kestrin::win32 {

// `\\.\pipe\Kestrin.Handover.1.<user SID>.<session>`; empty when the user's SID cannot be read.
std::wstring HandoverPipeName();

class HandoverPipeServer {
public:
    // Called on the server's thread with the names of each message taken, before the receipt is
    // sent: it must only queue them.
    using Receiver = std::function<void(std::vector<std::string>)>;

    // Serves `name` from now on; null when the pipe cannot be made (its name is taken, the system
    // refuses).
    static std::unique_ptr<HandoverPipeServer> Start(const std::wstring& name, Receiver receiver,
                                                     std::chrono::milliseconds connectionTime =
                                                         desk::kHandoverConnectionTime);
    // Stops serving: connections open now are closed unanswered.
    ~HandoverPipeServer();
    HandoverPipeServer(const HandoverPipeServer&) = delete;
    HandoverPipeServer& operator=(const HandoverPipeServer&) = delete;

    struct Connection;

private:
    HandoverPipeServer(const std::wstring& name, Receiver receiver, std::chrono::milliseconds connectionTime);
    bool makeInstances();
    void serve();
    void advance(Connection& connection);
    void listen(Connection& connection);

    std::wstring name_;
    Receiver receiver_;
    std::chrono::milliseconds connectionTime_;
    std::vector<std::unique_ptr<Connection>> connections_;
    platform::windows::UniqueHandle stop_;
    DWORD session_ = 0;
    std::thread thread_;
};

// What a second copy's handover through the pipe came to.
struct PipeHandover {
    bool reachedServer = false;  // a pipe of the user's in this session answered
    std::size_t messagesTaken = 0;  // the first this many messages were taken
};

// Sends each of `messages` over its own connection to the pipe `name` until `until`. A pipe that
// does not exist yet (its copy is starting) is looked for again until then, unless a window of
// the class `windowClass` runs without one (a copy that could not make it): then only for a
// short grace.
PipeHandover HandOverThroughPipe(const std::wstring& name, const std::vector<std::string>& messages,
                                 std::chrono::steady_clock::time_point until, const wchar_t* windowClass);

}  // namespace kestrin::win32
