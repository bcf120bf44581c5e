// Keeping a file as it is under a second name before it is replaced, so that it can be put back.
#pragma once

#include <filesystem>

#include "platform/file_access.h"
#include "platform/result.h"

namespace kestrin::platform {

// Makes `kept` hold exactly what `file` holds now, never over an existing `kept`, and durably:
// once this returns, a crash cannot lose the kept file. Where the file system allows it, `kept`
// is a second name for the same file (a hard link), which costs no copy: replacing `file`
// renames a new file over its name and leaves the kept one alone. Elsewhere the bytes are copied.
// Gives false when there is no file at `file`, so nothing had to be kept.
Result<bool, FileError> KeepFileAs(const std::filesystem::path& file, const std::filesystem::path& kept);

}  // namespace kestrin::platform
