// kestrin-cli: deletes the objects of chosen layers from Jw_cad drawings, and shows what a
// drawing holds.
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/command_line.h"

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return kestrin::cli::RunCommandLine(arguments, std::cout, std::cerr);
}
