// The file access of POSIX systems.
#include "platform/file_access.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrin::platform {
namespace {

std::string SystemError(int error) { return std::strerror(error); }

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string RandomTag() {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 35);
    std::string tag;
    for (int i = 0; i < 10; ++i) tag.push_back(kDigits[pick(device)]);
    return tag;
}

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }
std::string PathToUtf8(const std::filesystem::path& path) { return path.string(); }

FileReadResult ReadWholeFile(const std::filesystem::path& path, std::size_t limit) {
    FileReadResult result;
    // Non-blocking, so that opening a FIFO never waits for a writer.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        const int error = errno;
        result.status = error == ENOENT || error == ENOTDIR ? FileReadResult::Status::missing
                                                             : FileReadResult::Status::unreadable;
        result.error = SystemError(error);
        return result;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        result.status = FileReadResult::Status::unreadable;
        result.error = SystemError(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = FileReadResult::Status::notRegular;
        result.error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        return result;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        result.status = FileReadResult::Status::tooLarge;
        result.error = "the file is too large";
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < result.bytes.size()) {
        const ssize_t n = ::read(file.fd, result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = FileReadResult::Status::unreadable;
            result.error = SystemError(errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<std::size_t>(n);
    }
    result.bytes.resize(done);
    return result;
}

FileWriteResult ReplaceFileSafely(const std::filesystem::path& path, std::string_view bytes,
                                  const WriteFaults* faults) {
    FileWriteResult result;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::path temporary;
    Descriptor file;
    for (int attempt = 0; attempt < 16 && file.fd < 0; ++attempt) {
        temporary = folder / (std::string(kTemporaryFilePrefix) + RandomTag() + ".tmp");
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd < 0 && errno != EEXIST) break;
    }
    if (file.fd < 0) {
        result.error = SystemError(errno);
        return result;
    }
    auto fail = [&](int error) {
        ::close(file.fd);
        file.fd = -1;
        ::unlink(temporary.c_str());
        result.error = SystemError(error);
        return result;
    };

    // Keep the permissions of a regular file being replaced (same-name runs).
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::fchmod(file.fd, existing.st_mode & 07777);
    }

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
    if ((faults && faults->failFlush) || ::fsync(file.fd) != 0) return fail(faults && faults->failFlush ? EIO : errno);
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        result.error = SystemError(error);
        return result;
    }
    if ((faults && faults->failRename) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = faults && faults->failRename ? EIO : errno;
        ::unlink(temporary.c_str());
        result.error = SystemError(error);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace kestrin::platform
