/*
 * Defines the whole command line, parses it and hands over to the chosen command. Every
 * subcommand's options are bound to local structs before parsing; after it, the text encoding is
 * settled, file patterns are expanded, and the first command found parsed runs and gives the exit
 * code. RunCommandLine wraps this and flushes the output at the end, so that a command that
 * succeeded but whose output was lost still fails.
 */
#include "cli/run_command_line.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <sstream>
#include <system_error>

#include "cli/delete_command.h"
#include "cli/extra_commands.h"
#include "cli/info_command.h"
#include "cli/layers_command.h"
#include "cli/rewrite_command.h"
#include "cli/undo_command.h"
#include "messages/command_line_texts.h"
#include "platform/file_patterns.h"
#include "platform/standard_output.h"

namespace kestrin::cli {

// Also the exit code when the output could not be written.
constexpr int kUsageError = 2;

// Looks for the first argument holding a double quote and builds the message from it and the part
// before the quote: for `out" a.jww` the quote is at 3 and the part is `out`. Later arguments are
// not looked at, and nullopt means none holds a quote.
std::optional<std::string> BackslashQuoteMessage(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        const std::size_t quote = argument.find('"');
        if (quote == std::string::npos) continue;
        return "kestrin-cli: " + messages::BackslashQuoteMessage(argument, argument.substr(0, quote));
    }
    return std::nullopt;
}

namespace {

// Returns the exit code of the command that ran, 0 for help and version, or kUsageError when the
// arguments do not parse. It does not check whether `out` took the text; its caller does.
int RunChosenCommand(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                     std::ostream& err, bool errorIsTerminal, const std::function<void()>& keepUtf8) {
    CLI::App app{"Kestrin deletes every object on chosen layers from many Jw_cad drawings (.jww) at once.",
                 "kestrin-cli"};
    app.allow_windows_style_options(false);  // "/x" is a path, on Windows too
    app.set_version_flag("--version", VersionText());
    // Exactly one subcommand must be given; none at all is a parse error and ends in the usage
    // message below.
    app.require_subcommand(1);

    // The parser keeps references to these structs and strings and writes into them during
    // app.parse, so they must live in this function, beside `app`, and not in an inner block.
    InfoOptions info;
    CLI::App* infoCommand = app.add_subcommand("info", "Show what each drawing holds: version, objects, blocks, "
                                                       "images, and per layer its name, state and objects");
    infoCommand->add_flag("--json", info.json, "Print one JSON object per file");
    infoCommand->add_option("files", info.files, "Drawings to show")->required();

    LayersOptions layers;
    CLI::App* layersCommand = app.add_subcommand(
        "layers", "Show the layer and group names of the drawings together: one row per name as --layer-names "
                  "compares it (width, case and spaces aside), the spellings seen, and per drawing the positions "
                  "and objects");
    layersCommand->add_flag("--json", layers.json, "Print one JSON object");
    layersCommand->add_option("files", layers.files, "Drawings to show")->required();

    RewriteOptions rewrite;
    CLI::App* rewriteCommand =
        app.add_subcommand("rewrite", "Read a drawing and write it back unchanged in its own version");
    rewriteCommand->add_option("input", rewrite.input, "Drawing to read")->required();
    rewriteCommand->add_option("output", rewrite.output, "File to write")->required();

    DeleteOptions remove;
    // Kept apart from `remove` because the three options describe one setting; they are put
    // together as a SaveSettings once it is known which was given.
    std::string prefix, suffix;
    bool sameName = false;
    CLI::App* deleteCommand = app.add_subcommand(
        "delete", "Delete every object on the given layers and write each drawing back (by default as new_NAME "
                  "in the current folder)");
    deleteCommand->add_option("--layers", remove.layers, "Layers to delete: G:L or G:* (hexadecimal), e.g. 0:2,1:*,f:a");
    deleteCommand->add_option("--layer-names", remove.layerNames,
                              "Also delete, in each drawing, the layers named so: comma-separated patterns with * and "
                              "?, compared ignoring width, case and spaces, e.g. 寸法,ﾊｯﾁ,*注記* (\\, is a comma)");
    deleteCommand->add_option("--group-names", remove.groupNames,
                              "Also delete, in each drawing, the whole layer groups named so (patterns as for "
                              "--layer-names)");
    deleteCommand->add_option("--exempt", remove.exempt,
                              "Keep marked layers in these states: hidden, display-only, editable, write, "
                              "protected, protected-fixed (or 0-5), comma-separated");
    deleteCommand->add_option("--preset", remove.preset,
                              "Start from the settings of a preset file (.kestrin); the options given beside it "
                              "replace its settings of the same kind");
    deleteCommand->add_option("--out", remove.folder, "Output folder (default: the current folder)");
    CLI::Option* prefixOption = deleteCommand->add_option("--prefix", prefix, "Save as PREFIX + name (default new_)");
    CLI::Option* suffixOption =
        deleteCommand->add_option("--suffix", suffix, "Save as name without .jww + SUFFIX + .jww");
    CLI::Option* sameNameOption = deleteCommand->add_flag("--same-name", sameName, "Save under the same name");
    // Together with the next line this rules out every pair of the three, so at most one of them
    // is set when the naming is put together below.
    prefixOption->excludes(suffixOption)->excludes(sameNameOption);
    suffixOption->excludes(sameNameOption);
    deleteCommand->add_option("--jobs", remove.jobs, "Files processed at once (default: one per core)")
        ->check(CLI::Range(1u, 1024u));
    deleteCommand->add_flag("--dry-run", remove.dryRun, "Read and filter, report, write nothing");
    deleteCommand->add_flag("--json", remove.json, "Print a JSON report on standard output");
    deleteCommand->add_flag("--quiet", remove.quiet, "No progress bar and no summary");
    deleteCommand->add_flag("-r,--recursive", remove.recursive,
                            "Take folders among the names: every .jww below them, written to the same subfolders "
                            "below --out (with --same-name and no --out, each drawing where it is)");
    deleteCommand->add_option("--files-from", remove.filesFrom,
                              "Read further names from FILE, one a line ('-' for standard input)");
    deleteCommand->add_flag("-0,--null", remove.nullSeparated, "The names of --files-from are separated by NUL");
    deleteCommand->add_option("--report", remove.report,
                              "Write a report per drawing to FILE: .csv (UTF-8 with BOM, for Excel) or .json (for undo)");
    deleteCommand->add_flag("--backup", remove.backup,
                            "Before a file is replaced, keep it in Kestrin-backup/<date-time>/ beside it");
    deleteCommand->add_option("files", remove.files, "Drawings (and with -r folders), processed in the order given");

    std::string undoReport;
    CLI::App* undoCommand = app.add_subcommand(
        "undo", "Put back the files a run with --backup replaced, from its JSON report; files changed since are left "
                "alone and listed");
    undoCommand->add_option("report", undoReport, "The run's --report FILE (.json); several joined with cat are undone "
                                                  "last first")
        ->required();

    // Must come before the loop below, which gives --encoding to the subcommands that exist by
    // then; commands added later would lack it.
    const ExtraCommands extraCommands = AddExtraCommands(app);

    // How text reaches a file or a pipe on Windows; JSON is UTF-8 whatever is chosen.
    std::string encoding = "console";
    // With a filter, get_subcommands returns all the subcommands that pass it; without one, as
    // after parsing, only those chosen on the command line. All share the one `encoding` string,
    // which works because a single command is chosen.
    for (CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
        command->add_option("--encoding", encoding,
                            "Text written to a file or a pipe on Windows: console (the console's code page, "
                            "what PowerShell and cmd read back) or utf-8")
            ->check(CLI::IsMember({"console", "utf-8"}));
    }

    // CLI11's parse for a vector takes the arguments from the back, so they are handed over in
    // reverse: "info a.jww" becomes {"a.jww", "info"}.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        // Help and version requests arrive as exceptions derived from CLI::ParseError, so their
        // handlers must stand before the general one, or --help would end as a usage error.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << app.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion&) {
        out << VersionText() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "kestrin-cli: " << e.what() << "\n";
        err << "Run 'kestrin-cli --help' for the commands and their options.\n";
        return kUsageError;
    }

    // The callback may be empty. It has to be called before any command writes, as it decides how
    // their text is encoded.
    if (keepUtf8) {
        bool utf8 = encoding == "utf-8";
        for (const CLI::App* command : app.get_subcommands()) {
            // Commands without a --json option, such as rewrite, give null here instead of an
            // exception.
            const CLI::Option* json = command->get_option_no_throw("--json");
            if (json && json->count() > 0) utf8 = true;
        }
        if (utf8) keepUtf8();
    }

    // cmd and PowerShell hand "*.jww" over as typed; only the drawings named, never an option's
    // value ("--layers f:*"), are patterns.
    info.files = platform::ExpandFilePatterns(info.files);
    // The lists of commands that were not chosen are empty, so expanding all three needs no test
    // of which one runs.
    layers.files = platform::ExpandFilePatterns(layers.files);
    remove.files = platform::ExpandFilePatterns(remove.files);

    if (infoCommand->parsed()) return RunInfo(info, out, err);
    if (layersCommand->parsed()) return RunLayers(layers, out, err);
    if (rewriteCommand->parsed()) return RunRewrite(rewrite, err);
    if (deleteCommand->parsed()) {
        // An option converts to true when it was given on the command line, whatever its value.
        // When none of the three was, remove.naming is left as it is, so that a default is not
        // taken for the user's wish.
        if (*suffixOption || *prefixOption || *sameNameOption) {
            batch::SaveSettings naming;
            if (*suffixOption) {
                naming.prefix = false;
                naming.text = suffix;
            } else if (*prefixOption) {
                naming.text = prefix;
            }
            // `--suffix _x` gives prefix false, text "_x" and newName true; `--same-name` leaves
            // the text alone and gives newName false.
            naming.newName = !sameName;
            remove.naming = naming;
        }
        // With the error stream sent to a file or a pipe, no progress bar is asked for.
        remove.progressBar = errorIsTerminal;
        return RunDelete(remove, in, out, err);
    }
    if (undoCommand->parsed()) return RunUndo(undoReport, out, err);
    // An empty result means that no command there has run, and falls through to the usage error.
    if (const std::optional<int> code = extraCommands.runChosen(out, err)) return *code;
    return kUsageError;
}

}  // namespace

// For callers without a standard input: a command that reads `in` meets the end of an empty stream
// at once.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                   bool errorIsTerminal, const std::function<void()>& keepUtf8) {
    std::istringstream noInput;
    return RunCommandLine(arguments, noInput, out, err, errorIsTerminal, keepUtf8);
}

int RunCommandLine(const std::vector<std::string>& arguments, std::istream& in, std::ostream& out,
                   std::ostream& err, bool errorIsTerminal, const std::function<void()>& keepUtf8) {
    const int code = RunChosenCommand(arguments, in, out, err, errorIsTerminal, keepUtf8);
    // Output that did not arrive is a failure, like any other, unless nobody reads it any more.
    errno = 0;
    // Text may still sit in the stream's buffer, and a full disk, say, shows only when it is
    // flushed. Clearing errno first keeps an old value from being reported as the cause; if it is
    // still 0 afterwards, the message gets an empty reason.
    out.flush();
    if (out) return code;
    const int cause = errno;
    // A reader that stopped early, such as `head` at the end of a pipe, is no failure, so the
    // command's own code stands.
    if (platform::StandardOutputReaderGone()) return code;
    err << "kestrin-cli: "
        << messages::OutputNotWrittenMessage(cause == 0 ? std::string() : std::generic_category().message(cause))
        << "\n";
    // Replaces the command's own code, even a 0, so that a script does not go on with output cut
    // short.
    return kUsageError;
}

}  // namespace kestrin::cli
