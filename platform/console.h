// The terminal the program runs in.
#pragma once

namespace kestrin::platform {

// True when standard error is a terminal that acts on the escape sequences a progress line uses
// (on Windows, a console that was switched to processing them).
bool StandardErrorIsTerminal();

// Makes a console show the UTF-8 text the program writes to it, until the program ends. Output
// to files and pipes stays UTF-8 as it is everywhere.
void ShowUtf8OnConsole();

// Makes standard input hand over its bytes unchanged (on Windows it would turn CR LF into LF
// and end at the first Ctrl+Z), so that a list of names read from it keeps every byte.
void ReadStandardInputAsBytes();

}  // namespace kestrin::platform
