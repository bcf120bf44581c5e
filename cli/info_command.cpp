#include "cli/info_command.h"

#include "cli/drawing_report.h"
#include "cli/read_failure_text.h"
#include "jww/jww_file.h"
#include "model/store_operations.h"

namespace kestrin::cli {

int RunInfo(const InfoOptions& options, std::ostream& out, std::ostream& err) {
    int exitCode = 0;
    jww::DrawingContext context;
    for (const std::string& file : options.files) {
        ResetDrawing(context.currentDrawing);
        const jww::ReadResult result = jww::ReadJwwFile(context, file, context.currentDrawing);
        if (result.code != jww::kReadOk) {
            err << ReadFailureText(file, result) << "\n";
            exitCode = 1;
            continue;
        }
        if (options.json) {
            out << DrawingReportJson(file, context.currentDrawing).dump() << "\n";
        } else {
            out << DrawingReportText(file, context.currentDrawing);
        }
    }
    return exitCode;
}

}  // namespace kestrin::cli
