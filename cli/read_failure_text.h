// How the command line prints a read failure: the file, the reader's message and its code.
#pragma once

#include <ostream>
#include <string>

#include "jww/jww_file.h"
#include "model/store_operations.h"

namespace kestrin::cli {

inline std::string ReadFailureText(const std::string& file, const jww::ReadResult& result) {
    std::string message = result.message;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return file + ": " + message + " (code " + std::to_string(result.code) + ")";
}

// Reads `file` into the context's current drawing, afresh; a failure is printed on `err`.
inline bool ReadDrawingOrReport(jww::DrawingContext& context, const std::string& file, std::ostream& err) {
    ResetDrawing(context.currentDrawing);
    const jww::ReadResult result = jww::ReadJwwFile(context, file, context.currentDrawing);
    if (result.code == jww::kReadOk) return true;
    err << ReadFailureText(file, result) << "\n";
    return false;
}

}  // namespace kestrin::cli
