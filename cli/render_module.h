// The render module: on Linux, `render` draws with Qt from a library of its own
// (kestrin-cli-render.so), which kestrin-cli loads only when a picture is asked for, so that no
// other command pays for starting Qt's libraries. What the module exports and the program calls.
#pragma once

#include <ostream>

#include "cli/render_command.h"

namespace kestrin::cli {

// The name of the module's entry and its type: RunRender.
inline constexpr const char* kRenderModuleEntry = "kestrin_cli_render";
using RenderModuleEntry = int (*)(const RenderCommandOptions* options, std::ostream* out, std::ostream* err);

}  // namespace kestrin::cli
