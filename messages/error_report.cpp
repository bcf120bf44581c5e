#include "messages/error_report.h"

namespace kestrin::messages {

std::string WriteFailureReason(const std::string& systemError, const std::string& input) {
    return systemError + "\n元のファイル：" + input;
}

std::string CannotOpenFileMessage(const std::string& path) { return "ファイルを開くことができませんでした。\n" + path; }

}  // namespace kestrin::messages
