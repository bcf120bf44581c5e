/*
 * Checks the options of `render` and turns their text into values: first the size, then the
 * picture's kind, then the layer selection. The first fault is reported and ends the check, and
 * `settings` may be partly filled by then, so it is to be used only after a return of 0.
 */
#include "cli/render_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "cli/layer_spec.h"
#include "messages/run_refusals.h"

namespace kestrin::cli {
namespace {

constexpr int kUsageError = 2;

// "WIDTHxHEIGHT", each side 1 to kLargestPictureSide pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // The first x splits the text, so "1600x1200" gives 1600 and 1200. In "16x12x3" the second
    // number stops at the next x, short of the end, and the size is refused.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    const char* end = text.data() + text.size();
    const auto w = std::from_chars(text.data(), text.data() + x, width);
    const auto h = std::from_chars(text.data() + x + 1, end, height);
    // from_chars stops quietly at the first character that is no digit, so both end pointers are
    // compared too: "16 x12" or "16x12px" would pass otherwise. A number too large for int sets
    // ec.
    if (w.ec != std::errc() || w.ptr != text.data() + x || h.ec != std::errc() || h.ptr != end) return false;
    return width >= 1 && height >= 1 && width <= kLargestPictureSide && height <= kLargestPictureSide;
}

std::string LowerCaseExtension(const std::string& path) {
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("/\\");
    // A dot before the last slash belongs to a folder: "out.d/picture" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

int CheckRenderSettings(const RenderCommandOptions& options, RenderSettings& settings, std::ostream& err) {
    if (!ParseSize(options.size, settings.width, settings.height)) {
        err << "kestrin-cli: --size must be WIDTHxHEIGHT with sides from 1 to " << kLargestPictureSide
            << " pixels, not \"" << options.size << "\"\n";
        return kUsageError;
    }
    const std::string extension = LowerCaseExtension(options.output);
    if (extension != ".png" && extension != ".svg") {
        err << "kestrin-cli: the picture must be a .png or .svg file: " << options.output << "\n";
        return kUsageError;
    }
    settings.svg = extension == ".svg";
    // Without layers, `selection` stays empty and nothing is marked; `exempt` is then not looked
    // at.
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
        settings.selection = validated.value();
    }
    return 0;
}

}  // namespace kestrin::cli
