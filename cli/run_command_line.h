// The command line of kestrin-cli: its commands and options, parsed and dispatched.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "kestrin/version.h"

namespace kestrin::cli {

// What --version prints.
inline std::string VersionText() { return std::string("kestrin-cli ") + kVersion; }

// Runs one command line (without the program name). `errorIsTerminal` says whether `err` is a
// terminal that shows the progress bar. Returns the exit code: 0 success, 1 a file could not be
// read or written, 2 a usage error, settings that were refused or output that `out` refused.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool errorIsTerminal = false);

}  // namespace kestrin::cli
