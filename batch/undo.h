// Putting back what a run replaced, from its JSON report: every kept file whose output still
// holds exactly what the run wrote (its SHA-256 in the report) is restored; an output changed
// since is left alone and listed, so undoing never loses later work.
#pragma once

#include <string>
#include <vector>

#include "batch/run_report.h"

namespace kestrin::batch {

struct UndoOutcome {
    enum class Kind {
        restored,         // the output holds the kept file's bytes again
        alreadyRestored,  // it held them before undo began
        changedSince,     // it holds neither what the run wrote nor the kept file: left alone
        outputMissing,    // the output is gone: left alone
        backupMissing,    // the kept file is gone or cannot be read: nothing to put back
        notABackup,       // the report names a kept file outside the output's backup folder
        notRestored,      // putting the kept file back failed
    };
    Kind kind = Kind::restored;
    std::string output;  // as the report names it, relative paths read against its folder
    std::string backup;
    std::string detail;  // the system's words where a file could not be read or written
};

// Undoes the runs of `reports` (several reports read from one file are undone from the last
// to the first, so that runs made one after another over the same files are undone in turn).
// Drawings with no kept file (new outputs) are not touched.
std::vector<UndoOutcome> UndoRuns(const std::vector<RunReport>& reports);

}  // namespace kestrin::batch
