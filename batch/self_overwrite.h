// Saving under a new name means keeping the original. An empty prefix or suffix, with the output
// folder at a drawing's own folder, would make the new name the drawing's own file and replace it:
// such a run is refused before any file is touched.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "batch/entry_files.h"
#include "batch/output_path.h"

namespace kestrin::batch {

// The index of the first entry whose output would be that entry's own input file (the same
// file however the two paths are spelled); nullopt when there is none, and always in same-name
// mode, where replacing the input is what the user asked for. The user is told
// messages::WrittenOverItselfMessage.
std::optional<std::size_t> FirstEntryWrittenOverItself(const std::vector<std::string>& entries,
                                                       const SaveSettings& save);
// The same from the entries' files as IdentifyEntryFiles gave them for these settings.
std::optional<std::size_t> FirstEntryWrittenOverItself(const SaveSettings& save, const EntryFiles& files);

}  // namespace kestrin::batch
