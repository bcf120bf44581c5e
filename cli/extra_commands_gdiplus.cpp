// The Windows build: `render` writes PNG pictures painted by GDI+ and SVG pictures.
#include <memory>

#include "cli/extra_commands.h"
#include "cli/gdiplus_render_command.h"
#include "cli/render_command_line.h"

namespace kestrin::cli {

ExtraCommands AddExtraCommands(CLI::App& app) {
    auto options = std::make_shared<RenderCommandOptions>();
    CLI::App* render = AddRenderCommand(app, *options);

    ExtraCommands extra;
    extra.add(render, [options](std::ostream& out, std::ostream& err) { return RunGdiplusRender(*options, out, err); });
    return extra;
}

}  // namespace kestrin::cli
