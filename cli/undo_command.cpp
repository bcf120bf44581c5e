/*
 * Undoes the runs recorded in a JSON report and tells the user what became of each file. The
 * report is read whole and parsed before any file is put back, so an unreadable one ends the
 * command with nothing changed. Each outcome then becomes one line of text, and the tally of
 * outcomes decides the exit code.
 */
#include "cli/undo_command.h"

#include "batch/undo.h"
#include "platform/file_access.h"

namespace kestrin::cli {
namespace {

constexpr int kUnreadableReport = 2;
constexpr std::size_t kLargestReport = std::size_t{1} << 32;

std::string Described(const batch::UndoOutcome& outcome) {
    using Kind = batch::UndoOutcome::Kind;
    const std::string detail = outcome.detail.empty() ? "" : " (" + outcome.detail + ")";
    switch (outcome.kind) {
        case Kind::restored: return "restored: " + outcome.output + " from " + outcome.backup;
        case Kind::alreadyRestored: return "already as before: " + outcome.output;
        case Kind::changedSince: return "left alone, changed since the run: " + outcome.output + detail;
        case Kind::outputMissing: return "left alone, no longer there: " + outcome.output;
        case Kind::backupMissing: return "not restored, the kept file is gone: " + outcome.backup + detail;
        case Kind::notABackup:
            return "not restored, the report names no backup of this file: " + outcome.output + " <- " + outcome.backup;
        case Kind::notRestored: return "not restored: " + outcome.output + detail;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return {};
}

}  // namespace

int RunUndo(const std::string& reportFile, std::ostream& out, std::ostream& err) {
    std::string text;
    if (Result<void, platform::FileError> read =
            platform::ReadWholeFile(platform::PathFromUtf8(reportFile), kLargestReport, text);
        !read) {
        err << "kestrin-cli: " << reportFile << ": the report cannot be read (" << read.error().detail << ")\n";
        return kUnreadableReport;
    }
    const Result<std::vector<batch::RunReport>, std::string> reports = batch::ReadJsonReports(text);
    if (!reports) {
        err << "kestrin-cli: " << reportFile << ": " << reports.error() << "\n";
        return kUnreadableReport;
    }
    std::size_t restored = 0, left = 0;
    for (const batch::UndoOutcome& outcome : batch::UndoRuns(reports.value())) {
        // A file already as before counts as done, so repeating an undo that fully succeeded can
        // still return 0. The same flag picks the stream and the counter, which keeps the two in
        // step.
        const bool done = outcome.kind == batch::UndoOutcome::Kind::restored ||
                          outcome.kind == batch::UndoOutcome::Kind::alreadyRestored;
        (done ? out : err) << Described(outcome) << "\n";
        (done ? restored : left) += 1;
    }
    out << "files restored: " << restored << ", left alone: " << left << "\n";
    // One file left alone is enough for 1: three restored and one changed since the run give
    // "files restored: 3, left alone: 1" and exit code 1.
    return left == 0 ? 0 : 1;
}

}  // namespace kestrin::cli
