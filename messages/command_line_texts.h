// The command line's own texts, in English as its options and help are: each line it writes is
// in one language.
#pragma once

#include <string>

namespace kestrin::messages {

// Standard output refused what was written to it (a full disk, /dev/full); `reason` is the
// system's words, empty when it gave none.
inline std::string OutputNotWrittenMessage(const std::string& reason) {
    return reason.empty() ? "the output could not be written" : "the output could not be written: " + reason;
}

}  // namespace kestrin::messages
