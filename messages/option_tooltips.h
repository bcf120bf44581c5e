// The tooltips of the six option boxes "非表示レイヤは除外" … "表示状態固定プロテクトレイヤは除外"
// (UTF-8): which of the marked layers each one keeps, and how many may be checked for a run.
// Both windows show these.
#pragma once

#include <string>

namespace kestrin::messages {

// `option` in the order of ExcludeOption (0 hidden … 5 protected with a fixed display state).
std::string ExcludeOptionToolTip(int option);

}  // namespace kestrin::messages
