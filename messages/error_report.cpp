/*
 * Turns failed writes and opens into Japanese text. The DrawingError overload of
 * WriteFailureReason gets its words from WriteFailureMessage and hands them to the string
 * overload, so both share one layout.
 */
#include "messages/error_report.h"

#include "messages/read_failure.h"

namespace kestrin::messages {

std::string WriteFailureMessage(const jww::DrawingError& error) {
    // Tested before the cause, so a read-only failure gets this wording whatever cause and system
    // code came with it.
    if (error.what == jww::DrawingFailure::readOnly) return "読み取り専用";
    return FileCauseText(error.cause, error.systemCode);
}

std::string WriteFailureReason(const std::string& systemError, const std::string& input) {
    return systemError + "\n元のファイル：" + input;
}

std::string WriteFailureReason(const jww::DrawingError& error, const std::string& input) {
    return WriteFailureReason(WriteFailureMessage(error), input);
}

std::string CannotOpenFileMessage(const std::string& path) { return "ファイルを開くことができませんでした。\n" + path; }

std::string NoProgramOpensFileMessage(const std::string& path) {
    return CannotOpenFileMessage(path) +
           "\n.jww ファイルを開くプログラムが登録されていません。Jw_cad をインストールするか、"
           "エクスプローラーの「プログラムから開く」で Jw_cad を選んでください。";
}

}  // namespace kestrin::messages
