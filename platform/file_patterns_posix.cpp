/*
 * Hands back a copy of the operands, wildcards and all.
 */
#include "platform/file_patterns.h"

namespace kestrin::platform {

std::vector<std::string> ExpandFilePatterns(const std::vector<std::string>& operands) { return operands; }

}  // namespace kestrin::platform
