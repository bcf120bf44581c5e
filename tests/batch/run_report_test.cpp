// The report of a run as CSV and JSON, read back for undo, and where kept files may lie.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/backup.h"
#include "batch/run_report.h"
#include "model/layer_address.h"

namespace kestrin::batch {
namespace {

// Counts, backup, bytes and checksum are left unset, so a row made here also shows how missing
// values are reported. The output is the same for all rows because no test here depends on it
// being unique.
ReportRow Row(std::string input, ReportResult result) {
    ReportRow row;
    row.input = std::move(input);
    row.output = "out/new_a.jww";
    row.result = result;
    return row;
}

// Fixed values keep the report text the same from run to run. The expected CSV below contains none
// of these header fields; the working folder is checked through the JSON report.
RunReport Report(std::vector<ReportRow> rows) {
    RunReport report;
    report.program = "kestrin-cli test";
    report.started = "2026-12-21T14:05:09+09:00";
    report.workingFolder = "/work";
    report.layers = "0:1";
    report.rows = std::move(rows);
    return report;
}

TEST(CsvReport, OpensInASpreadsheetAsWrittenWithoutFormulasFromNames) {
    ReportRow written = Row("図面/1F/平面.jww", ReportResult::written);
    written.objectsBefore = 10;
    written.objectsAfter = 7;
    // Layers appear as group-layer in upper-case hexadecimal, so group 15, layer 10 becomes F-A.
    // The name follows if there is one, and the items are separated by "; ".
    written.removedByLayer = {{LayerIndex(0, 1), 2, "壁"}, {LayerIndex(15, 10), 1, ""}};
    written.bytes = 123;
    written.sha256 = std::string(64, 'a');
    // This input needs three treatments at once: an apostrophe before the leading "=" so that a
    // spreadsheet takes it as text, doubled inner quotes, and quotes around the field because of
    // its comma and quotes.
    ReportRow unreadable = Row("=HYPERLINK(\"x\"),b.jww", ReportResult::unreadable);
    unreadable.message = "Ｊｗｗ形式のファイルではありません";
    const std::string csv = CsvReportText(Report({written, unreadable}));
    // The byte order mark lets a spreadsheet recognise UTF-8. The unreadable row ends in six
    // commas, one before each of its six unset columns, so missing counts are blank and not 0.
    EXPECT_EQ(csv,
              "\xEF\xBB\xBF"
              "input,output,result,message,objects_before,objects_after,removed_by_layer,backup,bytes,sha256\r\n"
              "図面/1F/平面.jww,out/new_a.jww,written,,10,7,0-1 壁: 2; F-A: 1,,123," +
                  std::string(64, 'a') +
                  "\r\n"
                  "\"'=HYPERLINK(\"\"x\"\"),b.jww\",out/new_a.jww,unreadable,Ｊｗｗ形式のファイルではありません,,,,,,\r\n");
}

TEST(JsonReport, ConcatenatedReportsReadBackAsOneListInOrder) {
    ReportRow first = Row("a.jww", ReportResult::written);
    first.objectsBefore = 5;
    first.objectsAfter = 3;
    first.removedByLayer = {{LayerIndex(2, 12), 2, "通り芯"}};
    first.backup = "Kestrin-backup/20261221-140509/a.jww";
    first.bytes = 99;
    first.sha256 = std::string(64, 'f');
    const ReportRow second = Row("b.jww", ReportResult::refused);
    const ReportRow third = Row("c.jww", ReportResult::unwritable);
    // The two reports follow each other with no list or comma around them, as when a second report
    // is appended to a file, so the reader has to take one JSON object after another.
    const std::string text = JsonReportText(Report({first, second})) + JsonReportText(Report({third}));

    // A byte order mark in front of the first report is accepted.
    const auto reports = ReadJsonReports("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(reports) << reports.error();
    ASSERT_EQ(reports->size(), 2u);
    EXPECT_EQ(reports.value()[0].workingFolder, "/work");
    ASSERT_EQ(reports.value()[0].rows.size(), 2u);
    const ReportRow& back = reports.value()[0].rows[0];
    EXPECT_EQ(back.input, "a.jww");
    EXPECT_EQ(back.result, ReportResult::written);
    EXPECT_EQ(back.objectsBefore, 5);
    EXPECT_EQ(back.objectsAfter, 3);
    ASSERT_EQ(back.removedByLayer.size(), 1u);
    EXPECT_EQ(back.removedByLayer[0].layerIndex, LayerIndex(2, 12));
    EXPECT_EQ(back.removedByLayer[0].name, "通り芯");
    EXPECT_EQ(back.backup, first.backup);
    EXPECT_EQ(back.bytes, 99u);
    EXPECT_EQ(back.sha256, first.sha256);
    EXPECT_EQ(reports.value()[0].rows[1].result, ReportResult::refused);
    // A count that was not set comes back as absent, not as 0.
    EXPECT_FALSE(reports.value()[0].rows[1].objectsBefore.has_value());
    EXPECT_EQ(reports.value()[1].rows.at(0).result, ReportResult::unwritable);

    // An incomplete object after two good reports makes the whole text fail; the good ones are not
    // returned alone. Blank text is an error too, not an empty list.
    for (const std::string& bad : {std::string(), std::string("  \n"), std::string("{\"files\": []}"), text + "{",
                                  std::string("[1, 2]")}) {
        EXPECT_FALSE(ReadJsonReports(bad)) << bad;
    }
}

// Only the last extension counts, so r.csv.bak has no format, and neither has a file that is
// merely called csv.
TEST(ReportFormat, ComesFromTheExtensionInAnyCase) {
    EXPECT_EQ(ReportFormatOf("r.csv"), ReportFormat::csv);
    EXPECT_EQ(ReportFormatOf("R.CSV"), ReportFormat::csv);
    EXPECT_EQ(ReportFormatOf("dir.x/r.Json"), ReportFormat::json);
    for (const char* other : {"r.txt", "r", "csv", "r.csv.bak", "r.jsonl"}) EXPECT_FALSE(ReportFormatOf(other)) << other;
}

// The rule is folder/Kestrin-backup/run/rest for an output folder/rest. With
// /p/Kestrin-backup/20261221-140509-2/sub/deep/b.JWW, the folder is /p and the rest
// sub/deep/b.JWW, which gives /p/sub/deep/b.JWW. Both the folder above the backup folder and the
// tree below the run folder have to agree with the output.
TEST(BackupPlace, IsTheOutputsNameBelowARunFolderOfABackupFolderAboveIt) {
    struct Case {
        const char* backup;
        const char* output;
        bool place;
    };
    const Case cases[] = {
        {"/p/Kestrin-backup/20261221-140509/a.jww", "/p/a.jww", true},
        {"/p/Kestrin-backup/20261221-140509-2/sub/deep/b.JWW", "/p/sub/deep/b.JWW", true},
        {"/p/sub/Kestrin-backup/x/b.jww", "/p/sub/b.jww", true},
        {"/p/Kestrin-backup/x/../../etc/passwd", "/etc/passwd", false},
        {"/p/Kestrin-backup/x/a.jww", "/p/b.jww", false},     // another name
        {"/p/Kestrin-backup/x/a.jww", "/q/a.jww", false},     // another folder
        {"/p/Kestrin-backup/a.jww", "/p/a.jww", false},       // no run folder
        {"/p/other/x/a.jww", "/p/a.jww", false},              // no backup folder
        {"/p/Kestrin-backup/x/sub/a.jww", "/p/a.jww", false},  // a tree that is not the output's
        {"/p/x/Kestrin-backup/y/a.jww", "/p/a.jww", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsBackupPlaceOf(c.backup, c.output), c.place) << c.backup << " " << c.output;
}

}  // namespace
}  // namespace kestrin::batch
