// `kestrin-cli render` where no painter is built in (the Windows build): the drawing's scene
// written as an SVG picture by the writer every build shares.
#pragma once

#include <ostream>

#include "cli/render_command.h"

namespace kestrin::cli {

// As RunRender; a .png picture is refused as a usage error (2), for this build draws no pixels.
int RunSvgRender(const RenderCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kestrin::cli
