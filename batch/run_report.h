// The report of a run, per drawing: what was read and written, the objects removed from each
// layer, the file kept before a replace, and the size and SHA-256 of what was written. Written
// as CSV (for a spreadsheet) or JSON (for programs, and for undoing the run); the JSON of several
// runs concatenated is read back as one list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "platform/result.h"

namespace kestrin::batch {

enum class ReportResult {
    written,
    unreadable,  // the drawing could not be read
    unwritable,  // the output could not be written
    refused,     // the run was refused before any file was written
    dryRun,      // read and filtered, nothing written
};

struct ReportRow {
    std::string input;
    std::string output;
    ReportResult result = ReportResult::written;
    std::string message;  // why it was not written, as the user is told
    std::optional<std::int64_t> objectsBefore;  // known once the drawing was read
    std::optional<std::int64_t> objectsAfter;
    std::vector<LayerRemoval> removedByLayer;
    std::string backup;  // the file kept before the output was replaced; empty for none
    std::uint64_t bytes = 0;  // of the file written
    std::string sha256;       // of the file written; empty when nothing was written
};

struct RunReport {
    std::string program;        // the program and its version
    std::string started;        // local date and time, ISO 8601
    std::string workingFolder;  // the current folder, against which relative paths are read
    std::string layers;         // the layers asked for, as given
    std::vector<ReportRow> rows;
};

// The row of an entry that ran; `message` is the text made for its failure (empty for none).
ReportRow ReportRowOf(const EntryOutcome& outcome, std::string message);

enum class ReportFormat { csv, json };
// By the file's extension, in any letter case; nullopt for any other.
std::optional<ReportFormat> ReportFormatOf(std::string_view path);

// UTF-8 with a byte-order mark, one line per drawing; a cell that a spreadsheet would take for a
// formula is led by an apostrophe.
std::string CsvReportText(const RunReport& report);
std::string JsonReportText(const RunReport& report);

// Reads one report or several written one after another (the reports of a run's shards joined
// with `cat`). Only what undo needs is read back: paths, results, backups, sizes and digests.
Result<std::vector<RunReport>, std::string> ReadJsonReports(std::string_view text);

// "written", "unreadable", ...
std::string_view ReportResultName(ReportResult result);

// "0-1", "F-A": the layer group and the layer in hexadecimal, as the grid names them.
std::string LayerNumberText(int layerIndex);

}  // namespace kestrin::batch
