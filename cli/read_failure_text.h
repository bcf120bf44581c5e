// How the command line prints a read failure: the file, the message the window shows for it
// and the read's code.
#pragma once

#include <ostream>
#include <string>

#include "jww/jww_file.h"
#include "messages/command_line_texts.h"
#include "model/store_operations.h"

namespace kestrin::cli {

inline std::string ReadFailureText(const std::string& file, const jww::DrawingError& error) {
    return messages::ReadFailureLine(file, error);
}

// Reads `file` into the context's current drawing, afresh; a failure is printed on `err`.
inline bool ReadDrawingOrReport(jww::DrawingContext& context, const std::string& file, std::ostream& err) {
    ResetDrawing(context.currentDrawing);
    const jww::ReadResult read = jww::ReadJwwFile(context, file, context.currentDrawing);
    if (read) return true;
    err << ReadFailureText(file, read.error()) << "\n";
    return false;
}

}  // namespace kestrin::cli
