// Replacing many files durably at the cost of one flush per group of them. A file that replaces
// another must be on the disk before the rename, or a power cut could leave neither the old file
// nor the new one; flushing each file on its own makes a run over existing outputs many times
// slower than one into an empty folder. Here the new files wait, written in full under temporary
// names beside their destinations, until the group is flushed to the disk in one go; only then is
// each renamed over the file it replaces. Whatever happens in between, every destination holds
// either its old bytes or all of its new ones.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_access.h"
#include "platform/result.h"

namespace kestrin::platform {

// What became of a file handed to the group.
enum class ReplaceStep {
    placed,   // nothing was at the destination: the new file is in place already
    waiting,  // it replaces a file, and waits for the group's flush
};

class ReplaceGroup {
public:
    ReplaceGroup() = default;
    ReplaceGroup(const ReplaceGroup&) = delete;
    ReplaceGroup& operator=(const ReplaceGroup&) = delete;
    // Temporary files still waiting are removed: their destinations keep their old bytes.
    ~ReplaceGroup();

    // Writes `bytes` to a new temporary file beside `path`. Where nothing is at `path`, the file
    // is put there at once (nothing is at risk, so nothing is flushed). Where a file is, the new
    // one takes its mode and owner and waits for flush(). On a failure the temporary file is
    // removed and `path` is left as it was. Where the system offers no flush of a whole group,
    // a replacement is flushed and put in place at once, as ReplaceFileSafely does. `destination`,
    // where known, is what is at `path` (the file just read under that name), which then is not
    // looked at again.
    Result<ReplaceStep, FileError> write(const std::filesystem::path& path, std::string_view bytes,
                                         const WriteFaults* faults = nullptr,
                                         const ReadFileState* destination = nullptr);

    // Flushes every waiting file to the disk, then renames each over its destination in the order
    // they were written. The outcome of each, in that order; the group is empty afterwards.
    std::vector<Result<void, FileError>> flush();

    std::size_t waitingFiles() const { return waiting_.size(); }
    std::uint64_t waitingBytes() const { return waitingBytes_; }
    // When the first of the waiting files was written.
    std::chrono::steady_clock::time_point firstWaiting() const { return firstWaiting_; }

private:
    struct Waiting {
        std::filesystem::path temporary;
        std::filesystem::path destination;
        int descriptor = -1;       // kept open until the flush, which goes through it
        std::uint64_t device = 0;  // the file system the flush must reach
        bool failFlush = false;    // injected faults, for tests
        bool failRename = false;
    };
    std::vector<Waiting> waiting_;
    bool replacedLast_ = false;  // whether the last file written replaced another
    std::uint64_t waitingBytes_ = 0;
    std::chrono::steady_clock::time_point firstWaiting_;
    // The folder the group last replaced files in, how many, and from the second on, the
    // permissions a new file gets there where they are certain: a replacement that is to have
    // them anyway is not given them again. Runs replace many files in one folder.
    std::filesystem::path replacingIn_;
    std::size_t replacedInFolder_ = 0;
    std::optional<std::uint32_t> newFilePermissions_;
};

}  // namespace kestrin::platform
