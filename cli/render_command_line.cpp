/*
 * Declares the `render` subcommand and binds its options to the caller's struct, which the parser
 * fills in later; nothing is drawn or checked here beyond what the parser can tell. The size, the
 * extension and the layer text stay plain strings for CheckRenderSettings.
 */
#include "cli/render_command_line.h"

namespace kestrin::cli {

CLI::App* AddRenderCommand(CLI::App& app, RenderCommandOptions& options) {
    CLI::App* render = app.add_subcommand(
        "render", "Draw a drawing into a PNG or SVG picture; with --layers, what deleting them removes is highlighted");
    render->add_option("file", options.input, "Drawing to draw")->required();
    render->add_option("-o,--output", options.output, "Picture to write: NAME.png or NAME.svg")->required();
    render->add_option("--size", options.size, "Picture size in pixels, WIDTHxHEIGHT (default 1600x1200)");
    CLI::Option* layers = render->add_option(
        "--layers", options.layers, "Layers to mark as for delete: G:L or G:* (hexadecimal), e.g. 0:2,1:*,f:a");
    // `needs` makes the parser refuse --exempt without --layers, since there would be no marked
    // layers to keep; --result below has the same condition.
    render->add_option("--exempt", options.exempt,
                       "Keep marked layers in these states, as for delete: hidden, display-only, editable, write, "
                       "protected, protected-fixed (or 0-5)")
        ->needs(layers);
    render->add_flag("--result", options.resultOnly,
                     "Draw the drawing as delete would write it: what the marked layers lose is left out")
        ->needs(layers);

    return render;
}

}  // namespace kestrin::cli
