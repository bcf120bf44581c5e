// The layer and exemption lists of `kestrin-cli delete`, turned into the values of the boxes
// the window has, so that both run through the same check.
#pragma once

#include <string>
#include <string_view>

#include "model/layer_selection.h"

namespace kestrin::cli {

// "G:L" marks layer L of group G, "G:*" the whole group (hexadecimal digits, either case),
// separated by commas, e.g. "0:2,1:*,f:a". Returns an error text, empty on success.
std::string ParseLayerSpec(std::string_view spec, SelectionBoxes& boxes);

// Option names hidden, display-only, editable, write, protected, protected-fixed, or their
// numbers 0-5, separated by commas. Returns an error text, empty on success.
std::string ParseExemptions(std::string_view list, SelectionBoxes& boxes);

}  // namespace kestrin::cli
