// The Windows command line as one string. Used by the Windows implementations of this folder and
// their tests only.
#pragma once

#include <string_view>

namespace kestrin::platform::windows {

// The text after the program's own name, as the C runtime hands it to a wWinMain program: the
// name runs to the first blank or control character outside double quotes (a quote switches
// quoting on and off), and the blanks and control characters after it are skipped. Nothing else
// is changed: quotes and blanks inside the arguments stay for the program's own grammar.
std::wstring_view ArgumentTextOf(std::wstring_view commandLine);

}  // namespace kestrin::platform::windows
