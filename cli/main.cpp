// kestrin-cli: deletes the objects of chosen layers from Jw_cad drawings, and shows what a
// drawing holds.
#include <cstdio>
#include <iostream>

#include "cli/run_command_line.h"
#include "platform/console.h"
#include "platform/program_arguments.h"

namespace {

// Started from Explorer, the program has a console window of its own that closes as soon as it
// ends: without a command it says how it is used and waits for the user to read it.
constexpr const char* kOwnWindowHint =
    "kestrin-cli.exe はコマンドプロンプトや PowerShell から使うプログラムです（kestrin-cli --help）。\n"
    "ウィンドウで使うときは kestrin.exe を開いてください。\n"
    "kestrin-cli.exe is a command-line program: run it from cmd or PowerShell (kestrin-cli --help).\n"
    "For the window, open kestrin.exe.\n\n"
    "Enter キーで閉じます。 Press Enter to close.\n";

}  // namespace

int main(int argc, char** argv) {
    kestrin::platform::StandardText text;
    kestrin::platform::ReadStandardInputAsBytes();
    const std::vector<std::string> arguments = kestrin::platform::ProgramArgumentsUtf8(argc, argv);
    if (arguments.empty() && kestrin::platform::ConsoleIsTheProgramsOwn()) {
        text.output() << kOwnWindowHint << std::flush;
        std::getchar();
        return 2;
    }
    if (kestrin::platform::BackslashEscapesQuotes()) {
        if (const std::optional<std::string> message = kestrin::cli::BackslashQuoteMessage(arguments)) {
            text.error() << *message << "\n";
            return 2;
        }
    }
    return kestrin::cli::RunCommandLine(arguments, std::cin, text.output(), text.error(),
                                        kestrin::platform::StandardErrorIsTerminal(), [&text] { text.keepUtf8(); });
}
