/*
 * Checks the render settings, passes SVG output on to the shared writer, and otherwise reads the
 * drawing, builds its scene and saves it as a PNG encoded through GDI+.
 */
#include "cli/gdiplus_render_command.h"

#include "cli/read_failure_text.h"
#include "cli/render_settings.h"
#include "cli/svg_render_command.h"
#include "jww/jww_file.h"
#include "platform/file_access.h"
#include "render_gdiplus/gdiplus_png.h"
#include "scene/build_scene.h"

namespace kestrin::cli {

int RunGdiplusRender(const RenderCommandOptions& options, std::ostream& out, std::ostream& err) {
    RenderSettings settings;
    if (const int refused = CheckRenderSettings(options, settings, err); refused != 0) return refused;
    if (settings.svg) return RunSvgRender(options, out, err);

    jww::DrawingContext context;
    if (!ReadDrawingOrReport(context, options.input, err)) return 1;
    scene::SceneOptions look;
    // `look` points into `settings`, which must therefore outlive BuildScene.
    if (settings.selection) look.selection = &*settings.selection;
    look.showResultOnly = options.resultOnly;
    const scene::Scene drawn = scene::BuildScene(context.currentDrawing, look);

    const render_gdiplus::GdiplusSession gdiplus;
    // The session has to be alive while encoding. If it did not start, `png` stays empty and ends
    // in the same message as a failed encode or write.
    const std::optional<std::string> png =
        gdiplus.ok() ? render_gdiplus::EncodeScenePng(drawn, settings.width, settings.height) : std::nullopt;
    const bool written = png && platform::ReplaceFileSafely(platform::PathFromUtf8(options.output), *png);
    if (!written) {
        err << options.output << ": cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace kestrin::cli
