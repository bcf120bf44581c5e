// Which file each entry of a run reads and which it would write, each path asked about once: the
// checks made before a run (an output that is its own entry's drawing, entries that meet at one
// file) compare these, and on a slow file system every question takes its time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/output_path.h"

namespace kestrin::batch {

struct EntryFiles {
    // Per entry, as platform::SameFileKey gives it: equal for two paths of one file.
    std::vector<std::string> inputs;
    // The same of each entry's output path; nullopt for an output name that is no plain file name,
    // which is never written.
    std::vector<std::optional<std::string>> outputs;
};

EntryFiles IdentifyEntryFiles(const std::vector<std::string>& entries, const SaveSettings& save);
// The same for drawings that may have been found in folders, each written into its tree.
EntryFiles IdentifyEntryFiles(const std::vector<RunEntry>& entries, const SaveSettings& save);

}  // namespace kestrin::batch
