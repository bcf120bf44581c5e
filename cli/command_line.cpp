/*
 * Turns the argument list into one call of RunInfo or RunRewrite and returns the exit status.
 * CLI11 writes the parsed values into the two option structs through references, so they must
 * outlive the parse and are read only after it. Help and version text go to out with status 0,
 * parse errors to err with status 2.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/info_command.h"
#include "cli/rewrite_command.h"

namespace kestrin::cli {

constexpr int kUsageError = 2;

int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CLI::App app{"Kestrin deletes every object on chosen layers from many Jw_cad drawings (.jww) at once.",
                 "kestrin-cli"};
    app.set_version_flag("--version", kVersionText);
    app.require_subcommand(1);

    InfoOptions info;
    CLI::App* infoCommand = app.add_subcommand("info", "Show what each drawing holds: version, objects, blocks, "
                                                       "images, and per layer its name, state and objects");
    infoCommand->add_flag("--json", info.json, "Print one JSON object per file");
    infoCommand->add_option("files", info.files, "Drawings to show")->required();

    RewriteOptions rewrite;
    CLI::App* rewriteCommand =
        app.add_subcommand("rewrite", "Read a drawing and write it back unchanged in its own version");
    rewriteCommand->add_option("input", rewrite.input, "Drawing to read")->required();
    rewriteCommand->add_option("output", rewrite.output, "File to write")->required();

    // CLI11's vector overload takes arguments from the back, so "info a.jww" has to be passed as
    // {"a.jww", "info"}.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        // The help and version requests are thrown as classes derived from ParseError, so their
        // handlers must stand before the general one or they would be reported as errors.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << kVersionText << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "kestrin-cli: " << e.what() << "\n";
        err << "Run 'kestrin-cli --help' for the commands and their options.\n";
        return kUsageError;
    }

    if (infoCommand->parsed()) return RunInfo(info, out, err);
    if (rewriteCommand->parsed()) return RunRewrite(rewrite, err);
    return kUsageError;
}

}  // namespace kestrin::cli
