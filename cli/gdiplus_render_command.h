// `kestrin-cli render` in the Windows build: PNG pictures painted by GDI+, SVG pictures by the
// writer every build shares.
#pragma once

#include <ostream>

#include "cli/render_command.h"

namespace kestrin::cli {

// As RunRender.
int RunGdiplusRender(const RenderCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kestrin::cli
