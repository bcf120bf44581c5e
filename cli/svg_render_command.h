// `kestrin-cli render` to SVG: the drawing's scene written by the writer every build shares. A
// build without any painter has this alone.
#pragma once

#include <ostream>

#include "cli/render_command.h"

namespace kestrin::cli {

// As RunRender; a .png picture is refused as a usage error (2), for this draws no pixels.
int RunSvgRender(const RenderCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kestrin::cli
