// The steps the safe replacing of files shares on POSIX systems: a temporary file made beside its
// destination, the bytes written to it, what a replaced file passes on to it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/stat.h>

#include "platform/file_access.h"

namespace kestrin::platform::posix {

// Creates a new temporary file, hidden by its name, in `folder` for writing; the descriptor, or
// -1 with errno set. `temporary` receives its path.
int CreateTemporaryFile(const std::filesystem::path& folder, std::filesystem::path& temporary);

// Writes all of `bytes` in chunks; 0, or the errno of the failure.
int WriteAll(int fd, std::string_view bytes, const WriteFaults* faults);

// Whether the file `existing` describes (at `path`) is one this run must not replace. A file with
// no write bit at all was marked read-only by its owner, and stays so for the administrator too,
// who could write it all the same. Anyone else keeps off a file the write bits deny them: the
// owner by the owner's bit; others are answered by the system, which knows their groups.
bool IsReadOnlyForThisRun(const std::filesystem::path& path, const struct stat& existing);

// The permissions CreateTemporaryFile gives a new file in `folder`, where they are certain: the
// process's file mode mask taken from 0666, on a local file system, in a folder with no default
// access list (which takes the mask's place). nullopt where they could be anything else.
std::optional<std::uint32_t> PermissionsOfNewFiles(const std::filesystem::path& folder);

// A regular file being replaced passes its permissions and, as far as this process may give
// them, its owner and group to the file that replaces it. `created`, where known, are the
// permissions the new file already has.
void CarryOverModeAndOwner(int fd, const struct stat& replaced, std::optional<std::uint32_t> created);

}  // namespace kestrin::platform::posix
