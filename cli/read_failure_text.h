// How the command line prints a read failure: the file, the reader's message and its code.
#pragma once

#include <string>

#include "jww/jww_file.h"

namespace kestrin::cli {

inline std::string ReadFailureText(const std::string& file, const jww::ReadResult& result) {
    std::string message = result.message;
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return file + ": " + message + " (code " + std::to_string(result.code) + ")";
}

}  // namespace kestrin::cli
