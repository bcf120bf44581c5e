// The error report's tooltips: why a listed drawing was not written.
#pragma once

#include <string>

namespace kestrin::messages {

// An output that could not be written: the system's words, then the entry it was made from.
// (A drawing that could not be read shows the reader's message, ReadFailureMessage.)
std::string WriteFailureReason(const std::string& systemError, const std::string& input);

}  // namespace kestrin::messages
