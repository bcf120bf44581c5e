// The file access of POSIX systems.
#include "platform/file_access.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <chrono>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrin::platform {
namespace {

std::string SystemError(int error) { return std::strerror(error); }

// A failure the system reported with `error`.
FileError SystemFailure(FileFailure what, int error) {
    return FileError{what, SystemError(error), CauseOfSystemError(error), error};
}

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// A tag for a temporary file name. It only has to differ between attempts and between threads and
// processes writing into one folder; the file is created exclusively, so a name already taken
// costs one more attempt, never a file written through.
std::string TemporaryTag(int attempt) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= static_cast<std::uint64_t>(::getpid()) << 32;
    x ^= std::hash<std::thread::id>{}(std::this_thread::get_id()) * 0x9E3779B97F4A7C15ull;
    x += static_cast<std::uint64_t>(attempt) * 0xBF58476D1CE4E5B9ull;
    std::string tag;
    for (int i = 0; i < 10; ++i) {
        x ^= x >> 31;
        x *= 0x94D049BB133111EBull;
        x ^= x >> 29;
        tag.push_back(kDigits[x % 36]);
    }
    return tag;
}

// Whether the file `existing` describes is one this run must not replace. A file with no write
// bit at all was marked read-only by its owner, and stays so for the administrator too, who
// could write it all the same. Anyone else keeps off a file the write bits deny them: the owner
// by the owner's bit; others are answered by the system, which knows their groups.
bool IsReadOnlyForThisRun(const std::filesystem::path& path, const struct stat& existing) {
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    const uid_t user = ::geteuid();
    if (user == 0) return false;
    if (existing.st_uid == user) return (existing.st_mode & S_IWUSR) == 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

}  // namespace

FileCause CauseOfSystemError(int code) {
    switch (code) {
        case EACCES:
        case EPERM: return FileCause::accessDenied;
        case EISDIR: return FileCause::folder;
        case ENOSPC:
        case EDQUOT: return FileCause::diskFull;
        case EROFS: return FileCause::readOnlyVolume;
        case ENAMETOOLONG: return FileCause::nameTooLong;
        case EIO: return FileCause::ioError;
        case EFBIG: return FileCause::fileTooLarge;
        case ETXTBSY:
        case EBUSY: return FileCause::inUse;
        case EILSEQ: return FileCause::invalidName;
        default: return FileCause::unknown;
    }
}

std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }
std::string PathToUtf8(const std::filesystem::path& path) { return path.string(); }

bool IsWritableFolder(const std::filesystem::path& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && ::access(folder.c_str(), W_OK) == 0;
}

Result<void, FileError> ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& into) {
    into.clear();
    const auto failure = [](FileFailure what, std::string detail, FileCause cause) {
        return Failure(FileError{what, std::move(detail), cause, 0});
    };
    // Non-blocking, so that opening a FIFO never waits for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        const int error = errno;
        return Failure(
            SystemFailure(error == ENOENT || error == ENOTDIR ? FileFailure::missing : FileFailure::unreadable, error));
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return Failure(SystemFailure(FileFailure::unreadable, errno));
    if (!S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? failure(FileFailure::notRegular, "it is a folder", FileCause::folder)
                                     : failure(FileFailure::notRegular, "it is not a regular file", FileCause::notRegularFile);
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return failure(FileFailure::tooLarge, "the file is too large", FileCause::overLimit);
    into.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t n = ::read(file.fd, into.data() + done, into.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            into.clear();
            return Failure(SystemFailure(FileFailure::unreadable, error));
        }
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<std::size_t>(n);
    }
    into.resize(done);
    return {};
}

Result<void, FileError> ReplaceFileSafely(const std::filesystem::path& path, std::string_view bytes,
                                          const WriteFaults* faults) {
    const auto notWritten = [](int error) { return Failure(SystemFailure(FileFailure::notWritten, error)); };
    // What is being replaced (same-name runs) keeps its permissions; a read-only file is not
    // replaced at all, and nothing is written.
    struct stat existing {};
    const bool replacing = ::lstat(path.c_str(), &existing) == 0;
    const bool replacingFile = replacing && S_ISREG(existing.st_mode);
    if (replacingFile && IsReadOnlyForThisRun(path, existing)) {
        return Failure(FileError{FileFailure::readOnly, "the file is read-only", FileCause::readOnlyFile, 0});
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::path temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 16 && file.fd < 0; ++attempt) {
        temporary = folder / (std::string(kTemporaryFilePrefix) + TemporaryTag(attempt) + ".tmp");
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd < 0 && errno != EEXIST) break;
    }
    if (file.fd < 0) return notWritten(errno);
    auto fail = [&](int error) {
        ::close(file.fd);
        file.fd = -1;
        ::unlink(temporary.c_str());
        return notWritten(error);
    };

    if (replacingFile) ::fchmod(file.fd, existing.st_mode & 07777);

    constexpr std::size_t kChunk = 1 << 20;
    std::size_t done = 0;
    int writeNumber = 0;
    while (done < bytes.size()) {
        ++writeNumber;
        if (faults && faults->failWriteNumber == writeNumber) return fail(ENOSPC);
        const std::size_t want = std::min(kChunk, bytes.size() - done);
        const ssize_t n = ::write(file.fd, bytes.data() + done, want);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    // A file that replaces another must be on the disk before the rename, or a power cut could
    // leave neither the old file nor the new one; a new file puts nothing at risk.
    if (faults && faults->failFlush) return fail(EIO);
    if (replacing && ::fsync(file.fd) != 0) return fail(errno);
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return notWritten(error);
    }
    if ((faults && faults->failRename) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = faults && faults->failRename ? EIO : errno;
        ::unlink(temporary.c_str());
        return notWritten(error);
    }
    return {};
}

}  // namespace kestrin::platform
