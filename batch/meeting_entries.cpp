#include "batch/meeting_entries.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/file_access.h"
#include "platform/file_identity.h"

namespace kestrin::batch {

std::vector<MeetingEntries> EntriesMeetingAtOneFile(const std::vector<std::string>& entries, const SaveSettings& save) {
    platform::SameFileKeys keys;
    std::unordered_map<std::string, std::size_t> entryOfDrawing;  // the first entry of each drawing
    std::vector<std::string> inputKeys(entries.size());
    std::vector<std::optional<std::string>> outputKeys(entries.size());
    std::vector<bool> repeated(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        inputKeys[i] = keys.of(platform::PathFromUtf8(entries[i]));
        repeated[i] = !entryOfDrawing.emplace(inputKeys[i], i).second;
        if (repeated[i] || !IsPlainFileName(OutputFileName(EntryFileName(entries[i]), save))) continue;
        outputKeys[i] = keys.of(platform::PathFromUtf8(OutputPath(entries[i], save)));
    }

    // One finding per pair of entries, the first found: two entries written to one file, then an
    // output that is another entry's drawing.
    std::map<std::pair<std::size_t, std::size_t>, MeetingEntries> found;
    const auto meet = [&](MeetingEntries::Kind kind, std::size_t first, std::size_t second) {
        const auto pair = std::minmax(first, second);
        found.try_emplace({pair.first, pair.second},
                          MeetingEntries{kind, first, second, OutputPath(entries[first], save)});
    };
    std::unordered_map<std::string, std::size_t> firstWriterOf;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!outputKeys[i]) continue;
        const auto [writer, first] = firstWriterOf.emplace(*outputKeys[i], i);
        if (!first) meet(MeetingEntries::Kind::sameOutput, writer->second, i);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!outputKeys[i]) continue;
        const auto drawing = entryOfDrawing.find(*outputKeys[i]);
        if (drawing != entryOfDrawing.end() && drawing->second != i) {
            meet(MeetingEntries::Kind::outputIsInput, i, drawing->second);
        }
    }
    std::vector<MeetingEntries> meetings;
    meetings.reserve(found.size());
    for (auto& [pair, meeting] : found) meetings.push_back(std::move(meeting));
    return meetings;
}

std::vector<std::string> DistinctDrawings(const std::vector<std::string>& entries, std::vector<std::string>* dropped) {
    platform::SameFileKeys keys;
    std::unordered_map<std::string, std::size_t> listed;
    std::vector<std::string> distinct;
    distinct.reserve(entries.size());
    for (const std::string& entry : entries) {
        if (listed.emplace(keys.of(platform::PathFromUtf8(entry)), distinct.size()).second) {
            distinct.push_back(entry);
        } else if (dropped) {
            dropped->push_back(entry);
        }
    }
    return distinct;
}

}  // namespace kestrin::batch
