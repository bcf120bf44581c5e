#include "batch/self_overwrite.h"

#include "platform/file_access.h"
#include "platform/file_identity.h"

namespace kestrin::batch {

std::optional<std::size_t> FirstEntryWrittenOverItself(const std::vector<std::string>& entries,
                                                       const SaveSettings& save) {
    std::vector<RunEntry> named;
    named.reserve(entries.size());
    for (const std::string& entry : entries) named.push_back({entry, {}, {}});
    return FirstEntryWrittenOverItself(named, save);
}

std::optional<std::size_t> FirstEntryWrittenOverItself(const std::vector<RunEntry>& entries,
                                                       const SaveSettings& save) {
    if (!save.newName) return std::nullopt;
    platform::SameFileKeys keys;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string& entry = entries[i].input;
        // Only a plain name can lead back to the input; other names are refused as settings.
        if (!IsPlainFileName(OutputFileName(EntryFileName(entry), save))) continue;
        const std::string input = keys.of(platform::PathFromUtf8(entry));
        const std::string output = keys.of(platform::PathFromUtf8(OutputPath(entries[i], save)));
        if (input == output) return i;
    }
    return std::nullopt;
}

}  // namespace kestrin::batch
