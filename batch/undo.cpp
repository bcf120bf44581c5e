/*
 * Walks the reports from last to first and, for each row with a kept file, compares the output's
 * present bytes with the kept file and with the size and digest in the report. The kept file is
 * put back only when the output still matches the report. Each row tried gives one outcome, and a
 * failure does not stop the rest.
 */
#include "batch/undo.h"

#include "batch/backup.h"
#include "jww/jww_file.h"
#include "platform/file_access.h"
#include "platform/sha256.h"

namespace kestrin::batch {
namespace {

namespace fs = std::filesystem;

// A path of the report, read against the folder the run was made in.
std::string Resolved(const std::string& path, const std::string& workingFolder) {
    const fs::path p = platform::PathFromUtf8(path);
    if (p.is_absolute() || workingFolder.empty()) return path;
    return platform::PathToUtf8(platform::PathFromUtf8(workingFolder) / p);
}

// Kept files are drawings, at most as large as the reader takes.
constexpr std::size_t kLargestKeptFile = jww::kMaxDrawingFileBytes;

UndoOutcome UndoRow(const ReportRow& row, const std::string& workingFolder) {
    UndoOutcome outcome;
    outcome.output = Resolved(row.output, workingFolder);
    outcome.backup = Resolved(row.backup, workingFolder);
    // Checked before any file is opened, because both paths come from the report's text.
    if (!IsBackupPlaceOf(outcome.backup, outcome.output)) {
        outcome.kind = UndoOutcome::Kind::notABackup;
        return outcome;
    }
    std::string current;
    if (Result<void, platform::FileError> read =
            platform::ReadWholeFile(platform::PathFromUtf8(outcome.output), kLargestKeptFile, current);
        !read) {
        // Only a missing file counts as gone; one that exists but cannot be read cannot be shown
        // to match, so it is left alone.
        outcome.kind = read.error().what == platform::FileFailure::missing ? UndoOutcome::Kind::outputMissing
                                                                           : UndoOutcome::Kind::changedSince;
        outcome.detail = read.error().detail;
        return outcome;
    }
    std::string kept;
    if (Result<void, platform::FileError> read =
            platform::ReadWholeFile(platform::PathFromUtf8(outcome.backup), kLargestKeptFile, kept);
        !read) {
        outcome.kind = UndoOutcome::Kind::backupMissing;
        outcome.detail = read.error().detail;
        return outcome;
    }
    // Tested before the digest, so a second undo reports alreadyRestored instead of changedSince.
    if (current == kept) {
        outcome.kind = UndoOutcome::Kind::alreadyRestored;
        return outcome;
    }
    // The size is compared first, which spares hashing when it already differs.
    if (current.size() != row.bytes || platform::Sha256Hex(current) != row.sha256) {
        outcome.kind = UndoOutcome::Kind::changedSince;
        return outcome;
    }
    if (Result<void, platform::FileError> put = platform::ReplaceFileSafely(platform::PathFromUtf8(outcome.output), kept);
        !put) {
        outcome.kind = UndoOutcome::Kind::notRestored;
        outcome.detail = put.error().detail;
    }
    return outcome;
}

}  // namespace

std::vector<UndoOutcome> UndoRuns(const std::vector<RunReport>& reports) {
    std::vector<UndoOutcome> outcomes;
    // If run 1 turned A into B and run 2 turned B into C, undoing run 2 first brings back B, which
    // then matches run 1's digest.
    for (auto report = reports.rbegin(); report != reports.rend(); ++report) {
        for (const ReportRow& row : report->rows) {
            if (row.backup.empty() || row.sha256.empty() || row.result != ReportResult::written) continue;
            outcomes.push_back(UndoRow(row, report->workingFolder));
        }
    }
    return outcomes;
}

}  // namespace kestrin::batch
