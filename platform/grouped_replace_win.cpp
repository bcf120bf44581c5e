// Windows has no flush of a whole volume that a user may call, so each replacement is flushed and
// moved into place at once, as ReplaceFileSafely does; the group never holds a file.
#include "platform/grouped_replace.h"

namespace kestrin::platform {

ReplaceGroup::~ReplaceGroup() = default;

Result<ReplaceStep, FileError> ReplaceGroup::write(const std::filesystem::path& path, std::string_view bytes,
                                                   const WriteFaults* faults, const ReadFileState*) {
    Result<void, FileError> replaced = ReplaceFileSafely(path, bytes, faults);
    if (!replaced) return Failure(std::move(replaced).error());
    return ReplaceStep::placed;
}

std::vector<Result<void, FileError>> ReplaceGroup::flush() { return {}; }

}  // namespace kestrin::platform
