/*
 * Turns the options of one delete command into a batch run and an exit code. The settings are
 * merged first from preset and command line, then the drawings are collected, and a chain of
 * checks can refuse the run with code 2 before RunBatch is reached. The batch result then feeds
 * the JSON, the summary line, the report file and the exit code. The progress bar shares the error
 * stream with the failure messages, so ConsoleObserver wipes its line before it prints a failure
 * and once more when the run is over.
 */
#include "cli/delete_command.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <thread>

#include "batch/backup.h"
#include "batch/batch_run.h"
#include "batch/drawing_search.h"
#include "batch/meeting_entries.h"
#include "batch/run_counts.h"
#include "batch/report_file.h"
#include "batch/run_report.h"
#include "batch/name_text_check.h"
#include "batch/self_overwrite.h"
#include "cli/layer_spec.h"
#include "cli/name_list.h"
#include "cli/progress_text.h"
#include "cli/read_failure_text.h"
#include "cli/run_command_line.h"
#include "messages/error_report.h"
#include "messages/folder_texts.h"
#include "messages/name_patterns.h"
#include "messages/preset_texts.h"
#include "messages/report_rows.h"
#include "platform/local_time.h"
#include "messages/read_failure.h"
#include "messages/run_refusals.h"
#include "preset/preset_file.h"

namespace kestrin::cli {
namespace {

// These two stand beside the plain 0 and 1 that RunDelete returns: 2 is given before RunBatch
// starts, 3 after a run without failures.
constexpr int kRefused = 2;
constexpr int kPatternUnmatched = 3;

// The words appear as "status" in the JSON output, so changing one changes that format. The empty
// string is reached just for a value outside the four cases.
const char* StatusName(batch::EntryOutcome::Status status) {
    switch (status) {
        case batch::EntryOutcome::Status::written: return "written";
        case batch::EntryOutcome::Status::readError: return "read-error";
        case batch::EntryOutcome::Status::writeError: return "write-error";
        case batch::EntryOutcome::Status::dryRun: return "dry-run";
    }
    return "";
}

// Prints failures as they come and, on a terminal, a progress bar on the error stream.
class ConsoleObserver : public batch::BatchObserver {
public:
    // The stream is kept by reference and must outlive the observer.
    ConsoleObserver(std::ostream& err, bool progressBar) : err_(err), progressBar_(progressBar) {}

    void entryStarted(std::size_t number, std::size_t count, const std::string& entry) override {
        if (!progressBar_) return;
        constexpr int kWidth = 30;
        // Entries count from 1 and number - 1 of them are behind us: entry 4 of 10 gives 30 * 3 /
        // 10 = 9 marks and 21 dots. The last of 10 gives 27, so the bar is never full while an
        // entry is running. A number of 0 would wrap around in the unsigned subtraction; a count
        // of 0 is raised to 1 to avoid dividing by zero.
        const int filled = static_cast<int>(kWidth * (number - 1) / std::max<std::size_t>(count, 1));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        // A carriage return goes back to the start of the current terminal row, so a name long
        // enough to wrap would leave old rows standing.
        const std::string name = ShortenedForProgress(batch::EntryFileName(entry), 40);
        // The line is redrawn in place: "\r" returns to its start and "\x1b[K" erases what a
        // longer previous line left behind. There is no newline, hence the explicit flush.
        err_ << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << number - 1 << "/"
             << count << "  " << std::fixed << std::setprecision(1) << seconds << "s  " << name << "\x1b[K"
             << std::flush;
    }

    void readFailed(const std::string& entry, const jww::DrawingError& error) override {
        clearLine();
        err_ << ReadFailureText(entry, error) << "\n";
    }

    void entryFinished(std::size_t, const batch::EntryOutcome& outcome) override {
        // Read failures have been printed by readFailed, so repeating them here would show them
        // twice. A write error must carry its error, which is dereferenced without a test.
        if (outcome.status == batch::EntryOutcome::Status::writeError) {
            clearLine();
            err_ << messages::WriteFailureLine(outcome.output, *outcome.error) << "\n";
        }
    }

    void done() { clearLine(); }

private:
    // Does nothing without a bar, which keeps escape codes out of a redirected error stream.
    void clearLine() {
        if (progressBar_) err_ << "\r\x1b[K";
    }

    std::ostream& err_;
    bool progressBar_;
    // Seconds run from the observer's construction, which RunDelete places right before RunBatch.
    // The steady clock is not moved by changes to the system time.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

const char* KindName(PatternKind kind) { return kind == PatternKind::layer ? "layer" : "group"; }

// Where each pattern landed in one drawing: its layers, their names and what each loses.
nlohmann::json NamesJson(const NameSelection& names, const NameResolution& resolution) {
    // Starting from array() makes an empty list print as [] instead of null; the same holds for
    // the layers below.
    nlohmann::json patterns = nlohmann::json::array();
    for (const PatternResolution& where : resolution.patterns) {
        nlohmann::json layers = nlohmann::json::array();
        for (const ResolvedLayer& layer : where.layers) {
            // The resolution holds one flat layer index, which is split here into the group and
            // layer numbers shown to the user.
            const LayerAddress address = LayerAddress::AtIndex(layer.layerIndex);
            layers.push_back({{"group", address.layerGroup},
                              {"layer", address.layer},
                              {"name", layer.name},
                              {"objects", layer.objectsLost}});
        }
        // The resolution refers to a pattern by reference into the name selection, so `names` has
        // to be the selection the run was made with. A pattern that hit no layer still gets its
        // entry, with an empty layer list.
        patterns.push_back({{"kind", KindName(where.pattern.kind)},
                            {"pattern", PatternOf(names, where.pattern).text()},
                            {"layers", layers},
                            {"objects", where.objectsLost()}});
    }
    return patterns;
}

nlohmann::json JsonReport(const batch::BatchResult& result, const NameSelection& names) {
    nlohmann::json files = nlohmann::json::array();
    for (const batch::EntryOutcome& e : result.entries) {
        // A read failure's message as the window shows it; a write failure's system words.
        const std::string message = e.error ? messages::ReadFailureMessage(*e.error) : std::string();
        files.push_back({{"input", e.input},
                         {"output", e.output},
                         {"status", StatusName(e.status)},
                         {"message", message},
                         {"objectsBefore", e.filter.objectsBefore},
                         {"objectsAfter", e.filter.objectsAfter},
                         {"imagesBefore", e.filter.imagesBefore},
                         {"imagesAfter", e.filter.imagesAfter},
                         {"objectsOutsideLayerTables", e.filter.keptOutsideLayerRange}});
        // A drawing that could not be read has no layers to match against, so it gets no "names"
        // key. One that failed on writing was read and keeps it. back() is the object pushed just
        // above.
        if (!names.empty() && e.status != batch::EntryOutcome::Status::readError) {
            files.back()["names"] = NamesJson(names, e.names);
        }
    }
    nlohmann::json report = {{"files", files}, {"readErrors", result.readErrors}, {"writeErrors", result.writeErrors}};
    // The key is present, possibly as [], whenever name patterns were given; its absence means the
    // run used none.
    if (!names.empty()) {
        nlohmann::json unmatched = nlohmann::json::array();
        for (const PatternRef pattern : result.unmatchedPatterns) {
            unmatched.push_back({{"kind", KindName(pattern.kind)}, {"pattern", PatternOf(names, pattern).text()}});
        }
        report["unmatchedPatterns"] = unmatched;
    }
    return report;
}

// The settings of the run: the preset's, with what the command line gives in place of its parts;
// or the text that says what is wrong.
Result<preset::RunSettings, std::string> SettingsOf(const DeleteOptions& options, std::ostream& err) {
    preset::RunSettings settings;
    if (!options.preset.empty()) {
        // A preset that cannot be loaded ends the run here, before the other options are parsed.
        Result<preset::ReadPreset, preset::PresetError> read = preset::LoadPresetFile(options.preset);
        if (!read) return Failure(messages::PresetErrorMessage(options.preset, read.error()));
        // Ignored keys do not stop the run. The note is made before the settings are moved out of
        // `read`, and it is printed even in quiet mode.
        const std::string note = messages::IgnoredKeysNote(options.preset, read.value().ignoredKeys);
        if (!note.empty()) err << "kestrin-cli: note: " << note << "\n";
        settings = std::move(read).value().settings;
    }
    // Copies just the layer and group boxes, so the preset's exemptions survive. A list given as
    // empty text parses to default boxes, which replace the preset's marks.
    if (options.layers) {
        const Result<SelectionBoxes, std::string> marks = ParseLayerSelection(*options.layers, "");
        if (!marks) return Failure(marks.error());
        settings.boxes.layer = marks.value().layer;
        settings.boxes.group = marks.value().group;
    }
    // The mirror case: the option boxes are replaced and the layer and group marks stay as they
    // are.
    if (options.exempt) {
        const Result<SelectionBoxes, std::string> exemptions = ParseLayerSelection("", *options.exempt);
        if (!exemptions) return Failure(exemptions.error());
        settings.boxes.option = exemptions.value().option;
    }
    // Both name lists follow the same rules, so one loop handles them through pointers to the
    // option and to the pattern vector it replaces.
    for (auto [list, patterns] : {std::pair{&options.layerNames, &settings.names.layerPatterns},
                                  std::pair{&options.groupNames, &settings.names.groupPatterns}}) {
        if (!*list) continue;
        patterns->clear();
        // ParseNamePatterns would split empty text into one empty item and refuse it, so this case
        // must leave before the parse.
        if (list->value().empty()) continue;  // an empty list takes the preset's patterns away
        Result<std::vector<NamePattern>, std::string> parsed = ParseNamePatterns(list->value());
        if (!parsed) return Failure(parsed.error());
        *patterns = std::move(parsed).value();
    }
    // Copied field by field because assigning the whole struct would also overwrite the preset's
    // folder and backup setting.
    if (options.naming) {
        settings.save.newName = options.naming->newName;
        settings.save.prefix = options.naming->prefix;
        settings.save.text = options.naming->text;
    }
    if (options.folder) settings.save.folder = *options.folder;
    // The command line can switch backups on but not off: a preset that asks for them keeps them.
    if (options.backup) settings.save.backup = true;
    return settings;
}

// Writes the run's report where --report asked for it, in its format; nothing without one.
struct ReportWriter {
    // Options and stream are held by reference, so the writer must not outlive the call to
    // RunDelete.
    const DeleteOptions& options;
    std::optional<batch::ReportFormat> format;
    std::ostream& err;
    // Taken when the writer is built, before the run; RunDelete names the backups by the same
    // moment, so report and backups agree.
    platform::LocalTime started = platform::LocalTimeNow();

    // Returns true when no report was asked for, so the caller can treat false as a real failure.
    bool write(std::vector<batch::ReportRow> rows) const {
        if (!format) return true;
        batch::RunReport report;
        report.program = VersionText();
        report.started = platform::Iso8601(started);
        // With an error code the call does not throw; if the folder cannot be found out, the path
        // is empty and the report is written all the same.
        std::error_code error;
        report.workingFolder = platform::PathToUtf8(std::filesystem::current_path(error));
        report.layers = options.layers.value_or("");
        report.rows = std::move(rows);
        // The format was checked before the run.
        const Result<void, batch::ReportFileError> written = batch::WriteReportFile(options.report, report);
        if (!written) err << "kestrin-cli: " << options.report << ": the report cannot be written (" << written.error().detail << ")\n";
        return written.ok();
    }
};

}  // namespace

int RunDelete(const DeleteOptions& options, std::istream& in, std::ostream& out, std::ostream& err) {
    // Must stay alive to the end of the function, because `names` and `save` below refer into it.
    const Result<preset::RunSettings, std::string> settings = SettingsOf(options, err);
    if (!settings) {
        err << "kestrin-cli: " << settings.error() << "\n";
        return kRefused;
    }
    const NameSelection& names = settings->names;
    const batch::SaveSettings& save = settings->save;
    std::vector<std::string> named = options.files;
    if (!options.filesFrom.empty()) {
        Result<std::vector<std::string>, std::string> listed = ReadNameList(options.filesFrom, options.nullSeparated, in);
        if (!listed) {
            err << "kestrin-cli: " << listed.error() << "\n";
            return kRefused;
        }
        // Names from the list follow those given directly, each in its own order.
        named.insert(named.end(), listed->begin(), listed->end());
    }
    // A folder among the names without the recursive option refuses the whole run instead of being
    // skipped.
    Result<batch::FoundDrawings, batch::FolderNamed> found = batch::FindDrawings(named, options.recursive);
    if (!found) {
        err << "kestrin-cli: " << messages::FolderNeedsRecursiveMessage(found.error().folder) << "\n";
        return kRefused;
    }
    // A drawing named twice is one entry: run twice, its second run would filter its own output.
    if (!options.quiet) {
        for (const std::string& file : found->namedAgain) err << file << ": listed more than once, processed once\n";
    }
    // An unreadable folder does not stop the run, but it is remembered for the report rows and
    // turns the exit code into 1 at the end.
    for (const batch::UnreadableFolder& folder : found->unreadableFolders) {
        err << "kestrin-cli: " << messages::UnreadableFolderMessage(folder.folder, folder.detail) << "\n";
    }
    const std::vector<batch::RunEntry>& entries = found->entries;
    std::optional<batch::ReportFormat> reportFormat;
    if (!options.report.empty()) {
        // Settled before any drawing is processed, so a wrong file extension does not come to
        // light after a long run.
        reportFormat = batch::ReportFormatOf(options.report);
        if (!reportFormat) {
            err << "kestrin-cli: " << options.report << ": a report is a .csv or a .json file\n";
            return kRefused;
        }
    }
    // Built ahead of the remaining checks because two of them write a report of the refused run.
    const ReportWriter report{options, reportFormat, err};
    const Result<LayerSelection, RunRefusal> selection = ValidateRun(settings->boxes, names, entries.size());
    if (!selection) {
        err << "kestrin-cli: " << messages::RunRefusalMessage(selection.error()) << "\n";
        return kRefused;
    }
    if (const auto fault = batch::NameTextProblem(save)) {
        err << "kestrin-cli: " << messages::NameTextRefusalMessage(*fault, save.text) << "\n";
        return kRefused;
    }
    // Each drawing's files asked about once, for both checks.
    const batch::EntryFiles identified = batch::IdentifyEntryFiles(entries, save);
    // The optional holds an index into `entries`, so it is tested for presence: entry 0 is a valid
    // hit. The result of the report write is dropped, as the exit code is 2 either way.
    if (const auto entry = batch::FirstEntryWrittenOverItself(save, identified)) {
        const std::string message = messages::WrittenOverItselfMessage(entries[*entry].input);
        err << "kestrin-cli: " << message << "\n";
        report.write(messages::ReportRowsOfRefusedRun(entries, save, {*entry}, message));
        return kRefused;
    }
    // Every meeting is printed before the run is refused, so the user can resolve them together.
    // `first` and `second` are indexes into `entries`.
    if (const auto meetings = batch::EntriesMeetingAtOneFile(entries, save, identified); !meetings.empty()) {
        for (const batch::MeetingEntries& meeting : meetings) {
            err << "kestrin-cli: "
                << messages::EntriesMeetMessage(meeting, entries[meeting.first].input, entries[meeting.second].input)
                << "\n";
        }
        report.write(messages::ReportRowsOfMeetings(entries, save, meetings));
        return kRefused;
    }

    batch::BatchOptions batchOptions;
    batchOptions.selection = selection.value();
    batchOptions.names = names;
    batchOptions.save = save;
    batchOptions.dryRun = options.dryRun;
    batchOptions.detailedReport = reportFormat.has_value();
    // Declared outside the `if` because the batch options keep a pointer to it, which has to stay
    // valid throughout RunBatch.
    std::optional<batch::BackupKeeper> backup;
    if (save.backup) {
        backup.emplace(platform::FileNameStamp(report.started));
        batchOptions.backup = &*backup;
    }
    // hardware_concurrency may return 0 when the count is unknown, and max turns that into 1 job.
    // An explicit 4 is used as it is.
    batchOptions.jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    // Quiet mode takes away the bar but not the failure lines, which the observer prints
    // regardless.
    ConsoleObserver observer(err, options.progressBar && !options.quiet);
    const batch::BatchResult result = batch::RunBatch(entries, batchOptions, &observer);
    observer.done();

    const batch::RunCounts counts = batch::CountsOf(result);
    // A file name need not be UTF-8 (names from Windows archives often are code page 932); such
    // bytes are shown as U+FFFD rather than ending the program in the middle of the report.
    if (options.json) out << JsonReport(result, names).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    if (!options.quiet) {
        // With JSON on the output stream the summary moves to the error stream, so the output
        // remains one parsable document.
        std::ostream& summary = options.json ? err : out;
        summary << (options.dryRun ? "files that would be written: " : "files written: ") << counts.filesWritten
                << ", read errors: " << counts.readErrors << ", write errors: " << counts.writeErrors
                << ", objects deleted: " << counts.objectsDeleted << "\n";
    }
    for (const PatternRef pattern : result.unmatchedPatterns) {
        err << "kestrin-cli: " << messages::UnmatchedPatternLine(names, pattern) << "\n";
    }
    // Written after a dry run too. A failed report makes the exit code 1 even when every drawing
    // succeeded.
    const bool reported = report.write(messages::ReportRowsOf(result, found->unreadableFolders));
    // Failures outrank unmatched patterns: one read error together with an unmatched pattern gives
    // 1, not 3.
    if (!result.readErrors.empty() || !result.writeErrors.empty() || !found->unreadableFolders.empty() || !reported) {
        return 1;
    }
    return result.unmatchedPatterns.empty() ? 0 : kPatternUnmatched;
}

}  // namespace kestrin::cli
