// What the main window's controls say, by their object names, as both windows must show them:
// the same captions and access keys on Linux and Windows. The window tests compare the real
// controls with these.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kestrin::testing {

inline const std::vector<std::pair<std::string, std::string>>& ExpectedMainCaptions() {
    static const std::vector<std::pair<std::string, std::string>> captions = {
        {"Label2", "対象ファイル　（エクスプローラーからドラックも可)"},
        {"Command1", "ファイル選択(&F)"},
        {"Command5", "選択クリア(&D)"},
        {"Command4", "ALL クリア(&A)"},
        {"Command2", "対象ファイルと同じフォルダ（先頭のファイル）(&S)"},
        {"CommandPreview", "プレビュー(&V)"},
        {"Frame1", "保存条件の指定"},
        {"Check1", "別名保存"},
        {"Check4", "上書保存"},
        {"CheckBackup", "バックアップ"},
        {"Check2", "前付"},
        {"Check3", "後付"},
        {"Frame4", ""},
        {"Frame5", ""},
        {"Command6", "実　行(&R)"},
        {"Command7", "終　了(&X)"},
        {"Frame2", "削除するレイヤグループ、レイヤの指定"},
        {"Frame3", "Option"},
        {"Check5_0", "非表示レイヤは除外"},
        {"Check5_1", "表示のみレイヤは除外"},
        {"Check5_2", "編集可能レイヤは除外"},
        {"Check5_3", "書込レイヤは除外"},
        {"Check5_4", "表示状態変更可能プロテクトレイヤは除外"},
        {"Check5_5", "表示状態固定プロテクトレイヤは除外"},
    };
    return captions;
}

// The error report's.
inline const std::vector<std::pair<std::string, std::string>>& ExpectedErrorReportCaptions() {
    static const std::vector<std::pair<std::string, std::string>> captions = {
        {"Label1", "読込みエラーのファイル"},
        {"Label2", "書込みエラーのファイル"},
        {"Command1", "閉じる"},
    };
    return captions;
}

}  // namespace kestrin::testing
