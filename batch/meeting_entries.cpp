/*
 * Finds entries of a run that clash over a file, by comparing identity keys rather than path
 * spellings. The overloads all lead to the one taking RunEntry, which indexes the drawings read,
 * then looks for shared outputs, then for outputs that are drawings of other entries.
 * DropRepeatedDrawings uses the same input keys to shorten the list and its keys together. Both
 * rely on the files having one element per entry, in the same order.
 */
#include "batch/meeting_entries.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace kestrin::batch {

std::vector<MeetingEntries> EntriesMeetingAtOneFile(const std::vector<std::string>& entries, const SaveSettings& save) {
    return EntriesMeetingAtOneFile(entries, save, IdentifyEntryFiles(entries, save));
}

std::vector<MeetingEntries> EntriesMeetingAtOneFile(const std::vector<std::string>& entries, const SaveSettings& save,
                                                    const EntryFiles& files) {
    return EntriesMeetingAtOneFile(NamedEntries(entries), save, files);
}

std::vector<MeetingEntries> EntriesMeetingAtOneFile(const std::vector<RunEntry>& entries, const SaveSettings& save,
                                                    const EntryFiles& files) {
    std::unordered_map<std::string, std::size_t> entryOfDrawing;  // the first entry of each drawing
    std::vector<bool> repeated(entries.size(), false);
    // A failed emplace leaves the earlier index in place, so the map keeps pointing to the first
    // entry of a drawing.
    for (std::size_t i = 0; i < entries.size(); ++i) repeated[i] = !entryOfDrawing.emplace(files.inputs[i], i).second;
    // The output file of an entry that takes part in the check; nullptr for one that does not.
    const auto output = [&](std::size_t i) -> const std::string* {
        if (repeated[i] || !files.outputs[i]) return nullptr;
        return &*files.outputs[i];
    };

    // One finding per pair of entries, the first found: two entries written to one file, then an
    // output that is another entry's drawing.
    std::map<std::pair<std::size_t, std::size_t>, MeetingEntries> found;
    // The smaller index goes first in the key, so a pair is found under one key from either side.
    // If entry 0 writes over entry 1's drawing and entry 1 over entry 0's, only the finding with
    // first 0 stays. As try_emplace keeps what is there, the sameOutput loop must run before the
    // other.
    const auto meet = [&](MeetingEntries::Kind kind, std::size_t first, std::size_t second) {
        const auto pair = std::minmax(first, second);
        found.try_emplace({pair.first, pair.second},
                          MeetingEntries{kind, first, second, OutputPath(entries[first], save)});
    };
    std::unordered_map<std::string, std::size_t> firstWriterOf;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!output(i)) continue;
        const auto [writer, first] = firstWriterOf.emplace(*output(i), i);
        if (!first) meet(MeetingEntries::Kind::sameOutput, writer->second, i);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!output(i)) continue;
        const auto drawing = entryOfDrawing.find(*output(i));
        // An entry written over its own drawing is no meeting of two entries, hence the index
        // test.
        if (drawing != entryOfDrawing.end() && drawing->second != i) {
            meet(MeetingEntries::Kind::outputIsInput, i, drawing->second);
        }
    }
    std::vector<MeetingEntries> meetings;
    meetings.reserve(found.size());
    for (auto& [pair, meeting] : found) meetings.push_back(std::move(meeting));
    return meetings;
}

// Closes the gaps in place: kept is the next free slot and never passes i, so no unread element is
// overwritten.
std::vector<std::string> DropRepeatedDrawings(std::vector<std::string>& entries, EntryFiles& files) {
    std::unordered_set<std::string> listed;
    std::vector<std::string> dropped;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!listed.insert(files.inputs[i]).second) {
            dropped.push_back(std::move(entries[i]));
            continue;
        }
        // Until something is dropped both indexes are equal, and moving an element onto itself
        // could lose its text.
        if (kept != i) {
            entries[kept] = std::move(entries[i]);
            files.inputs[kept] = std::move(files.inputs[i]);
            files.outputs[kept] = std::move(files.outputs[i]);
        }
        ++kept;
    }
    entries.resize(kept);
    files.inputs.resize(kept);
    files.outputs.resize(kept);
    return dropped;
}

}  // namespace kestrin::batch
