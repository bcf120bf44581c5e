#include "cli/info_command.h"

#include "cli/drawing_report.h"
#include "cli/read_failure_text.h"

namespace kestrin::cli {

int RunInfo(const InfoOptions& options, std::ostream& out, std::ostream& err) {
    int exitCode = 0;
    jww::DrawingContext context;
    for (const std::string& file : options.files) {
        if (!ReadDrawingOrReport(context, file, err)) {
            exitCode = 1;
            continue;
        }
        if (options.json) {
            // A file name or a text that is not valid UTF-8 is shown with replacement characters.
            out << DrawingReportJson(file, context.currentDrawing).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                << "\n";
        } else {
            out << DrawingReportText(file, context.currentDrawing);
        }
    }
    return exitCode;
}

}  // namespace kestrin::cli
