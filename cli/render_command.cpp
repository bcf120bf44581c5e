#include "cli/render_command.h"

#include <QGuiApplication>
#include <QString>
#include <memory>

#include "cli/read_failure_text.h"
#include "cli/render_settings.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"
#include "render/drawing_render.h"

namespace kestrin::cli {
namespace {

// A command line prints only its own messages: Qt's notes about its surroundings ("QStandardPaths:
// XDG_RUNTIME_DIR not set", fonts it did not find) are no news to the user of a script. A fatal
// error still ends the program as Qt ends it.
void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// Fonts need a QGuiApplication. Without a display, and unless told otherwise, it draws on the
// offscreen platform. It lives as long as the process.
void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    qInstallMessageHandler(DropQtMessage);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kestrin-cli";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int RunRender(const RenderCommandOptions& options, std::ostream&, std::ostream& err) {
    RenderSettings settings;
    if (const int refused = CheckRenderSettings(options, settings, err); refused != 0) return refused;
    const QSize size(settings.width, settings.height);

    jww::DrawingContext context;
    if (!ReadDrawingOrReport(context, options.input, err)) return 1;
    const JwwData& drawing = context.currentDrawing;

    EnsureGuiApplication();
    render::RenderOptions look;
    if (settings.selection) look.selection = &*settings.selection;
    look.showResultOnly = options.resultOnly;
    const QString output = QString::fromStdString(options.output);
    const Result<void, platform::FileError> written = settings.svg ? render::RenderToSvg(drawing, output, size, look)
                                                                   : render::RenderToPng(drawing, output, size, look);
    if (!written) {
        err << options.output << ": cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace kestrin::cli
