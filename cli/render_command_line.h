// The `render` subcommand's options on the command line, the same in every build.
#pragma once

#include <CLI/CLI.hpp>

#include "cli/render_command.h"

namespace kestrin::cli {

// Adds `render` to `app`, its options parsed into `options`, which must outlive `app`.
CLI::App* AddRenderCommand(CLI::App& app, RenderCommandOptions& options);

}  // namespace kestrin::cli
