/*
 * Chooses the format from the path, builds the whole text in memory and hands it to the safe
 * replace; either failure comes back as a ReportFileError.
 */
#include "batch/report_file.h"

#include "platform/file_access.h"

namespace kestrin::batch {

Result<void, ReportFileError> WriteReportFile(const std::string& path, const RunReport& report) {
    const std::optional<ReportFormat> format = ReportFormatOf(path);
    // Refused before any text is built or file touched.
    if (!format) return Failure(ReportFileError{ReportFileFailure::unknownFormat, {}});
    const std::string text = *format == ReportFormat::csv ? CsvReportText(report) : JsonReportText(report);
    const Result<void, platform::FileError> written = platform::ReplaceFileSafely(platform::PathFromUtf8(path), text);
    if (!written) return Failure(ReportFileError{ReportFileFailure::notWritten, written.error().detail});
    return {};
}

}  // namespace kestrin::batch
