// Entries of a run that would meet at one file: two entries written to the same file, or an
// entry written over another entry's drawing. Run as they stand, one would replace what the
// other wrote or was about to read, and a drawing would be lost while the run reports success;
// such a run is refused before any file is touched. The same drawing listed twice is one entry.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/entry_files.h"
#include "batch/output_path.h"

namespace kestrin::batch {

struct MeetingEntries {
    enum class Kind {
        sameOutput,     // `first` and `second` would both be written to `output`
        outputIsInput,  // `first` would be written to `output`, which is `second`'s drawing
    };
    Kind kind = Kind::sameOutput;
    std::size_t first = 0;   // index of the entry written to `output`
    std::size_t second = 0;  // index of the other entry
    std::string output;      // the output path of `first`
    bool operator==(const MeetingEntries&) const = default;
};

// Every pair of entries that would meet at one file (the same file however the paths are spelled:
// relative parts, links, and on Windows letter case and short names), once per pair, ordered by
// the pair's earlier entry, then its later one. Entries that name a drawing listed earlier take
// no part: they are the same entry. An entry whose output name is no plain file name is not
// written and takes no part either. Empty when the run may go ahead.
std::vector<MeetingEntries> EntriesMeetingAtOneFile(const std::vector<std::string>& entries, const SaveSettings& save);
// The same from the entries' files as IdentifyEntryFiles gave them for these settings.
std::vector<MeetingEntries> EntriesMeetingAtOneFile(const std::vector<std::string>& entries, const SaveSettings& save,
                                                    const EntryFiles& files);
// The same for drawings that may have been found in folders, each written into its tree.
std::vector<MeetingEntries> EntriesMeetingAtOneFile(const std::vector<RunEntry>& entries, const SaveSettings& save,
                                                    const EntryFiles& files);

// Drops every entry that names a drawing listed before it (however spelled), from `entries` and
// `files` (IdentifyEntryFiles of the entries) alike, the others keeping their order; gives the
// dropped entries in list order.
std::vector<std::string> DropRepeatedDrawings(std::vector<std::string>& entries, EntryFiles& files);

}  // namespace kestrin::batch
