// `kestrin-cli undo REPORT.json`: puts back the files a run with --backup replaced.
#pragma once

#include <ostream>
#include <string>

namespace kestrin::cli {

// Returns 0 when every kept file was put back (or already was), 1 when a file was left alone or
// could not be put back, 2 when the report cannot be read.
int RunUndo(const std::string& reportFile, std::ostream& out, std::ostream& err);

}  // namespace kestrin::cli
