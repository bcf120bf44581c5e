// The error report's texts: why a listed drawing was not written, and the refusal of a listed
// file the desktop could not be asked to open.
#pragma once

#include <string>

#include "jww/drawing_error.h"

namespace kestrin::messages {

// Why an output was not written: "読み取り専用" for a file marked read-only, which is never
// replaced; otherwise the cause in the user's words (FileCauseText).
std::string WriteFailureMessage(const jww::DrawingError& error);

// An output that could not be written: why, then the entry it was made from. (A drawing that
// could not be read shows the reader's message, ReadFailureMessage.)
std::string WriteFailureReason(const std::string& systemError, const std::string& input);
std::string WriteFailureReason(const jww::DrawingError& error, const std::string& input);

// A double-clicked file that the desktop could not be asked to open, by its full path.
std::string CannotOpenFileMessage(const std::string& path);
// The same where no program is set to open .jww files (Windows' raw message would only say "%1").
std::string NoProgramOpensFileMessage(const std::string& path);

}  // namespace kestrin::messages
