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

// An argument that holds a double quote, which no Windows path can: `folder` is the text before
// the quote, as the user meant it without the backslash that took in the quote.
inline std::string BackslashQuoteMessage(const std::string& argument, const std::string& folder) {
    return "the argument '" + argument + "' holds a double quote: a backslash just before a closing quote (\"" +
           folder + "\\\") keeps the quote and joins the arguments after it. Leave out the last backslash (\"" +
           folder + "\") or double it (\"" + folder + "\\\\\").";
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
