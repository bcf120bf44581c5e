// Window core (no toolkit): the window program's grammar for a command line handed over as one
// string (Windows). Text without a double quote keeps the program's old rule: a blank separates
// two names only after the current name has shown a ".". Text that holds a double quote comes
// from Explorer ("送る", a drop on a shortcut, "Open with") or from a user who quoted on purpose:
// it is split as Windows splits a command line, so a quoted path with blanks and dots stays one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrin::desk {

// Splits the UTF-8 argument text into tokens. The result always holds at least one token; tokens
// may be empty and are never trimmed. Every character the grammar looks at is ASCII, so the text
// is split byte by byte without breaking a character.
std::vector<std::string> SplitArgumentText(std::string_view argumentText);

// Windows' own rule for the arguments after the program's name (CommandLineToArgvW's): blanks
// and tabs outside double quotes separate; a double quote switches quoting on or off; 2n
// backslashes before a quote become n backslashes, 2n+1 become n and a literal quote; within
// quotes a doubled quote is a literal quote.
std::vector<std::string> SplitAsWindowsDoes(std::string_view argumentText);

}  // namespace kestrin::desk
