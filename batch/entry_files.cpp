/*
 * Gives each entry two identity keys, one for the file it reads and one for the file it would
 * write. All keys of a call come from one SameFileKeys, so inputs and outputs can be compared
 * across the whole list.
 */
#include "batch/entry_files.h"

#include "platform/file_access.h"
#include "platform/file_identity.h"

namespace kestrin::batch {

EntryFiles IdentifyEntryFiles(const std::vector<std::string>& entries, const SaveSettings& save) {
    return IdentifyEntryFiles(NamedEntries(entries), save);
}

EntryFiles IdentifyEntryFiles(const std::vector<RunEntry>& entries, const SaveSettings& save) {
    platform::SameFileKeys keys;
    EntryFiles files;
    files.inputs.reserve(entries.size());
    files.outputs.reserve(entries.size());
    for (const RunEntry& entry : entries) {
        files.inputs.push_back(keys.of(platform::PathFromUtf8(entry.input)));
        if (IsPlainFileName(OutputFileName(EntryFileName(entry.input), save))) {
            files.outputs.push_back(keys.of(platform::PathFromUtf8(OutputPath(entry, save))));
        } else {
            // The empty optional holds the entry's place, keeping outputs in step with inputs by
            // index.
            files.outputs.emplace_back();
        }
    }
    return files;
}

}  // namespace kestrin::batch
