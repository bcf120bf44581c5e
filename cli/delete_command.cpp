#include "cli/delete_command.h"

#include <chrono>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <thread>

#include "batch/batch_run.h"
#include "batch/meeting_entries.h"
#include "batch/name_text_check.h"
#include "batch/self_overwrite.h"
#include "cli/layer_spec.h"
#include "cli/progress_text.h"
#include "cli/read_failure_text.h"
#include "messages/command_line_texts.h"
#include "messages/error_report.h"
#include "messages/read_failure.h"
#include "messages/run_refusals.h"

namespace kestrin::cli {
namespace {

constexpr int kRefused = 2;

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
    ConsoleObserver(std::ostream& err, bool progressBar) : err_(err), progressBar_(progressBar) {}

    void entryStarted(std::size_t number, std::size_t count, const std::string& entry) override {
        if (!progressBar_) return;
        constexpr int kWidth = 30;
        const int filled = static_cast<int>(kWidth * (number - 1) / std::max<std::size_t>(count, 1));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const std::string name = ShortenedForProgress(batch::EntryFileName(entry), 40);
        err_ << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] " << number - 1 << "/"
             << count << "  " << std::fixed << std::setprecision(1) << seconds << "s  " << name << "\x1b[K"
             << std::flush;
    }

    void readFailed(const std::string& entry, const jww::DrawingError& error) override {
        clearLine();
        err_ << ReadFailureText(entry, error) << "\n";
    }

    void entryFinished(std::size_t, const batch::EntryOutcome& outcome) override {
        if (outcome.status == batch::EntryOutcome::Status::writeError) {
            clearLine();
            err_ << messages::WriteFailureLine(outcome.output, *outcome.error) << "\n";
        }
    }

    void done() { clearLine(); }

private:
    void clearLine() {
        if (progressBar_) err_ << "\r\x1b[K";
    }

    std::ostream& err_;
    bool progressBar_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

nlohmann::json JsonReport(const batch::BatchResult& result) {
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
    }
    return {{"files", files}, {"readErrors", result.readErrors}, {"writeErrors", result.writeErrors}};
}

}  // namespace

int RunDelete(const DeleteOptions& options, std::ostream& out, std::ostream& err) {
    // A drawing named twice is one entry: run twice, its second run would filter its own output.
    std::vector<std::string> files = options.files;
    batch::EntryFiles identified = batch::IdentifyEntryFiles(files, options.save);
    const std::vector<std::string> listedAgain = batch::DropRepeatedDrawings(files, identified);
    if (!options.quiet) {
        for (const std::string& file : listedAgain) err << file << ": listed more than once, processed once\n";
    }
    const Result<SelectionBoxes, std::string> boxes = ParseLayerSelection(options.layers, options.exempt);
    if (!boxes) {
        err << "kestrin-cli: " << boxes.error() << "\n";
        return kRefused;
    }
    const Result<LayerSelection, RunRefusal> selection = ValidateRun(boxes.value(), files.size());
    if (!selection) {
        err << "kestrin-cli: " << messages::RunRefusalMessage(selection.error()) << "\n";
        return kRefused;
    }
    if (const auto fault = batch::NameTextProblem(options.save)) {
        err << "kestrin-cli: " << messages::NameTextRefusalMessage(*fault, options.save.text) << "\n";
        return kRefused;
    }
    if (const auto entry = batch::FirstEntryWrittenOverItself(options.save, identified)) {
        err << "kestrin-cli: " << messages::WrittenOverItselfMessage(files[*entry]) << "\n";
        return kRefused;
    }
    if (const auto meetings = batch::EntriesMeetingAtOneFile(files, options.save, identified); !meetings.empty()) {
        for (const batch::MeetingEntries& meeting : meetings) {
            err << "kestrin-cli: " << messages::EntriesMeetMessage(meeting, files[meeting.first], files[meeting.second])
                << "\n";
        }
        return kRefused;
    }

    batch::BatchOptions batchOptions;
    batchOptions.selection = selection.value();
    batchOptions.save = options.save;
    batchOptions.dryRun = options.dryRun;
    batchOptions.jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    ConsoleObserver observer(err, options.progressBar && !options.quiet);
    const batch::BatchResult result = batch::RunBatch(files, batchOptions, &observer);
    observer.done();

    std::size_t written = 0;
    std::int64_t deleted = 0;
    for (const batch::EntryOutcome& e : result.entries) {
        if (e.status == batch::EntryOutcome::Status::written || e.status == batch::EntryOutcome::Status::dryRun) {
            ++written;
            deleted += e.filter.objectsBefore - e.filter.objectsAfter;
        }
    }
    // A file name need not be UTF-8 (names from Windows archives often are code page 932); such
    // bytes are shown as U+FFFD rather than ending the program in the middle of the report.
    if (options.json) out << JsonReport(result).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    if (!options.quiet) {
        std::ostream& summary = options.json ? err : out;
        summary << (options.dryRun ? "files that would be written: " : "files written: ") << written
                << ", read errors: " << result.readErrors.size() << ", write errors: " << result.writeErrors.size()
                << ", objects deleted: " << deleted << "\n";
    }
    return result.readErrors.empty() && result.writeErrors.empty() ? 0 : 1;
}

}  // namespace kestrin::cli
