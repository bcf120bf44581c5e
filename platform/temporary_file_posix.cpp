#include "platform/temporary_file_posix.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <linux/magic.h>
#include <string_view>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace kestrin::platform::posix {
namespace {

// A tag for a temporary file name. It only has to differ between attempts and between threads and
// processes writing into one folder; the file is created exclusively, so a name already taken
// costs one more attempt, never a file written through.
std::string TemporaryTag(int attempt) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // The process's id is asked for once: it does not change while the process writes.
    static const std::uint64_t process = static_cast<std::uint64_t>(::getpid()) << 32;
    std::uint64_t x = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    x ^= process;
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

// The process's file mode mask as the system tells it. umask() would tell it only by setting it,
// for a moment in which the run's other threads could create files with the wrong mask.
std::optional<std::uint32_t> ReadFileModeMask() {
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::array<char, 4096> text{};
    std::size_t size = 0;
    constexpr std::string_view kLine = "\nUmask:\t";
    while (size < text.size() && std::string_view(text.data(), size).find(kLine) == std::string_view::npos) {
        const ssize_t n = ::read(fd, text.data() + size, text.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const std::string_view status(text.data(), size);
    const std::size_t at = status.find(kLine);
    if (at == std::string_view::npos) return std::nullopt;
    std::uint32_t mask = 0;
    std::size_t digits = 0;
    for (std::size_t i = at + kLine.size(); i < status.size() && status[i] >= '0' && status[i] <= '7'; ++i, ++digits) {
        mask = mask * 8 + static_cast<std::uint32_t>(status[i] - '0');
    }
    if (digits == 0 || at + kLine.size() + digits >= status.size() || status[at + kLine.size() + digits] != '\n') {
        return std::nullopt;  // cut off, or not a number
    }
    return mask & 0777;
}

// File systems that give a new file the permissions asked for, less the mask, where no access list
// says otherwise; others (network and foreign file systems) may give it their own.
bool AppliesFileModeMask(const std::filesystem::path& folder) {
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
        case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case F2FS_SUPER_MAGIC: return true;
        default: return false;
    }
}

}  // namespace

std::optional<std::uint32_t> PermissionsOfNewFiles(const std::filesystem::path& folder) {
    // The process does not change its mask while it runs.
    static const std::optional<std::uint32_t> mask = ReadFileModeMask();
    if (!mask || !AppliesFileModeMask(folder)) return std::nullopt;
    if (::getxattr(folder.c_str(), "system.posix_acl_default", nullptr, 0) >= 0 ||
        (errno != ENODATA && errno != ENOTSUP)) {
        return std::nullopt;  // a default access list, or none that the system could tell
    }
    return 0666 & ~*mask;
}

int CreateTemporaryFile(const std::filesystem::path& folder, std::filesystem::path& temporary) {
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = folder / (std::string(kTemporaryFilePrefix) + TemporaryTag(attempt) + ".tmp");
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

int WriteAll(int fd, std::string_view bytes, const WriteFaults* faults) {
    constexpr std::size_t kChunk = 1 << 20;
    std::size_t done = 0;
    int writeNumber = 0;
    while (done < bytes.size()) {
        ++writeNumber;
        if (faults && faults->failWriteNumber == writeNumber) return ENOSPC;
        const std::size_t want = std::min(kChunk, bytes.size() - done);
        const ssize_t n = ::write(fd, bytes.data() + done, want);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

bool IsReadOnlyForThisRun(const std::filesystem::path& path, const struct stat& existing) {
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    static const uid_t user = ::geteuid();
    if (user == 0) return false;
    if (existing.st_uid == user) return (existing.st_mode & S_IWUSR) == 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0;
}

void CarryOverModeAndOwner(int fd, const struct stat& replaced, std::optional<std::uint32_t> created) {
    if (!S_ISREG(replaced.st_mode)) return;
    // The owner first: a change of owner may clear the set-id bits the mode then restores. Only
    // the superuser may give a file away, and a user only to a group of theirs; where the system
    // refuses, the new file is the writer's, as an editor saving the drawing would leave it.
    static const uid_t user = ::geteuid();
    static const gid_t group = ::getegid();
    const bool givenAway = replaced.st_uid != user || replaced.st_gid != group;
    if (givenAway) (void)::fchown(fd, replaced.st_uid, replaced.st_gid);
    const std::uint32_t permissions = replaced.st_mode & 07777;
    if (!givenAway && created == permissions) return;  // it has them already
    ::fchmod(fd, permissions);
}

}  // namespace kestrin::platform::posix
