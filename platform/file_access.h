// Reading a whole file into memory and replacing a file safely.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrin::platform {

// Paths travel through the program as UTF-8 text and become system paths only here.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// True when `folder` is a folder this process may create files in.
bool IsWritableFolder(const std::filesystem::path& folder);

struct FileReadResult {
    enum class Status { ok, missing, notRegular, unreadable, tooLarge };
    Status status = Status::ok;
    std::string bytes;  // the whole file when ok
    std::string error;  // the system's words for what went wrong otherwise
};

// Reads a regular file in one go. A file that does not exist is `missing`; a folder, a FIFO or a
// device is `notRegular` (and is never waited on); a file over `limit` bytes is `tooLarge`.
FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t limit);
// The same into a buffer the caller keeps, so that a run over many files reuses its memory; on
// success `bytes` of the result stays empty and `into` holds the file.
FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& into);

// Points at which a write may be made to fail, for tests of what a failure leaves behind.
struct WriteFaults {
    int failWriteNumber = 0;  // the n-th chunk written fails (1-based; 0 = none)
    bool failFlush = false;   // flushing the data to the disk fails
    bool failRename = false;  // putting the new file in place fails
};

struct FileWriteResult {
    bool ok = false;
    std::string error;
};

// The prefix of the temporary files the safe replace makes beside their destination; a file so
// named is hidden and recognisable as left behind by an interrupted run.
inline constexpr std::string_view kTemporaryFilePrefix = ".kestrin-";

// Writes `bytes` to a new temporary file in the destination's folder and only then renames it
// over `path`; when something is being replaced, the new file is flushed to the disk first. On any failure the temporary file is removed and whatever was
// at `path` is left untouched. A symbolic link at `path` is replaced, never written through.
FileWriteResult ReplaceFileSafely(const std::filesystem::path& path, std::string_view bytes,
                                  const WriteFaults* faults = nullptr);

}  // namespace kestrin::platform
