/*
 * Builds the notice about drawings that were not handed over: a fixed explanation, then the names,
 * one per line.
 */
#include "messages/handover_texts.h"

namespace kestrin::messages {

std::string HandoverFailedMessage(const std::vector<std::string>& names) {
    std::string text = "起動中の Kestrin に次の図面を渡せませんでした（応答がないか、管理者として実行されています）。\n"
                       "一覧に無い図面は、Kestrin の作業が終わってから、もう一度開くか一覧へ追加してください。\n";
    for (std::size_t i = 0; i < names.size() && i < kHandoverNamesShown; ++i) text += "\n" + names[i];
    // With 23 names, 20 are shown and "ほか 3 件" follows; exactly 20 add nothing.
    if (names.size() > kHandoverNamesShown) {
        text += "\nほか " + std::to_string(names.size() - kHandoverNamesShown) + " 件";
    }
    return text;
}

}  // namespace kestrin::messages
