#include "cli/rewrite_command.h"

#include "cli/read_failure_text.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"

namespace kestrin::cli {

int RunRewrite(const RewriteOptions& options, std::ostream& err) {
    jww::DrawingContext context;
    JwwData& drawing = context.currentDrawing;
    ResetDrawing(drawing);
    const jww::ReadResult read = jww::ReadJwwFile(context, options.input, drawing);
    if (read.code != jww::kReadOk) {
        err << ReadFailureText(options.input, read) << "\n";
        return 1;
    }
    const jww::WriteResult written = jww::WriteJwwFile(context, options.output, drawing, drawing.header.version);
    if (!written.ok) {
        err << options.output << ": cannot be written (" << written.error << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace kestrin::cli
