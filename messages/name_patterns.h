// What users are told about layers chosen by name: the warning of a run in which a pattern
// selected no layer in any drawing (a misspelt name must not pass for a clean run), in the
// window's words and in the command line's.
#pragma once

#include <string>
#include <vector>

#include "model/name_selection.h"

namespace kestrin::messages {

// "レイヤ名" or "グループ名" and the pattern as written, e.g. "レイヤ名 TITLE?".
std::string PatternLabel(const NameSelection& names, PatternRef pattern);

// The window's warning after a run, one line per pattern that landed nowhere; empty when every
// pattern landed somewhere.
std::string UnmatchedPatternsWarning(const NameSelection& names, const std::vector<PatternRef>& unmatched);

// The command line's line for one such pattern, without the program's name in front.
std::string UnmatchedPatternLine(const NameSelection& names, PatternRef pattern);

}  // namespace kestrin::messages
