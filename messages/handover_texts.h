// What a second copy of the window program says when the copy that runs did not take its
// drawings (it runs as administrator, is closing, or did not answer in time): which ones, so
// that none is lost without a word.
#pragma once

#include <string>
#include <vector>

namespace kestrin::messages {

// Names the drawings, the first kHandoverNamesShown of them and how many more.
std::string HandoverFailedMessage(const std::vector<std::string>& names);

inline constexpr std::size_t kHandoverNamesShown = 20;

}  // namespace kestrin::messages
