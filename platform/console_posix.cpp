#include "platform/console.h"

#include <unistd.h>

#include <iostream>

namespace kestrin::platform {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

bool ConsoleIsTheProgramsOwn() { return false; }

// Terminals, files and pipes take UTF-8 as it is.
struct StandardText::Streams {};

StandardText::StandardText() = default;
StandardText::~StandardText() = default;
std::ostream& StandardText::output() { return std::cout; }
std::ostream& StandardText::error() { return std::cerr; }
void StandardText::keepUtf8() {}

// Standard input gives its bytes as they are.
void ReadStandardInputAsBytes() {}

}  // namespace kestrin::platform
