// Reading a whole file into memory and replacing a file safely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/file_bytes.h"
#include "platform/result.h"

namespace kestrin::platform {

// Paths travel through the program as UTF-8 text and become system paths only here.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// True when `folder` is a folder this process may create files in.
bool IsWritableFolder(const std::filesystem::path& folder);

// What kept a file from being read or written.
enum class FileFailure {
    missing,     // the file, or a folder on its path, does not exist
    notRegular,  // a folder, a FIFO or a device
    unreadable,  // it exists but could not be opened or read
    tooLarge,    // larger than the reader's limit
    notWritten,  // the output could not be written or put in place
    readOnly,    // the file to be replaced is marked read-only: it is left as it is
};

// Why, as far as a message to the user tells the causes apart.
enum class FileCause {
    unknown,         // the system's number (FileError::systemCode) says more
    folder,          // a folder where a file was expected
    notRegularFile,  // a FIFO, a device or a socket
    overLimit,       // larger than the reader takes
    accessDenied,    // the system's permissions refuse it
    readOnlyFile,    // marked read-only
    diskFull,
    readOnlyVolume,
    nameTooLong,
    ioError,
    fileTooLarge,    // the system refuses to make the file larger (a size limit)
    inUse,           // another program holds the file
    invalidName,     // no valid file name
};

struct FileError {
    FileFailure what = FileFailure::unreadable;
    std::string detail;  // the system's words for what went wrong, for reports and logs
    FileCause cause = FileCause::unknown;
    int systemCode = 0;  // errno, or GetLastError() on Windows; 0 when the system gave none
};

// The cause of a system error number (errno, or GetLastError() on Windows).
FileCause CauseOfSystemError(int code);

// What a file was as it was read, told by the look that read it: enough for a file written back
// under the same name to take its permissions and owner without looking at the name again.
// `known` only where the name itself is the file (no link) and the system tells these (POSIX).
struct ReadFileState {
    bool known = false;
    std::uint32_t mode = 0;  // kind and permissions, as the system's st_mode
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint64_t device = 0;  // the file system it is on
};

// Reads a regular file in one go into a buffer the caller keeps (emptied first, and left empty on
// a failure), so that a run over many files reuses its memory. A file that does not exist is
// `missing`; a folder, a FIFO or a device is `notRegular` (and is never waited on); a file over
// `limit` bytes is `tooLarge`. `state`, where given, receives what the file was.
Result<void, FileError> ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& into,
                                      ReadFileState* state = nullptr);
// The same into room that is not filled before the file's bytes are read into it.
Result<void, FileError> ReadWholeFile(const std::filesystem::path& path, std::size_t limit, FileBytes& into,
                                      ReadFileState* state = nullptr);

// Points at which a write may be made to fail, for tests of what a failure leaves behind.
struct WriteFaults {
    int failWriteNumber = 0;  // the n-th chunk written fails (1-based; 0 = none)
    bool failFlush = false;   // flushing the data to the disk fails
    bool failRename = false;  // putting the new file in place fails
    bool refuseReplace = false;  // Windows: the file system refuses ReplaceFileW, as FAT and some shares do
    bool* replacedInPlace = nullptr;  // Windows: set to whether ReplaceFileW put the new file in place
    std::string onlyPath;     // the drawing writer meets them only at this output (UTF-8); empty: at every one
};

// The prefix of the temporary files the safe replace makes beside their destination; a file so
// named is hidden and recognisable as left behind by an interrupted run.
inline constexpr std::string_view kTemporaryFilePrefix = ".kestrin-";

// Writes `bytes` to a new temporary file in the destination's folder and only then renames it
// over `path`; when something is being replaced, the new file is flushed to the disk first. On
// any failure (`notWritten`) the temporary file is removed and whatever was at `path` is left
// untouched. A symbolic link at `path` is replaced, never written through. A file at `path` that
// is marked read-only (`readOnly`) is never replaced, whoever runs the program.
Result<void, FileError> ReplaceFileSafely(const std::filesystem::path& path, std::string_view bytes,
                                  const WriteFaults* faults = nullptr);

}  // namespace kestrin::platform
