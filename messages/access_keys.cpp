#include "messages/access_keys.h"

#include <array>
#include <utility>

namespace kestrin::messages {
namespace {

// Letters of the buttons' meaning in English, none twice.
constexpr std::array<std::pair<std::string_view, char>, 7> kButtonKeys = {{
    {"Command1", 'F'},        // ファイル選択: files
    {"Command5", 'D'},        // 選択クリア: delete the highlighted entry
    {"Command4", 'A'},        // ALL クリア: all
    {"CommandPreview", 'V'},  // プレビュー: view
    {"Command2", 'S'},        // 対象ファイルと同じフォルダ: same folder
    {"Command6", 'R'},        // 実　行: run
    {"Command7", 'X'},        // 終　了: exit
}};

}  // namespace

char ButtonAccessKey(std::string_view controlName) {
    for (const auto& [name, key] : kButtonKeys) {
        if (name == controlName) return key;
    }
    return 0;
}

std::string CaptionWithAccessKey(const std::string& caption, char key) {
    if (key == 0) return caption;
    std::string_view body = caption;
    std::string_view dialogMark;
    for (const std::string_view mark : {std::string_view("\u2026"), std::string_view("...")}) {
        if (body.ends_with(mark)) {
            dialogMark = mark;
            body.remove_suffix(mark.size());
            break;
        }
    }
    return std::string(body) + "(&" + key + ")" + std::string(dialogMark);
}

}  // namespace kestrin::messages
