#include "batch/self_overwrite.h"


namespace kestrin::batch {

std::optional<std::size_t> FirstEntryWrittenOverItself(const std::vector<std::string>& entries,
                                                       const SaveSettings& save) {
    if (!save.newName) return std::nullopt;
    return FirstEntryWrittenOverItself(save, IdentifyEntryFiles(entries, save));
}

std::optional<std::size_t> FirstEntryWrittenOverItself(const SaveSettings& save, const EntryFiles& files) {
    if (!save.newName) return std::nullopt;
    // Only a plain name can lead back to the input; other names are refused as settings.
    for (std::size_t i = 0; i < files.inputs.size(); ++i) {
        if (files.outputs[i] && *files.outputs[i] == files.inputs[i]) return i;
    }
    return std::nullopt;
}

}  // namespace kestrin::batch
