// A build without the render library: `render` writes SVG pictures from the drawing's scene.
#include <memory>

#include "cli/extra_commands.h"
#include "cli/render_command_line.h"
#include "cli/svg_render_command.h"

namespace kestrin::cli {

ExtraCommands AddExtraCommands(CLI::App& app) {
    auto options = std::make_shared<RenderCommandOptions>();
    CLI::App* render = AddRenderCommand(app, *options);

    ExtraCommands extra;
    extra.add(render, [options](std::ostream& out, std::ostream& err) { return RunSvgRender(*options, out, err); });
    return extra;
}

}  // namespace kestrin::cli
