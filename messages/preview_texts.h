// The preview window's texts (UTF-8), for every front-end that shows it: its captions and
// tooltips, the states of its pane, the line that counts what a run would delete and the line
// that names the drawing's hidden layers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrin::messages {

// The main window's button that opens the preview, and its tooltip.
inline std::string PreviewButtonCaption() { return "プレビュー"; }
inline std::string PreviewButtonToolTip() { return "選択中のファイルの図面と、削除されるオブジェクトを表示します"; }

std::string PreviewWindowTitle();
inline std::string PreviewResultOnlyCaption() { return "書き込まれる図面を表示"; }
inline std::string PreviewResultOnlyToolTip() { return "削除されるオブジェクトを除いて、出力される図面を表示します"; }
inline std::string PreviewFitCaption() { return "全体表示"; }
inline std::string PreviewFitToolTip() { return "図面全体を表示します（ダブルクリック、0 キーでも）"; }
inline std::string PreviewPaneToolTip() { return "ホイールで拡大・縮小、ドラッグで移動、ダブルクリックで全体表示"; }

// The pane's states without a drawing.
inline std::string PreviewReadingText() { return "読み込み中…"; }
inline std::string PreviewNothingHighlightedText() { return "対象ファイルの一覧でファイルを選んでください"; }
// The reader's message (as a run's message box shows it) on one line.
std::string PreviewReadFailureText(const std::string& message);

// "12,345": a count with a comma between each three digits.
std::string GroupedCount(std::int64_t count);

// The status line: the drawing's `total` top-level objects and, when a layer is marked, the
// `deleted` among them, as the pane shows them (marked, or left out when `resultOnly`); then the
// message a run with these boxes would be refused with, when `refusal` is not empty.
std::string PreviewStatusText(std::int64_t total, std::optional<std::int64_t> deleted, bool resultOnly,
                              const std::string& refusal);

// The line under the status: `hidden` are the layers (by LayerIndex)
// with objects that are hidden in the drawing, `inHiddenGroup` the shown layers with objects in
// a hidden layer group, both in the grid's order.
std::string HiddenLayersText(const std::vector<int>& hidden, const std::vector<int>& inHiddenGroup);
// The same line in the forms a window shows where it has less room, longest first: the whole
// line (HiddenLayersText), then fewer layers named and the rest counted, then the counts alone.
// A window shows the first that fits and gives the whole line in a tooltip.
std::vector<std::string> HiddenLayersTexts(const std::vector<int>& hidden, const std::vector<int>& inHiddenGroup);

}  // namespace kestrin::messages
