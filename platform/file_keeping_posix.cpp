/*
 * Gives a file a second name with link(), and falls back to a copy of its bytes only on the errors
 * that mean a link cannot be made there. Both ways refuse a name that is already taken, so an
 * existing file is never overwritten. The folder of the new name is flushed last, because the name
 * is stored in the folder and flushing the file alone need not save it.
 */
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_keeping.h"

namespace kestrin::platform {
namespace {

Failure<FileError> NotKept(int error) { return Failure(FileError{FileFailure::notWritten, std::strerror(error)}); }

// Makes a new directory entry durable.
bool FlushFolder(const std::filesystem::path& folder) {
    // A bare name such as "a.bak" has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

// The bytes of `file` into the new file `kept`, flushed to the disk.
Result<void, FileError> CopyBytes(const std::filesystem::path& file, const std::filesystem::path& kept) {
    std::string bytes;
    if (Result<void, FileError> read = ReadWholeFile(file, std::size_t{1} << 40, bytes); !read) return read;
    struct stat info {};
    const mode_t mode = ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0666;
    // With O_EXCL the open fails if anything is at `kept`, so the unlinks below remove only a file
    // created here.
    const int fd = ::open(kept.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return NotKept(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so it is reported as a full disk instead of
            // being tried forever.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            ::unlink(kept.c_str());
            return NotKept(error);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int error = errno;
        ::unlink(kept.c_str());
        return NotKept(error);
    }
    return {};
}

}  // namespace

Result<bool, FileError> KeepFileAs(const std::filesystem::path& file, const std::filesystem::path& kept) {
    if (::link(file.c_str(), kept.c_str()) != 0) {
        const int error = errno;
        // ENOENT also comes when the folder of `kept` is missing, so only the absence of `file`
        // itself gives false.
        if (error == ENOENT && ::access(file.c_str(), F_OK) != 0) return false;
        // File systems without hard links (FAT, many network shares) and links across devices.
        if (error != EXDEV && error != EPERM && error != ENOTSUP && error != EMLINK && error != ENOSYS) {
            return NotKept(error);
        }
        if (Result<void, FileError> copied = CopyBytes(file, kept); !copied) return Failure(std::move(copied).error());
    }
    if (!FlushFolder(kept.parent_path())) return NotKept(errno);
    return true;
}

}  // namespace kestrin::platform
