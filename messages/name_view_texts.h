// The "名前で指定" view's texts (UTF-8), for every front-end that shows it: its title and the
// menu item that opens it, the filter field's cue, the columns, what a row shows while its
// objects are still counted, a row's tooltip, and the status line under the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kestrin::messages {

inline std::string NameViewTitle() { return "名前で指定"; }
inline std::string NameViewMenuCaption() { return "名前で指定…"; }
inline std::string NameFilterCue() { return "名前で絞り込み"; }
inline std::string NameColumnCaption() { return "レイヤ名"; }
inline std::string NameDrawingsColumnCaption() { return "図面"; }
inline std::string NameObjectsColumnCaption() { return "図形"; }
inline std::string NameViewToolTip() {
    return "チェックした名前のレイヤを、図面ごとに探して削除します（レイヤの位置は図面ごとに違ってもかまいません）";
}

// A row's objects: "1,234", or "…" while the drawings are still read whole to count them.
std::string NameRowObjectsText(std::int64_t objects, bool counted);

// A row's tooltip: every spelling seen ("寸法 | 　寸法"), then in how many drawings and with how
// many objects; a checked name no drawing of the list has says so.
std::string NameRowToolTip(const std::string& spellings, std::size_t drawings, std::int64_t objects, bool counted);

// The line under the list: the names read (and how many the filter shows), whether the objects
// are still counted, and the drawings whose names could not be read.
struct NameViewStatus {
    bool readingNames = false;     // the headers are still read: nothing is listed yet
    bool countingObjects = false;  // the names are listed, their objects not yet counted
    std::size_t entries = 0;       // drawings in the target list
    std::size_t names = 0;         // rows in all
    std::size_t shown = 0;         // rows the filter shows
    std::size_t unreadable = 0;    // entries whose names could not be read
};
std::string NameViewStatusText(const NameViewStatus& status);

}  // namespace kestrin::messages
