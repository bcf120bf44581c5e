// Which entries of a run must run one after the other: those whose paths meet (the same input
// listed twice, an output that is another entry's input or output). Entries of one chain run in
// list order; different chains may run at the same time and still give the sequential result.
// The front-ends refuse a run in which two entries meet at one file before it starts
// (meeting_entries.h); what is left to chain there is the same drawing listed twice.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kestrin::batch {

struct EntryPaths {
    std::string input;
    std::string output;  // empty when nothing is written (a dry run)
};

// The chains, each a list of entry indices in ascending order; chains ordered by first entry.
std::vector<std::vector<std::size_t>> ChainsOfMeetingPaths(const std::vector<EntryPaths>& entries);

}  // namespace kestrin::batch
