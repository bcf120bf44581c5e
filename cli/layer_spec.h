// The layer and exemption lists of `kestrin-cli delete` and `render`, turned into the values of
// the boxes the window has, so that both run through the same check.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/layer_selection.h"
#include "model/name_pattern.h"
#include "platform/result.h"

namespace kestrin::cli {

// `layers`: "G:L" marks layer L of group G, "G:*" the whole group (hexadecimal digits, either
// case), separated by commas, e.g. "0:2,1:*,f:a"; empty for none (the layers may be chosen by name). `exempt`: option names hidden, display-only,
// editable, write, protected, protected-fixed, or their numbers 0-5, separated by commas; empty
// for none. The boxes, or the text that says what is wrong.
Result<SelectionBoxes, std::string> ParseLayerSelection(std::string_view layers, std::string_view exempt);

// A list of name patterns, e.g. "寸法,ﾊｯﾁ,*注記*": items separated by commas, "\," a comma inside
// a name and "\\" a backslash (any other backslash stands for itself). The patterns, or the text
// that says what is wrong: an empty item, or one of white space only, which no name can match.
Result<std::vector<NamePattern>, std::string> ParseNamePatterns(std::string_view list);

}  // namespace kestrin::cli
