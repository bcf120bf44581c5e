#include "messages/option_tooltips.h"

#include <array>

#include "model/layer_selection.h"

namespace kestrin::messages {
namespace {

// What each box keeps: the marked layers that stand so in each drawing.
constexpr std::array<const char*, kExcludeOptionCount> kKeptLayers = {
    "図面で非表示のレイヤ",
    "図面で表示のみのレイヤ",
    "図面で編集可能のレイヤ",
    "図面の書込レイヤ",
    "図面で表示状態変更可能プロテクトのレイヤ",
    "図面で表示状態固定プロテクトのレイヤ",
};

}  // namespace

std::string ExcludeOptionToolTip(int option) {
    if (option < 0 || option >= kExcludeOptionCount) return {};
    return std::string("削除するレイヤのうち、") + kKeptLayers[static_cast<std::size_t>(option)] +
           "はオブジェクトを残します（図面ごとに判断）。\nOption は " + std::to_string(kMostCheckedOptions) +
           " つまで選べます（" + std::to_string(kMostCheckedOptions + 1) + " つ以上では実行できません）。";
}

}  // namespace kestrin::messages
