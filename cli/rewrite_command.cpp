/*
 * Reads one drawing and writes it out again from the same context, with no step between that
 * changes it.
 */
#include "cli/rewrite_command.h"

#include "cli/read_failure_text.h"

namespace kestrin::cli {

int RunRewrite(const RewriteOptions& options, std::ostream& err) {
    jww::DrawingContext context;
    if (!ReadDrawingOrReport(context, options.input, err)) return 1;
    JwwData& drawing = context.currentDrawing;
    // The version comes from the header just read, so the output keeps the input's format version.
    const jww::WriteResult written = jww::WriteJwwFile(context, options.output, drawing, drawing.header.version);
    if (!written) {
        err << options.output << ": cannot be written (" << written.error().detail << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace kestrin::cli
