// A build without optional commands.
#include "cli/extra_commands.h"

namespace kestrin::cli {

ExtraCommands AddExtraCommands(CLI::App&) { return {}; }

}  // namespace kestrin::cli
