#include "platform/program_arguments.h"

namespace kestrin::platform {

std::vector<std::string> ProgramArgumentsUtf8(int argc, char** argv) {
    if (argc < 1) return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}

// The shell has taken the quotes away before the program starts.
bool BackslashEscapesQuotes() { return false; }

// The system splits the command line before the program starts; no single string remains.
std::optional<std::string> ProgramArgumentText() { return std::nullopt; }

}  // namespace kestrin::platform
