// The program's command-line arguments as UTF-8 text.
#pragma once

#include <string>
#include <vector>

namespace kestrin::platform {

// The arguments after the program's name, as the C runtime splits the command line. On Windows
// they are taken from the UTF-16 command line, so names outside the system's code page survive;
// elsewhere `argv` already holds them as UTF-8.
std::vector<std::string> ProgramArgumentsUtf8(int argc, char** argv);

}  // namespace kestrin::platform
