// kestrin-cli run in the test's own process, its two output streams caught.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/run_command_line.h"

namespace kestrin::testing {

struct CliRun {
    int exitCode;
    std::string out;
    std::string err;
};

// `errorIsTerminal`: the error stream stands for a terminal, as on a console.
inline CliRun RunCli(const std::vector<std::string>& arguments, bool errorIsTerminal = false) {
    std::ostringstream out, err;
    const int code = cli::RunCommandLine(arguments, out, err, errorIsTerminal);
    return {code, out.str(), err.str()};
}

// The same with `input` as its standard input.
inline CliRun RunCliWithInput(const std::vector<std::string>& arguments, const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = cli::RunCommandLine(arguments, in, out, err, false);
    return {code, out.str(), err.str()};
}

}  // namespace kestrin::testing
