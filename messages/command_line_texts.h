// The command line's own texts: its words in English, as its options and help are, and its lines
// about one drawing in Japanese, as the window's messages they carry are. Each line it writes is in
// one language.
#pragma once

#include <string>

#include "jww/drawing_error.h"
#include "messages/error_report.h"
#include "messages/read_failure.h"

namespace kestrin::messages {

// Standard output refused what was written to it (a full disk, /dev/full); `reason` is the
// system's words, empty when it gave none.
inline std::string OutputNotWrittenMessage(const std::string& reason) {
    return reason.empty() ? "the output could not be written" : "the output could not be written: " + reason;
}

// "plan.jww: ファイルを開けません（フォルダです）（コード -1）": a drawing that could not be read, the
// window's message for it and the read's code.
inline std::string ReadFailureLine(const std::string& file, const jww::DrawingError& error) {
    return file + ": " + ReadFailureMessage(error) + "（コード " + std::to_string(ReadFailureCode(error)) + "）";
}

// "new_plan.jww: 書き込めません（読み取り専用）": an output that could not be written, and why.
inline std::string WriteFailureLine(const std::string& output, const jww::DrawingError& error) {
    return output + ": 書き込めません（" + WriteFailureMessage(error) + "）";
}

}  // namespace kestrin::messages
