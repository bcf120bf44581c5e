#include "win32/handover_pipe.h"

#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <optional>

namespace kestrin::win32 {

using platform::windows::UniqueHandle;
using Clock = std::chrono::steady_clock;

namespace {

// What a connection reads at once; the handover reader bounds the whole message itself.
constexpr DWORD kReadPiece = 64 * 1024;
// How long a second copy keeps looking for a pipe once a window of the program runs without one.
constexpr std::chrono::milliseconds kPipeGrace{500};
constexpr DWORD kRetryPause = 50;  // milliseconds

// The process's user, as a SID of its own and as its text.
struct UserIdentity {
    std::vector<BYTE> sid;
    std::wstring text;
};

UserIdentity CurrentUser() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    const UniqueHandle owned(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size == 0 || !::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return {};
    const PSID sid = reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid;
    UserIdentity user;
    user.sid.assign(static_cast<const BYTE*>(sid), static_cast<const BYTE*>(sid) + ::GetLengthSid(sid));
    LPWSTR text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text)) return {};
    user.text = text;
    ::LocalFree(text);
    return user;
}

DWORD CurrentSession() {
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    return session;
}

// Owned by the user, every right for the user alone, nothing inherited; labelled medium, so that
// only programs at medium integrity or above may write to it.
class PipeSecurity {
public:
    PipeSecurity() {
        const UserIdentity user = CurrentUser();
        if (user.text.empty()) return;
        const std::wstring text = L"O:" + user.text + L"D:P(A;;GA;;;" + user.text + L")S:(ML;;NW;;;ME)";
        if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1, &descriptor_,
                                                                    nullptr)) {
            descriptor_ = nullptr;
        }
        attributes_.nLength = sizeof(attributes_);
        attributes_.lpSecurityDescriptor = descriptor_;
        attributes_.bInheritHandle = FALSE;
    }
    ~PipeSecurity() {
        if (descriptor_ != nullptr) ::LocalFree(descriptor_);
    }
    PipeSecurity(const PipeSecurity&) = delete;
    PipeSecurity& operator=(const PipeSecurity&) = delete;

    // Null when the descriptor could not be made: then no pipe is made either.
    SECURITY_ATTRIBUTES* attributes() { return descriptor_ != nullptr ? &attributes_ : nullptr; }

private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

bool ClientInSession(HANDLE pipe, DWORD session) {
    ULONG client = 0;
    if (::GetNamedPipeClientSessionId(pipe, &client)) return client == session;
    ULONG process = 0;
    DWORD processSession = 0;
    return ::GetNamedPipeClientProcessId(pipe, &process) && ::ProcessIdToSessionId(process, &processSession) &&
           processSession == session;
}

// The second copy's check of the pipe it reached: owned by this user, served in this session.
bool PipeIsTheUsers(HANDLE pipe, const UserIdentity& user, DWORD session) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                          &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    const bool ownedByUser = owner != nullptr && !user.sid.empty() &&
                             ::EqualSid(owner, const_cast<BYTE*>(user.sid.data()));
    ::LocalFree(descriptor);
    if (!ownedByUser) return false;
    ULONG server = 0;
    if (::GetNamedPipeServerSessionId(pipe, &server)) return server == session;
    ULONG process = 0;
    DWORD processSession = 0;
    return ::GetNamedPipeServerProcessId(pipe, &process) && ::ProcessIdToSessionId(process, &processSession) &&
           processSession == session;
}

DWORD MillisecondsUntil(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return static_cast<DWORD>(std::clamp<long long>(left, 0, 0x7FFFFFFF));
}

// An overlapped transfer of the second copy, waited for until `until`; cancelled when it is not
// done by then.
bool Transfer(HANDLE pipe, bool write, char* bytes, DWORD size, DWORD& done, Clock::time_point until) {
    const UniqueHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!event.valid()) return false;
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    const BOOL started = write ? ::WriteFile(pipe, bytes, size, nullptr, &overlapped)
                               : ::ReadFile(pipe, bytes, size, nullptr, &overlapped);
    if (!started && ::GetLastError() != ERROR_IO_PENDING) return false;
    if (::WaitForSingleObject(event.get(), MillisecondsUntil(until)) != WAIT_OBJECT_0) {
        ::CancelIoEx(pipe, &overlapped);
        ::GetOverlappedResult(pipe, &overlapped, &done, TRUE);
        return false;
    }
    return ::GetOverlappedResult(pipe, &overlapped, &done, FALSE) != 0;
}

enum class Sent { taken, notTaken, noServer };

Sent SendOne(const std::wstring& name, std::string message, const UserIdentity& user, DWORD session,
             Clock::time_point until, const wchar_t* windowClass) {
    std::optional<Clock::time_point> windowSeen;
    UniqueHandle pipe;
    for (;;) {
        // Identification only: the running copy may learn who connects, never act as this copy.
        pipe = UniqueHandle(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                                          nullptr));
        if (pipe.valid()) break;
        const DWORD error = ::GetLastError();
        if (Clock::now() >= until) return error == ERROR_PIPE_BUSY ? Sent::notTaken : Sent::noServer;
        if (error == ERROR_PIPE_BUSY) {
            ::WaitNamedPipeW(name.c_str(), std::max<DWORD>(1, std::min<DWORD>(MillisecondsUntil(until), 1000)));
            continue;
        }
        if (error != ERROR_FILE_NOT_FOUND) return Sent::noServer;
        if (windowClass != nullptr && ::FindWindowW(windowClass, nullptr) != nullptr) {
            if (!windowSeen) windowSeen = Clock::now();
            if (Clock::now() - *windowSeen >= kPipeGrace) return Sent::noServer;
        }
        ::Sleep(kRetryPause);
    }
    if (!PipeIsTheUsers(pipe.get(), user, session)) return Sent::noServer;
    ULONG server = 0;
    // Only the program the user works in may bring a window to the front; it lets the other.
    if (::GetNamedPipeServerProcessId(pipe.get(), &server)) ::AllowSetForegroundWindow(server);
    std::size_t written = 0;
    while (written < message.size()) {
        DWORD done = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(message.size() - written, kReadPiece));
        if (!Transfer(pipe.get(), true, message.data() + written, piece, done, until) || done == 0) {
            return Sent::notTaken;
        }
        written += done;
    }
    const std::string_view receipt = desk::HandoverReceipt();
    std::string answer(receipt.size(), '\0');
    std::size_t read = 0;
    while (read < answer.size()) {
        DWORD done = 0;
        if (!Transfer(pipe.get(), false, answer.data() + read, static_cast<DWORD>(answer.size() - read), done,
                      until) ||
            done == 0) {
            return Sent::notTaken;
        }
        read += done;
    }
    return answer == receipt ? Sent::taken : Sent::notTaken;
}

}  // namespace

std::wstring HandoverPipeName() {
    const UserIdentity user = CurrentUser();
    if (user.text.empty()) return {};
    return L"\\\\.\\pipe\\Kestrin.Handover.1." + user.text + L"." + std::to_wstring(CurrentSession());
}

// One instance of the pipe and where its client has got to.
struct HandoverPipeServer::Connection {
    enum class Stage {
        listening,  // waiting for a client
        reading,    // the message comes in
        answering,  // the receipt goes out
        closing,    // waiting for the client to let go, so that the receipt is not thrown away
    };

    UniqueHandle pipe;
    UniqueHandle event;
    OVERLAPPED overlapped{};
    Stage stage = Stage::listening;
    bool pending = false;    // an operation is under way on `overlapped`
    bool connected = false;  // a client came before the instance was listening
    Clock::time_point deadline;
    desk::HandoverMessageReader reader;
    std::vector<char> buffer = std::vector<char>(kReadPiece);
};

std::unique_ptr<HandoverPipeServer> HandoverPipeServer::Start(const std::wstring& name, Receiver receiver,
                                                              std::chrono::milliseconds connectionTime) {
    if (name.empty()) return nullptr;
    std::unique_ptr<HandoverPipeServer> server(new HandoverPipeServer(name, std::move(receiver), connectionTime));
    if (!server->makeInstances()) return nullptr;
    for (auto& connection : server->connections_) server->listen(*connection);
    server->thread_ = std::thread([raw = server.get()] { raw->serve(); });
    return server;
}

HandoverPipeServer::HandoverPipeServer(const std::wstring& name, Receiver receiver,
                                       std::chrono::milliseconds connectionTime)
    : name_(name),
      receiver_(std::move(receiver)),
      connectionTime_(connectionTime),
      stop_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      session_(CurrentSession()) {}

bool HandoverPipeServer::makeInstances() {
    PipeSecurity security;
    if (!stop_.valid() || security.attributes() == nullptr) return false;
    for (int i = 0; i < desk::kHandoverConnectionLimit; ++i) {
        auto connection = std::make_unique<Connection>();
        // The first instance must be new: a pipe of that name made by another program is never
        // served, nor used.
        const DWORD openMode =
            PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (i == 0 ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0);
        connection->pipe = UniqueHandle(::CreateNamedPipeW(
            name_.c_str(), openMode, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS,
            desk::kHandoverConnectionLimit, kReadPiece, kReadPiece, 0, security.attributes()));
        connection->event = UniqueHandle(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        if (!connection->pipe.valid() || !connection->event.valid()) {
            if (i == 0) return false;
            break;  // fewer connections at once
        }
        connections_.push_back(std::move(connection));
    }
    return true;
}

HandoverPipeServer::~HandoverPipeServer() {
    ::SetEvent(stop_.get());
    if (thread_.joinable()) thread_.join();
    for (auto& connection : connections_) {
        if (!connection->pending) continue;
        DWORD done = 0;
        ::CancelIoEx(connection->pipe.get(), &connection->overlapped);
        ::GetOverlappedResult(connection->pipe.get(), &connection->overlapped, &done, TRUE);
    }
}

// The instance is made free for the next client: what is under way is cancelled, the client let go.
void HandoverPipeServer::listen(Connection& connection) {
    if (connection.pending) {
        DWORD done = 0;
        ::CancelIoEx(connection.pipe.get(), &connection.overlapped);
        ::GetOverlappedResult(connection.pipe.get(), &connection.overlapped, &done, TRUE);
        connection.pending = false;
    }
    if (connection.stage != Connection::Stage::listening || connection.connected) {
        ::DisconnectNamedPipe(connection.pipe.get());
    }
    connection.stage = Connection::Stage::listening;
    connection.connected = false;
    connection.reader = desk::HandoverMessageReader();
    connection.overlapped = OVERLAPPED{};
    connection.overlapped.hEvent = connection.event.get();
    if (::ConnectNamedPipe(connection.pipe.get(), &connection.overlapped)) {
        connection.pending = true;  // done already; the event is set
        return;
    }
    switch (::GetLastError()) {
    case ERROR_IO_PENDING:
        connection.pending = true;
        return;
    case ERROR_PIPE_CONNECTED:  // a client came between the last client's going and now
    case ERROR_NO_DATA:         // one that came and went at once: let go of it on the next turn
        connection.connected = true;
        ::SetEvent(connection.event.get());
        return;
    default:
        return;  // the instance stays idle; the others serve
    }
}

void HandoverPipeServer::serve() {
    for (;;) {
        std::vector<HANDLE> events{stop_.get()};
        auto nearest = Clock::time_point::max();
        for (const auto& connection : connections_) {
            events.push_back(connection->event.get());
            if (connection->stage != Connection::Stage::listening) nearest = std::min(nearest, connection->deadline);
        }
        const DWORD wait = nearest == Clock::time_point::max() ? INFINITE : MillisecondsUntil(nearest);
        const DWORD woken = ::WaitForMultipleObjects(static_cast<DWORD>(events.size()), events.data(), FALSE, wait);
        if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED) return;
        if (woken > WAIT_OBJECT_0 && woken < WAIT_OBJECT_0 + events.size()) {
            advance(*connections_[woken - WAIT_OBJECT_0 - 1]);
        }
        // A client that brings no whole message in time, or does not let go of its receipt, is
        // let go.
        const auto now = Clock::now();
        for (auto& connection : connections_) {
            if (connection->stage != Connection::Stage::listening && now >= connection->deadline) listen(*connection);
        }
    }
}

void HandoverPipeServer::advance(Connection& connection) {
    using Stage = Connection::Stage;
    using State = desk::HandoverMessageReader::State;
    DWORD done = 0;
    bool ok = true;
    if (connection.pending) {
        ok = ::GetOverlappedResult(connection.pipe.get(), &connection.overlapped, &done, FALSE) != 0;
        if (!ok && ::GetLastError() == ERROR_IO_INCOMPLETE) return;
        connection.pending = false;
    } else {
        ::ResetEvent(connection.event.get());
    }
    const auto read = [&] {
        connection.overlapped = OVERLAPPED{};
        connection.overlapped.hEvent = connection.event.get();
        if (::ReadFile(connection.pipe.get(), connection.buffer.data(), kReadPiece, nullptr, &connection.overlapped) ||
            ::GetLastError() == ERROR_IO_PENDING) {
            connection.pending = true;
        } else {
            listen(connection);
        }
    };
    switch (connection.stage) {
    case Stage::listening:
        if (!ok || !ClientInSession(connection.pipe.get(), session_)) {
            connection.connected = true;  // to be let go
            listen(connection);
            return;
        }
        connection.stage = Stage::reading;
        connection.deadline = Clock::now() + connectionTime_;
        read();
        return;
    case Stage::reading:
        if (!ok || connection.reader.take(std::string_view(connection.buffer.data(), done)) == State::refused) {
            listen(connection);
            return;
        }
        if (connection.reader.state() == State::incomplete) {
            read();
            return;
        }
        if (receiver_) receiver_(connection.reader.names());
        connection.stage = Stage::answering;
        {
            const std::string_view receipt = desk::HandoverReceipt();
            std::copy(receipt.begin(), receipt.end(), connection.buffer.begin());
            connection.overlapped = OVERLAPPED{};
            connection.overlapped.hEvent = connection.event.get();
            if (::WriteFile(connection.pipe.get(), connection.buffer.data(), static_cast<DWORD>(receipt.size()),
                            nullptr, &connection.overlapped) ||
                ::GetLastError() == ERROR_IO_PENDING) {
                connection.pending = true;
            } else {
                listen(connection);
            }
        }
        return;
    case Stage::answering:
    case Stage::closing:
        // Anything more the client sends is not read; its closing ends the read with an error.
        if (!ok) {
            listen(connection);
            return;
        }
        connection.stage = Stage::closing;
        read();
        return;
    }
}

PipeHandover HandOverThroughPipe(const std::wstring& name, const std::vector<std::string>& messages,
                                 Clock::time_point until, const wchar_t* windowClass) {
    PipeHandover handover;
    if (name.empty()) return handover;
    const UserIdentity user = CurrentUser();
    const DWORD session = CurrentSession();
    for (const std::string& message : messages) {
        const Sent sent = SendOne(name, message, user, session, until, windowClass);
        if (sent == Sent::noServer) break;
        handover.reachedServer = true;
        if (sent != Sent::taken) break;
        ++handover.messagesTaken;
    }
    return handover;
}

}  // namespace kestrin::win32
