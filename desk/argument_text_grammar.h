// Window core (no toolkit): the window program's grammar for a command line handed over as one
// string (Windows): a blank separates two names only after the current name has shown a ".", and
// double quotes never group anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrin::desk {

// Splits the UTF-8 argument text into tokens. The result always holds at least one token; tokens
// may be empty and are never trimmed. Every character the grammar looks at is ASCII, so the text
// is split byte by byte without breaking a character.
std::vector<std::string> SplitArgumentText(std::string_view argumentText);

}  // namespace kestrin::desk
