/*
 * Words what follows a run: a report that was not saved, a missing output folder, and the undoing
 * of the run. UndoSummary sorts the outcomes with PutBack and ChangedSince, asks WhyNotPutBack
 * about the rest and lays out both lists with AppendList. UndoLeftFilesAlone uses the same PutBack
 * test, so the warning agrees with the summary's count.
 */
#include "messages/last_run_texts.h"

namespace kestrin::messages {
namespace {

using Kind = batch::UndoOutcome::Kind;

// A message box lists this many files of a kind and counts the rest.
constexpr std::size_t kListedFiles = 20;

// An alreadyRestored outcome counts as success: it adds to the number put back and raises no
// warning.
bool PutBack(Kind kind) { return kind == Kind::restored || kind == Kind::alreadyRestored; }
// A missing output is listed together with the changed files, without a reason of its own.
bool ChangedSince(Kind kind) { return kind == Kind::changedSince || kind == Kind::outputMissing; }

std::string WhyNotPutBack(const batch::UndoOutcome& outcome) {
    switch (outcome.kind) {
        case Kind::backupMissing: return "残したファイルがありません：" + outcome.backup;
        case Kind::notABackup: return "この実行で残したファイルではありません：" + outcome.backup;
        case Kind::notRestored: return outcome.detail;
        // An empty reason makes UndoSummary leave out the parentheses after the file.
        default: return {};
    }
}

// An empty list adds nothing, not even its heading. The heading counts every line although the
// list is capped: 25 lines give "25 件", 20 entries and "ほか 5 件".
void AppendList(std::string& text, const std::string& heading, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    text += "\n\n" + heading + "（" + std::to_string(lines.size()) + " 件）：";
    for (std::size_t i = 0; i < lines.size() && i < kListedFiles; ++i) text += "\n" + lines[i];
    if (lines.size() > kListedFiles) text += "\nほか " + std::to_string(lines.size() - kListedFiles) + " 件";
}

}  // namespace

std::string ReportNotSavedMessage(const std::string& path, const batch::ReportFileError& error) {
    if (error.what == batch::ReportFileFailure::unknownFormat) {
        return "レポートは「.csv」か「.json」で終わる名前で保存してください：\n" + path;
    }
    return "レポートを保存できません：\n" + path + (error.detail.empty() ? "" : "\n（" + error.detail + "）");
}

std::string OutputFolderMissingMessage(const std::string& folder) { return "出力フォルダが見つかりません：\n" + folder; }

std::string UndoQuestion(std::size_t kept) {
    return "前回の実行で置き換えた " + std::to_string(kept) +
           " 件のファイルを、実行前の状態に戻しますか？\n実行の後で変更されたファイルは、そのままにします。";
}

std::string UndoSummary(const std::vector<batch::UndoOutcome>& outcomes) {
    std::size_t putBack = 0;
    std::vector<std::string> changed, failed;
    for (const batch::UndoOutcome& outcome : outcomes) {
        if (PutBack(outcome.kind)) {
            ++putBack;
        } else if (ChangedSince(outcome.kind)) {
            changed.push_back(outcome.output);
        } else {
            const std::string why = WhyNotPutBack(outcome);
            failed.push_back(outcome.output + (why.empty() ? "" : "（" + why + "）"));
        }
    }
    std::string text = std::to_string(putBack) + " 件のファイルを元に戻しました。";
    AppendList(text, "実行の後で変更されているため、そのままにしたファイル", changed);
    AppendList(text, "元に戻せなかったファイル", failed);
    return text;
}

bool UndoLeftFilesAlone(const std::vector<batch::UndoOutcome>& outcomes) {
    for (const batch::UndoOutcome& outcome : outcomes) {
        // One outcome that is not put back is enough; an empty list gives false.
        if (!PutBack(outcome.kind)) return true;
    }
    return false;
}

}  // namespace kestrin::messages
