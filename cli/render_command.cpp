#include "cli/render_command.h"

#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <optional>

#include "cli/layer_spec.h"
#include "cli/read_failure_text.h"
#include "jww/jww_file.h"
#include "messages/run_refusals.h"
#include "model/store_operations.h"
#include "render/drawing_render.h"

namespace kestrin::cli {
namespace {

constexpr int kUsageError = 2;
constexpr int kLargestSide = 16384;

// "WIDTHxHEIGHT", each side 1 to kLargestSide pixels.
bool ParseSize(const std::string& text, QSize& size) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int width = 0, height = 0;
    const char* end = text.data() + text.size();
    const auto w = std::from_chars(text.data(), text.data() + x, width);
    const auto h = std::from_chars(text.data() + x + 1, end, height);
    if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() || h.ptr != end) return false;
    if (width < 1 || height < 1 || width > kLargestSide || height > kLargestSide) return false;
    size = QSize(width, height);
    return true;
}

std::string LowerCaseExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Fonts need a QGuiApplication. Without a display, and unless told otherwise, it draws on the
// offscreen platform. It lives as long as the process.
void EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kestrin-cli";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int RunRender(const RenderCommandOptions& options, std::ostream&, std::ostream& err) {
    QSize size;
    if (!ParseSize(options.size, size)) {
        err << "kestrin-cli: --size must be WIDTHxHEIGHT with sides from 1 to " << kLargestSide << " pixels, not \""
            << options.size << "\"\n";
        return kUsageError;
    }
    const std::string extension = LowerCaseExtension(options.output);
    if (extension != ".png" && extension != ".svg") {
        err << "kestrin-cli: the picture must be a .png or .svg file: " << options.output << "\n";
        return kUsageError;
    }
    std::optional<LayerSelection> selection;
    if (!options.layers.empty()) {
        const Result<SelectionBoxes, std::string> boxes = ParseLayerSelection(options.layers, options.exempt);
        if (!boxes) {
            err << "kestrin-cli: " << boxes.error() << "\n";
            return kUsageError;
        }
        const Result<LayerSelection, RunRefusal> validated = ValidateRun(boxes.value(), 1);
        if (!validated) {
            err << "kestrin-cli: " << messages::RunRefusalMessage(validated.error()) << "\n";
            return kUsageError;
        }
        selection = validated.value();
    }

    jww::DrawingContext context;
    if (!ReadDrawingOrReport(context, options.input, err)) return 1;
    const JwwData& drawing = context.currentDrawing;

    EnsureGuiApplication();
    render::RenderOptions look;
    if (selection) look.selection = &*selection;
    look.showResultOnly = options.resultOnly;
    const QString output = QString::fromStdString(options.output);
    const Result<void, platform::FileError> written = extension == ".svg"
                                                          ? render::RenderToSvg(drawing, output, size, look)
                                                          : render::RenderToPng(drawing, output, size, look);
    if (!written) {
        err << options.output << ": cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace kestrin::cli
