#include "platform/grouped_replace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/temporary_file_posix.h"

namespace kestrin::platform {
namespace {

Failure<FileError> NotWritten(int error) {
    return Failure(FileError{FileFailure::notWritten, std::strerror(error), CauseOfSystemError(error), error});
}

// Renames `from` to `to` only where nothing is at `to`: true when it was put in place, false with
// errno EEXIST when something is there. A file system that cannot tell is asked with lstat.
bool RenameIfFree(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat info {};
    if (::lstat(to.c_str(), &info) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

ReplaceGroup::~ReplaceGroup() {
    for (const Waiting& file : waiting_) {
        ::close(file.descriptor);
        ::unlink(file.temporary.c_str());
    }
}

Result<ReplaceStep, FileError> ReplaceGroup::write(const std::filesystem::path& path, std::string_view bytes,
                                                   const WriteFaults* faults, const ReadFileState* destination) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::path temporary;
    const int fd = posix::CreateTemporaryFile(folder, temporary);
    if (fd < 0) return NotWritten(errno);
    const auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return NotWritten(error);
    };
    if (const int error = posix::WriteAll(fd, bytes, faults)) return fail(error);
    const bool failRename = faults && faults->failRename;
    const bool injected = failRename || (faults && faults->failFlush);
    const auto placeNew = [&]() -> Result<ReplaceStep, FileError> {
        if (::close(fd) != 0) {
            // The bytes may not have reached the file (a network file system reports it here).
            const int error = errno;
            ::unlink(path.c_str());
            return NotWritten(error);
        }
        replacedLast_ = false;
        return ReplaceStep::placed;
    };
    // A new file puts nothing at risk: it goes in place at once, unflushed, and only where
    // nothing is, so that the rename itself tells whether something is being replaced. Where the
    // last file replaced another, so most likely does this one (a run over earlier outputs, or under
    // the same names): it is looked at first, which, unlike a rename, does not lock the folder.
    struct stat replaced {};
    bool known = false;
    if (destination && destination->known) {
        replaced.st_mode = static_cast<mode_t>(destination->mode);
        replaced.st_uid = static_cast<uid_t>(destination->owner);
        replaced.st_gid = static_cast<gid_t>(destination->group);
        replaced.st_dev = static_cast<dev_t>(destination->device);
        known = true;
    }
    if (!known && !injected && replacedLast_) {
        known = ::lstat(path.c_str(), &replaced) == 0;
        if (!known && errno != ENOENT) return fail(errno);
        if (!known && ::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
        if (!known) return placeNew();
    }
    if (!known && !injected && RenameIfFree(temporary, path)) return placeNew();
    if (!known && !injected && errno != EEXIST) return fail(errno);
    if (!known && ::lstat(path.c_str(), &replaced) != 0) {
        // Gone since the rename was tried: nothing is at risk any more.
        if (errno != ENOENT) return fail(errno);
        replaced.st_mode = 0;
        replaced.st_dev = 0;
    }
    replacedLast_ = true;
    // A read-only file is not replaced at all: only the temporary file was written, and it goes.
    if (S_ISREG(replaced.st_mode) && posix::IsReadOnlyForThisRun(path, replaced)) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return Failure(FileError{FileFailure::readOnly, "the file is read-only", FileCause::readOnlyFile, 0});
    }
    if (replacingIn_ != folder) {
        replacingIn_ = folder;
        replacedInFolder_ = 0;
        newFilePermissions_.reset();
    }
    // A single replacement gives its file the permissions at once; only where the group replaces
    // more in one folder is the folder asked once what a new file gets there.
    if (++replacedInFolder_ == 2) newFilePermissions_ = posix::PermissionsOfNewFiles(folder);
    posix::CarryOverModeAndOwner(fd, replaced, newFilePermissions_);
    if (waiting_.empty()) firstWaiting_ = std::chrono::steady_clock::now();
    waiting_.push_back(Waiting{temporary, path, fd, static_cast<std::uint64_t>(replaced.st_dev),
                               faults && faults->failFlush, failRename});
    waitingBytes_ += bytes.size();
    return ReplaceStep::waiting;
}

std::vector<Result<void, FileError>> ReplaceGroup::flush() {
    std::vector<Waiting> files = std::move(waiting_);
    waiting_.clear();
    waitingBytes_ = 0;
    // One flush per file system the group writes to; one file alone is flushed by itself.
    std::vector<std::pair<std::uint64_t, int>> flushed;  // device, and 0 or the flush's errno
    auto flushOf = [&](const Waiting& file) {
        for (const auto& [device, error] : flushed) {
            if (device == file.device) return error;
        }
        const int rc = files.size() == 1 ? ::fsync(file.descriptor) : ::syncfs(file.descriptor);
        flushed.emplace_back(file.device, rc == 0 ? 0 : errno);
        return flushed.back().second;
    };
    std::vector<Result<void, FileError>> outcomes;
    outcomes.reserve(files.size());
    for (const Waiting& file : files) {
        int error = file.failFlush ? EIO : flushOf(file);
        if (::close(file.descriptor) != 0 && error == 0) error = errno;
        if (error == 0 && (file.failRename || ::rename(file.temporary.c_str(), file.destination.c_str()) != 0)) {
            error = file.failRename ? EIO : errno;
        }
        if (error != 0) {
            ::unlink(file.temporary.c_str());
            outcomes.push_back(NotWritten(error));
        } else {
            outcomes.push_back({});
        }
    }
    return outcomes;
}

}  // namespace kestrin::platform
