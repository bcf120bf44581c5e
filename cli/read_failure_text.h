// How the command line prints a read failure: the file, the reader's message and its code.
#pragma once

#include <ostream>
#include <string>

#include "jww/jww_file.h"
#include "model/store_operations.h"

namespace kestrin::cli {

// The reader's message without the line break the window's message box ends it with.
inline std::string WithoutLineBreak(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

inline std::string ReadFailureText(const std::string& file, const jww::ReadResult& result) {
    return file + ": " + WithoutLineBreak(result.message) + " (code " + std::to_string(result.code) + ")";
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
