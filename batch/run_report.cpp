/*
 * Turns entry outcomes into report rows, rows into CSV or JSON text, and JSON text back into rows.
 * An empty `sha256` is the shared sign that nothing was written: both writers then leave size and
 * digest blank, and undo passes the row over. The reader maps result and layer texts back through
 * the same names the writers use, so a change to either side must be made to both. CSV is not read
 * back.
 */
#include "batch/run_report.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "model/layer_address.h"

namespace kestrin::batch {
namespace {

using nlohmann::json;
// Written in the order of the fields below, as people read them.
using ordered = nlohmann::ordered_json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The results the reader can recognise by name; one left out of this list would be read back as
// refused.
constexpr ReportResult kResults[] = {ReportResult::written, ReportResult::unreadable, ReportResult::unwritable,
                                     ReportResult::refused, ReportResult::dryRun};

// Changes A to Z only, whatever the locale, so the bytes of non-ASCII UTF-8 characters pass
// through untouched.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// A text cell: quoted when it holds a separator, a quote or a line break; led by an apostrophe
// when a spreadsheet would read it as a formula (a name from outside may start with "=").
std::string CsvCell(std::string_view text) {
    std::string cell;
    // The apostrophe goes in before the test for quoting, so it ends up inside the quotes: =a,b
    // becomes "'=a,b". The empty test comes first because front() needs at least one character.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) cell = "'";
    cell += text;
    if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
    std::string quoted = "\"";
    for (char c : cell) {
        // A quote inside a quoted cell is doubled, so 5" pipe is written as "5"" pipe".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

// An unknown count gives an empty cell, which keeps it apart from a count of 0.
std::string CountCell(const std::optional<std::int64_t>& count) { return count ? std::to_string(*count) : ""; }

// Joins the layers into one cell, such as "0-1 walls: 3; F-A: 12"; a layer without a name shows
// its number alone.
std::string RemovedByLayerText(const std::vector<LayerRemoval>& removed) {
    std::string text;
    for (const LayerRemoval& layer : removed) {
        if (!text.empty()) text += "; ";
        text += LayerNumberText(layer.layerIndex);
        if (!layer.name.empty()) text += " " + layer.name;
        text += ": " + std::to_string(layer.objects);
    }
    return text;
}

// An unknown count becomes null, which the reader turns back into an empty optional.
ordered CountJson(const std::optional<std::int64_t>& count) { return count ? ordered(*count) : ordered(nullptr); }

// Which layer "0-1" or "F-A" names; -1 for a text that names none.
int LayerIndexOfText(std::string_view text) {
    const auto digit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    // The length is tested first, as it guards the three index reads. "F-A" passes and gives group
    // 15, layer 10; "0-1 " fails on its length.
    if (text.size() != 3 || text[1] != '-' || digit(text[0]) < 0 || digit(text[2]) < 0) return -1;
    return LayerIndex(digit(text[0]), digit(text[2]));
}

// A missing key and a null both give `otherwise`, since the writer puts null where there is no
// value. A value of the wrong type throws a json::exception, which ReadJsonReports catches.
template <class T>
T Field(const json& object, const char* key, T otherwise) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return otherwise;
    return it->get<T>();
}

}  // namespace

// These words are stored in reports and matched on reading. If one were renamed, earlier reports
// using it would read as refused, and undo would skip those rows.
std::string_view ReportResultName(ReportResult result) {
    switch (result) {
        case ReportResult::written: return "written";
        case ReportResult::unreadable: return "unreadable";
        case ReportResult::unwritable: return "unwritable";
        case ReportResult::refused: return "refused";
        case ReportResult::dryRun: return "dry-run";
    }
    return "";
}

// The inverse of LayerIndexOfText: group 15, layer 10 gives "F-A". Group and layer must each lie
// in 0 to 15 to index kHex.
std::string LayerNumberText(int layerIndex) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const LayerAddress layer = LayerAddress::AtIndex(layerIndex);
    return {kHex[layer.layerGroup], '-', kHex[layer.layer]};
}

ReportRow ReportRowOf(const EntryOutcome& outcome, std::string message) {
    ReportRow row;
    row.input = outcome.input;
    row.output = outcome.output;
    row.message = std::move(message);
    switch (outcome.status) {
        case EntryOutcome::Status::written: row.result = ReportResult::written; break;
        case EntryOutcome::Status::readError: row.result = ReportResult::unreadable; break;
        case EntryOutcome::Status::writeError: row.result = ReportResult::unwritable; break;
        case EntryOutcome::Status::dryRun: row.result = ReportResult::dryRun; break;
    }
    // A drawing that could not be read has no counts, so they stay unset rather than showing 0
    // objects.
    if (outcome.status != EntryOutcome::Status::readError) {
        row.objectsBefore = outcome.filter.objectsBefore;
        row.objectsAfter = outcome.filter.objectsAfter;
        row.removedByLayer = outcome.removedByLayer;
    }
    row.backup = outcome.backup;
    // A file whose flush or rename failed after it was encoded was not written.
    if (outcome.status == EntryOutcome::Status::written) {
        row.bytes = outcome.writtenBytes;
        row.sha256 = outcome.writtenSha256;
    }
    return row;
}

// Looks only at the end of the path, so "run.json.CSV" is a CSV report.
std::optional<ReportFormat> ReportFormatOf(std::string_view path) {
    const std::string lower = LowerAscii(path);
    if (lower.ends_with(".csv")) return ReportFormat::csv;
    if (lower.ends_with(".json")) return ReportFormat::json;
    return std::nullopt;
}

std::string CsvReportText(const RunReport& report) {
    std::string text(kByteOrderMark);
    text += "input,output,result,message,objects_before,objects_after,removed_by_layer,backup,bytes,sha256\r\n";
    for (const ReportRow& row : report.rows) {
        // Without a digest the bytes cell stays empty too, rather than claiming a file of 0 bytes.
        const bool wrote = !row.sha256.empty();
        text += CsvCell(row.input) + "," + CsvCell(row.output) + "," + std::string(ReportResultName(row.result)) + "," +
                CsvCell(row.message) + "," + CountCell(row.objectsBefore) + "," + CountCell(row.objectsAfter) + "," +
                CsvCell(RemovedByLayerText(row.removedByLayer)) + "," + CsvCell(row.backup) + "," +
                (wrote ? std::to_string(row.bytes) : "") + "," + row.sha256 + "\r\n";
    }
    return text;
}

std::string JsonReportText(const RunReport& report) {
    // A name that is not UTF-8 (code page 932 from an old archive) shows as U+FFFD rather than
    // losing the report.
    const auto dump = [](const ordered& value, int indent) {
        // Without the replace handler dump() would throw at the first invalid byte. The `false`
        // keeps non-ASCII characters as they are instead of escaping them.
        return value.dump(indent, '\t', false, ordered::error_handler_t::replace);
    };
    // The document is written row by row: a report of a run over a large archive would otherwise
    // be held whole a second time as a tree of values.
    std::string text = "{\n";
    for (const auto& [key, value] : {std::pair{"program", &report.program}, std::pair{"started", &report.started},
                                     std::pair{"workingFolder", &report.workingFolder},
                                     std::pair{"layers", &report.layers}}) {
        // Each of these fields can end in a comma because "drawings" follows them in every report.
        text += "\t" + dump(ordered(key), -1) + ": " + dump(ordered(*value), -1) + ",\n";
    }
    text += "\t\"drawings\": [";
    bool first = true;
    for (const ReportRow& row : report.rows) {
        // Made an array from the start, so that a drawing with no removals shows [] and not null.
        ordered removed = ordered::array();
        for (const LayerRemoval& layer : row.removedByLayer) {
            removed.push_back({{"layer", LayerNumberText(layer.layerIndex)}, {"name", layer.name}, {"objects", layer.objects}});
        }
        const bool wrote = !row.sha256.empty();
        const ordered drawing = {{"input", row.input},
                                 {"output", row.output},
                                 {"result", ReportResultName(row.result)},
                                 {"message", row.message},
                                 {"objectsBefore", CountJson(row.objectsBefore)},
                                 {"objectsAfter", CountJson(row.objectsAfter)},
                                 {"removedByLayer", removed},
                                 {"backup", row.backup.empty() ? ordered(nullptr) : ordered(row.backup)},
                                 {"bytes", wrote ? ordered(row.bytes) : ordered(nullptr)},
                                 {"sha256", wrote ? ordered(row.sha256) : ordered(nullptr)}};
        // The comma goes in front of each row but the first, so the last row has none after it,
        // which JSON would not allow.
        text += first ? "\n\t\t" : ",\n\t\t";
        first = false;
        text += dump(drawing, -1);
    }
    // `first` is still true when there were no rows; the list then closes on the same line as [].
    text += first ? "]\n}\n" : "\n\t]\n}\n";
    return text;
}

// All or nothing: one malformed document or wrongly typed field fails the call, and the reports
// already parsed are dropped with it.
Result<std::vector<RunReport>, std::string> ReadJsonReports(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::istringstream stream{std::string(text)};
    std::vector<RunReport> reports;
    // White space is skipped before each look ahead. JsonReportText ends with a line break, which
    // would otherwise be taken for the start of another document.
    for (stream >> std::ws; stream.peek() != std::char_traits<char>::eof(); stream >> std::ws) {
        // The parser takes one document from the stream and stops where it ends.
        json one;
        try {
            stream >> one;
        } catch (const json::exception& e) {
            return Failure("the report cannot be read (" + std::string(e.what()) + ")");
        }
        // The tests run in this order because operator[] on a non-const object would add a missing
        // key.
        if (!one.is_object() || !one.contains("drawings") || !one["drawings"].is_array()) {
            return Failure(std::string("the file holds something other than a report of kestrin-cli"));
        }
        RunReport report;
        try {
            report.program = Field<std::string>(one, "program", "");
            report.started = Field<std::string>(one, "started", "");
            report.workingFolder = Field<std::string>(one, "workingFolder", "");
            report.layers = Field<std::string>(one, "layers", "");
            for (const json& drawing : one["drawings"]) {
                ReportRow row;
                row.input = Field<std::string>(drawing, "input", "");
                row.output = Field<std::string>(drawing, "output", "");
                const std::string result = Field<std::string>(drawing, "result", "");
                // A missing or unknown result stays refused, so undo, which takes only written
                // rows, leaves it alone.
                row.result = ReportResult::refused;
                for (ReportResult candidate : kResults) {
                    if (ReportResultName(candidate) == result) row.result = candidate;
                }
                row.message = Field<std::string>(drawing, "message", "");
                // Absent and null both leave the count unset, so it does not turn into 0.
                if (drawing.contains("objectsBefore") && !drawing["objectsBefore"].is_null()) {
                    row.objectsBefore = drawing["objectsBefore"].get<std::int64_t>();
                }
                if (drawing.contains("objectsAfter") && !drawing["objectsAfter"].is_null()) {
                    row.objectsAfter = drawing["objectsAfter"].get<std::int64_t>();
                }
                if (drawing.contains("removedByLayer")) {
                    for (const json& layer : drawing["removedByLayer"]) {
                        const int index = LayerIndexOfText(Field<std::string>(layer, "layer", ""));
                        // A layer text that names no layer drops that one removal; the rest of the
                        // row is kept.
                        if (index < 0) continue;
                        row.removedByLayer.push_back(
                            {index, Field<std::int64_t>(layer, "objects", 0), Field<std::string>(layer, "name", "")});
                    }
                }
                row.backup = Field<std::string>(drawing, "backup", "");
                // The null written for a drawing without output comes back as 0 here and as an
                // empty digest below.
                row.bytes = Field<std::uint64_t>(drawing, "bytes", 0);
                row.sha256 = Field<std::string>(drawing, "sha256", "");
                report.rows.push_back(std::move(row));
            }
        } catch (const json::exception& e) {
            return Failure("a report's field has the wrong type (" + std::string(e.what()) + ")");
        }
        reports.push_back(std::move(report));
    }
    // Reached when the text was empty or held only white space.
    if (reports.empty()) return Failure(std::string("the report is empty"));
    return reports;
}

}  // namespace kestrin::batch
