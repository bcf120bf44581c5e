// kestrin-cli: deletes the objects of chosen layers from Jw_cad drawings, and shows what a
// drawing holds.
#include <iostream>

#include "cli/run_command_line.h"
#include "platform/console.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
    kestrin::platform::ShowUtf8OnConsole();
    kestrin::platform::ReadStandardInputAsBytes();
    const std::vector<std::string> arguments = kestrin::platform::ProgramArgumentsUtf8(argc, argv);
    return kestrin::cli::RunCommandLine(arguments, std::cin, std::cout, std::cerr,
                                        kestrin::platform::StandardErrorIsTerminal());
}
