/*
 * Turns one drawing file into an SVG picture on disk. The settings are checked first, then the
 * drawing is read, and the output is written last, from SVG text already complete in memory. A
 * refused setting or a failed read therefore returns before the output is replaced.
 */
#include "cli/svg_render_command.h"

#include "cli/read_failure_text.h"
#include "cli/render_settings.h"
#include "jww/jww_file.h"
#include "platform/file_access.h"
#include "scene/build_scene.h"
#include "render_svg/svg_picture.h"

namespace kestrin::cli {

int RunSvgRender(const RenderCommandOptions& options, std::ostream&, std::ostream& err) {
    RenderSettings settings;
    if (const int refused = CheckRenderSettings(options, settings, err); refused != 0) return refused;
    if (!settings.svg) {
        err << "kestrin-cli: this kestrin-cli writes .svg pictures only: " << options.output << "\n";
        return 2;
    }
    jww::DrawingContext context;
    if (!ReadDrawingOrReport(context, options.input, err)) return 1;
    const JwwData& drawing = context.currentDrawing;

    scene::SceneOptions look;
    // The scene options point at the selection inside `settings` instead of owning one, so
    // `settings` has to outlive the BuildScene call. Without a selection the pointer keeps its
    // default.
    if (settings.selection) look.selection = &*settings.selection;
    look.showResultOnly = options.resultOnly;
    render_svg::SvgPictureOptions picture;
    picture.width = settings.width;
    picture.height = settings.height;
    picture.title = drawing.path;
    const std::string svg = render_svg::SceneToSvg(scene::BuildScene(drawing, look), picture);
    const Result<void, platform::FileError> written =
        platform::ReplaceFileSafely(platform::PathFromUtf8(options.output), svg);
    if (!written) {
        err << options.output << ": cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace kestrin::cli
