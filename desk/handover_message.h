// Window core (no toolkit): the message in which a second copy of the program hands the drawings
// it was started with to the copy that runs, and the running copy's receipt. Every front-end
// sends and reads the same bytes over its own local transport (a socket beside the instance lock,
// a named pipe on Windows), so either end can be replaced without the other.
//
// A message is a sequence of fields, each UTF-8 text ended by a NUL byte (which no file name
// holds): the tag "kestrin-handover/1", one field per name, then an empty field that ends the
// message. It carries at most kHandoverMessageLimit bytes; names that do not fit go in further
// messages, one per connection. The running copy answers a message it has taken with the
// receipt and closes the connection.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::desk {

inline constexpr std::size_t kHandoverMessageLimit = std::size_t{1} << 20;

// How long a second copy waits for the running copy to take its names, in all; it ends then,
// whether they got through or not.
inline constexpr std::chrono::milliseconds kHandoverWait{2000};
// How long the running copy keeps a connection that has not brought a whole message.
inline constexpr std::chrono::milliseconds kHandoverConnectionTime{5000};
// Connections the running copy reads at once; more are closed unread.
inline constexpr int kHandoverConnectionLimit = 8;

// The tag that opens every message, and the receipt, each with its NUL.
std::string_view HandoverTag();
std::string_view HandoverReceipt();

// The messages that carry `names` in their order: one for no names (the running window only comes
// to the front), more when they do not fit in one. An empty name, or one too long for any
// message, is left out.
std::vector<std::string> EncodeHandover(const std::vector<std::string>& names);

// Reads one message as its bytes arrive, in pieces of any size, never holding more than
// kHandoverMessageLimit bytes.
class HandoverMessageReader {
public:
    enum class State {
        incomplete,  // more bytes are needed
        complete,    // the message has ended; bytes after its end are ignored
        refused,     // not a handover message, or too long: the connection is to be dropped
    };

    State take(std::string_view bytes);
    State state() const { return state_; }
    // The names in their order, once the message is complete.
    const std::vector<std::string>& names() const { return names_; }

private:
    State state_ = State::incomplete;
    std::size_t received_ = 0;
    bool tagRead_ = false;
    std::string field_;
    std::vector<std::string> names_;
};

}  // namespace kestrin::desk
