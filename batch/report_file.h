// A run's report written to the file the user named: CSV or JSON by the file's extension, put in
// place only once written whole, so that a report that cannot be written leaves an earlier one
// under that name as it was. The command line's --report and both windows write through here.
#pragma once

#include <string>

#include "batch/run_report.h"
#include "platform/result.h"

namespace kestrin::batch {

enum class ReportFileFailure {
    unknownFormat,  // the name ends in neither .csv nor .json
    notWritten,     // the system refused the file; `detail` says why
};

struct ReportFileError {
    ReportFileFailure what = ReportFileFailure::notWritten;
    std::string detail;
};

// `path` is UTF-8.
Result<void, ReportFileError> WriteReportFile(const std::string& path, const RunReport& report);

}  // namespace kestrin::batch
