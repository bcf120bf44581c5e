// The main window's buttons' access keys (Alt and the letter), and how a caption shows its key:
// behind the caption in parentheses, as Japanese Windows programs mark them ("ファイル選択(&F)").
// Both windows take them from here.
#pragma once

#include <string>
#include <string_view>

namespace kestrin::messages {

// The letter of the button named `controlName` ("Command1" → 'F'); 0 for a control without one.
char ButtonAccessKey(std::string_view controlName);

// `caption` followed by "(&K)" for key K, before a closing "…" or "..." that says a dialog follows
// ("設定の保存(&S)…"); `caption` itself where `key` is 0. The toolkits draw the letter after "&"
// underlined and take Alt with it as a click.
std::string CaptionWithAccessKey(const std::string& caption, char key);

}  // namespace kestrin::messages
