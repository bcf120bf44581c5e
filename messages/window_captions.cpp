/*
 * Finds the caption of a control by its object name in fixed tables, one for the main window and
 * one for the error report. Main window captions from the table pass through CaptionWithAccessKey
 * with the key ButtonAccessKey gives for that name; the error report's are returned as they stand.
 * The layer grid's captions are picked by index instead.
 */
#include "messages/window_captions.h"

#include <array>
#include <utility>

#include "messages/access_keys.h"
#include "messages/last_run_texts.h"
#include "messages/preview_texts.h"

namespace kestrin::messages {
namespace {

using NamedCaption = std::pair<std::string_view, std::string_view>;

// Without their access keys (ButtonAccessKey adds them); the preview button's is
// PreviewButtonCaption.
constexpr std::array<NamedCaption, 16> kMainCaptions = {{
    {"Label2", "対象ファイル　（エクスプローラーからドラックも可)"},
    {"Command1", "ファイル選択"},
    {"Command5", "選択クリア"},
    {"Command4", "ALL クリア"},
    {"Command2", "対象ファイルと同じフォルダ（先頭のファイル）"},
    {"Frame1", "保存条件の指定"},
    {"Check1", "別名保存"},
    {"Check2", "前付"},
    {"Check3", "後付"},
    {"Check4", "上書保存"},
    {"Command6", "実　行"},
    {"Command7", "終　了"},
    {"Frame2", "削除するレイヤグループ、レイヤの指定"},
    {"Frame3", "Option"},
    {"Frame4", ""},
    {"Frame5", ""},
}};

// The position is the option's number, so reordering these texts would put them on the wrong
// boxes.
constexpr std::array<std::string_view, 6> kExcludeOptionCaptions = {
    "非表示レイヤは除外",
    "表示のみレイヤは除外",
    "編集可能レイヤは除外",
    "書込レイヤは除外",
    "表示状態変更可能プロテクトレイヤは除外",
    "表示状態固定プロテクトレイヤは除外",
};

// A table of its own is needed because "Label2" and "Command1" also name main window controls with
// other captions.
constexpr std::array<NamedCaption, 3> kErrorReportCaptions = {{
    {"Label1", "読込みエラーのファイル"},
    {"Label2", "書込みエラーのファイル"},
    {"Command1", "閉じる"},
}};

constexpr std::string_view kDigits = "0123456789ABCDEF";

}  // namespace

std::string MainControlCaption(std::string_view controlName) {
    // This caption and the backup box's come from functions shared with other texts, so they are
    // answered before the table is searched.
    if (controlName == "CommandPreview") {
        return CaptionWithAccessKey(PreviewButtonCaption(), ButtonAccessKey(controlName));
    }
    if (controlName == "CheckBackup") return BackupBoxCaption();
    for (const auto& [name, caption] : kMainCaptions) {
        if (name == controlName) return CaptionWithAccessKey(std::string(caption), ButtonAccessKey(controlName));
    }
    // A name found nowhere gives an empty caption, the same result a caller gets for a control
    // without text.
    return {};
}

// `layerGroup` must be 0 to 15, as it indexes the digits directly; 10 gives "A Group".
// LayerBoxCaption has the same range.
std::string GroupBoxCaption(int layerGroup) { return std::string(1, kDigits[layerGroup]) + " Group"; }

std::string LayerBoxCaption(int layer) { return std::string(1, kDigits[layer]); }

// `option` must be 0 to 5, the positions of the table.
std::string ExcludeOptionCaption(int option) { return std::string(kExcludeOptionCaptions[option]); }

std::string ErrorReportControlCaption(std::string_view controlName) {
    for (const auto& [name, caption] : kErrorReportCaptions) {
        if (name == controlName) return std::string(caption);
    }
    return {};
}

}  // namespace kestrin::messages
