// The program's command-line arguments as UTF-8 text.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrin::platform {

// The arguments after the program's name, as the C runtime splits the command line. On Windows
// they are taken from the UTF-16 command line, so names outside the system's code page survive;
// elsewhere `argv` already holds them as UTF-8.
std::vector<std::string> ProgramArgumentsUtf8(int argc, char** argv);

// True where the arguments were split from one command line by Windows' rules, under which a
// backslash just before a double quote makes it a literal quote.
bool BackslashEscapesQuotes();

// The argument text as one string, where the system hands the program its command line as one:
// on Windows the command line without the program's own name (the text a program's own grammar
// splits); nullopt where the system hands over separate arguments only.
std::optional<std::string> ProgramArgumentText();

}  // namespace kestrin::platform
