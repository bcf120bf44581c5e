// `kestrin-cli render`: draws a drawing into a PNG or SVG picture without a window, with what a
// layer selection would delete in a highlight colour.
#pragma once

#include <ostream>
#include <string>

namespace kestrin::cli {

struct RenderCommandOptions {
    std::string input;              // the drawing
    std::string output;             // NAME.png or NAME.svg
    std::string size = "1600x1200";  // WIDTHxHEIGHT in pixels
    std::string layers;             // as for delete; empty for no marking
    std::string exempt;             // as for delete
    bool resultOnly = false;        // leave out what the layers' deletion removes
};

// Returns 0 when the picture was written, 1 when the drawing could not be read or the picture
// not written, 2 for a usage error or settings that were refused.
int RunRender(const RenderCommandOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kestrin::cli
