// The steps the safe replacing of files shares on POSIX systems: a temporary file made beside its
// destination, the bytes written to it, what a replaced file passes on to it.
#pragma once

#include <filesystem>
#include <string_view>
#include <sys/stat.h>

#include "platform/file_access.h"

namespace kestrin::platform::posix {

// Creates a new temporary file, hidden by its name, in `folder` for writing; the descriptor, or
// -1 with errno set. `temporary` receives its path.
int CreateTemporaryFile(const std::filesystem::path& folder, std::filesystem::path& temporary);

// Writes all of `bytes` in chunks; 0, or the errno of the failure.
int WriteAll(int fd, std::string_view bytes, const WriteFaults* faults);

// A regular file being replaced passes its permissions and, as far as this process may give
// them, its owner and group to the file that replaces it.
void CarryOverModeAndOwner(int fd, const struct stat& replaced);

}  // namespace kestrin::platform::posix
