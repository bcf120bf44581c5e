/*
 * Formats the rows and the status line of the list from values the caller supplies. While
 * `counted` is false, both row functions ignore `objects`.
 */
#include "messages/name_view_texts.h"

#include "messages/preview_texts.h"

namespace kestrin::messages {

std::string NameRowObjectsText(std::int64_t objects, bool counted) { return counted ? GroupedCount(objects) : "…"; }

std::string NameRowToolTip(const std::string& spellings, std::size_t drawings, std::int64_t objects, bool counted) {
    std::string text = spellings;
    text.append("\n");
    // Comes before the test of `counted`, so a name in no drawing gets this note even during
    // counting.
    if (drawings == 0) return text.append("対象ファイルの図面にはありません（チェックを外すと選択から外れます）");
    text.append(GroupedCount(static_cast<std::int64_t>(drawings))).append(" 図面、");
    if (!counted) return text.append("図形の数は数えています…");
    return text.append(GroupedCount(objects)).append(" 図形");
}

std::string NameViewStatusText(const NameViewStatus& status) {
    if (status.readingNames) return "レイヤ名を読み込み中…";
    // Both must be zero: names that remain with an empty target list still get their count.
    if (status.entries == 0 && status.names == 0) return "対象ファイルがありません";
    std::string text = "レイヤ名 " + GroupedCount(static_cast<std::int64_t>(status.names)) + " 件";
    // Added only when the filter hides rows: 40 names with 12 shown give "（表示 12 件）".
    if (status.shown != status.names) text.append("（表示 ").append(GroupedCount(static_cast<std::int64_t>(status.shown))).append(" 件）");
    if (status.countingObjects) text.append("　図形を数えています…");
    if (status.unreadable > 0) {
        text.append("　読めない図面 ").append(GroupedCount(static_cast<std::int64_t>(status.unreadable))).append(" 件");
    }
    return text;
}

}  // namespace kestrin::messages
