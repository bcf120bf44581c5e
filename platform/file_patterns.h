// File operands that hold wildcards. A POSIX shell expands "*.jww" before the program starts;
// cmd and PowerShell hand it over as typed, so on Windows the program expands it itself.
#pragma once

#include <string>
#include <vector>

namespace kestrin::platform {

// Each operand whose file name (what follows its last path separator) holds "*" or "?" becomes the
// files of its folder that match it, letter case ignored, sorted by name, each as the folder part
// of the operand followed by the file's name; folders are not taken. An operand that matches
// nothing, or holds no wildcard, stays as typed. Elsewhere than on Windows the operands are
// returned unchanged: the shell has already expanded them.
std::vector<std::string> ExpandFilePatterns(const std::vector<std::string>& operands);

}  // namespace kestrin::platform
