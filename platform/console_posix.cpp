#include "platform/console.h"

#include <unistd.h>

namespace kestrin::platform {

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

// Terminals take UTF-8 as it is.
void ShowUtf8OnConsole() {}

// Standard input gives its bytes as they are.
void ReadStandardInputAsBytes() {}

}  // namespace kestrin::platform
