// The file access of POSIX systems.
#include "platform/file_access.h"

#include "platform/grouped_replace.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

namespace {

template <class Room>
Result<void, FileError> ReadWholeFileInto(const std::filesystem::path& path, std::size_t limit, Room& into,
                                         ReadFileState* state) {
    into.clear();
    if (state) *state = ReadFileState{};
    const auto failure = [](FileFailure what, std::string detail, FileCause cause) {
        return Failure(FileError{what, std::move(detail), cause, 0});
    };
    // Non-blocking, so that opening a FIFO never waits for a writer. Where what the file was is
    // asked for, a link is not followed at first, so that what the descriptor tells is the name's
    // own; a link is then opened again, followed, and tells nothing.
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    Descriptor file{::open(path.c_str(), state ? kFlags | O_NOFOLLOW : kFlags)};
    const bool link = state && file.fd < 0 && errno == ELOOP;
    if (link) file.fd = ::open(path.c_str(), kFlags);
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
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    char* const room = into.resizeForOverwrite(size);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(file.fd, room + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            into.clear();
            return Failure(SystemFailure(FileFailure::unreadable, error));
        }
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<std::size_t>(n);
    }
    into.shrink(done);
    if (state && !link) {
        *state = ReadFileState{true, static_cast<std::uint32_t>(info.st_mode), static_cast<std::uint32_t>(info.st_uid),
                               static_cast<std::uint32_t>(info.st_gid), static_cast<std::uint64_t>(info.st_dev)};
    }
    return {};
}

// A string as room for the bytes: growing it fills what it grows into.
struct StringRoom {
    std::string& bytes;
    void clear() { bytes.clear(); }
    char* resizeForOverwrite(std::size_t size) {
        bytes.resize(size);
        return bytes.data();
    }
    void shrink(std::size_t size) { bytes.resize(size); }
};

}  // namespace

Result<void, FileError> ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& into,
                                      ReadFileState* state) {
    StringRoom room{into};
    return ReadWholeFileInto(path, limit, room, state);
}

Result<void, FileError> ReadWholeFile(const std::filesystem::path& path, std::size_t limit, FileBytes& into,
                                      ReadFileState* state) {
    return ReadWholeFileInto(path, limit, into, state);
}

// One file is a group of one, flushed on its own.
Result<void, FileError> ReplaceFileSafely(const std::filesystem::path& path, std::string_view bytes,
                                          const WriteFaults* faults) {
    ReplaceGroup group;
    Result<ReplaceStep, FileError> step = group.write(path, bytes, faults);
    if (!step) return Failure(std::move(step).error());
    if (step.value() == ReplaceStep::placed) return {};
    return std::move(group.flush().front());
}

}  // namespace kestrin::platform
