// The command line of kestrin-cli: its commands and options, parsed and dispatched.
#pragma once

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "kestrin/version.h"

namespace kestrin::cli {

// What --version prints.
inline std::string VersionText() { return std::string("kestrin-cli ") + kVersion; }

// Runs one command line (without the program name). `errorIsTerminal` says whether `err` is a
// terminal that shows the progress bar. `keepUtf8`, when given, is called once the command is
// known and its output must stay UTF-8 wherever it goes: JSON, or "--encoding utf-8" (Windows
// otherwise writes redirected text in the console's code page). Returns the exit code: 0 success,
// 1 a file could not be read or written, 2 a usage error, settings that were refused or output
// that `out` refused.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool errorIsTerminal = false, const std::function<void()>& keepUtf8 = {});
// The same with the standard input that `--files-from -` reads (the form above has none).
int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, bool errorIsTerminal = false, const std::function<void()>& keepUtf8 = {});

// The message for an argument that holds a double quote, which no Windows path can: where a
// backslash stands just before a closing quote (--out "D:\出力\"), Windows keeps the quote and
// joins the arguments after it into this one. nullopt when no argument holds a quote.
std::optional<std::string> BackslashQuoteMessage(const std::vector<std::string>& arguments);

}  // namespace kestrin::cli
