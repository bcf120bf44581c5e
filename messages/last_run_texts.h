// What both windows say about the last run once it has ended: its report saved to a file, the
// output folder opened, files kept before they are replaced, and the run undone from them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/report_file.h"
#include "batch/undo.h"

namespace kestrin::messages {

// The box beside "上書保存" and its tooltip.
inline std::string BackupBoxCaption() { return "バックアップ"; }
inline std::string BackupBoxToolTip() {
    return "ファイルを置き換える前に、元のファイルを「Kestrin-backup\\日時」フォルダに残します。"
           "「前回の実行を元に戻す」で戻せます。";
}

inline std::string SaveReportCaption() { return "レポートの保存…"; }
inline std::string OpenOutputFolderCaption() { return "出力フォルダを開く"; }
inline std::string UndoLastRunCaption() { return "前回の実行を元に戻す…"; }

inline std::string SaveReportDialogTitle() { return "前回の実行のレポートを保存"; }
// CSV for a spreadsheet, JSON for programs; the name's extension decides.
inline std::string ReportDialogFilter() { return "レポート (*.csv *.json)"; }
inline std::string ReportDefaultExtension() { return ".csv"; }
// The name the save dialog suggests; `stamp` is the run's start, "20261221-140509".
inline std::string ReportFileSuggestion(const std::string& stamp) { return "kestrin-report-" + stamp + ".csv"; }

// The report could not be written to `path`.
std::string ReportNotSavedMessage(const std::string& path, const batch::ReportFileError& error);

// The output folder of the last run, or the one shown, is gone.
std::string OutputFolderMissingMessage(const std::string& folder);

// Asked before undoing; `kept` files were kept by the run.
std::string UndoQuestion(std::size_t kept);

// What undoing did: the files put back, then those left alone because they changed since the
// run (listed), then any that could not be put back, with the reason.
std::string UndoSummary(const std::vector<batch::UndoOutcome>& outcomes);
// Whether the summary is a warning: something was left as it is.
bool UndoLeftFilesAlone(const std::vector<batch::UndoOutcome>& outcomes);

}  // namespace kestrin::messages
