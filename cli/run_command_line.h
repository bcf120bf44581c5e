// The command line of kestrin-cli: its commands and options, parsed and dispatched.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace kestrin::cli {

inline constexpr const char* kVersionText = "kestrin-cli 1.0.0.3";

// Runs one command line (without the program name). `errorIsTerminal` says whether `err` is a
// terminal that shows the progress bar. Returns the exit code: 0 success, 1 a file could not be
// read or written, 2 a usage error or settings that were refused.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool errorIsTerminal = false);
// The same with the standard input that `--files-from -` reads (the form above has none).
int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, bool errorIsTerminal = false);

}  // namespace kestrin::cli
