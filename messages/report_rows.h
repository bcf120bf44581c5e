// The rows of a run's report with the texts the user is told for each failure, for the command
// line and both windows.
#pragma once

#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "batch/drawing_search.h"
#include "batch/meeting_entries.h"
#include "batch/run_report.h"

namespace kestrin::messages {

// One row per entry of the run, in list order, then one per folder a walk could not read.
std::vector<batch::ReportRow> ReportRowsOf(const batch::BatchResult& result,
                                           const std::vector<batch::UnreadableFolder>& unreadableFolders = {});

// A run refused before anything was written: every entry refused, `message` given to the
// entries `involved` (0-based), which the refusal names.
std::vector<batch::ReportRow> ReportRowsOfRefusedRun(const std::vector<batch::RunEntry>& entries,
                                                     const batch::SaveSettings& save,
                                                     const std::vector<std::size_t>& involved,
                                                     const std::string& message);

// A run refused because entries would meet at one file: every entry refused, the two entries of
// each meeting given its message (the first meeting an entry is in).
std::vector<batch::ReportRow> ReportRowsOfMeetings(const std::vector<batch::RunEntry>& entries,
                                                   const batch::SaveSettings& save,
                                                   const std::vector<batch::MeetingEntries>& meetings);

}  // namespace kestrin::messages
