#include "batch/backup.h"

#include "platform/file_keeping.h"

namespace kestrin::batch {
namespace {

namespace fs = std::filesystem;

Failure<platform::FileError> NotKept(const std::error_code& error) {
    return Failure(platform::FileError{platform::FileFailure::notWritten, error.message()});
}

}  // namespace

Result<fs::path, platform::FileError> BackupKeeper::runFolderIn(const fs::path& backupFolder) {
    const std::lock_guard lock(mutex_);
    const std::string key = platform::PathToUtf8(backupFolder);
    if (const auto known = runFolders_.find(key); known != runFolders_.end()) return known->second;
    std::error_code error;
    fs::create_directories(backupFolder, error);
    if (error) return NotKept(error);
    // A folder that exists belongs to another run (one started in the same second): the next
    // free name is taken.
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string name = attempt == 1 ? stamp_ : stamp_ + "-" + std::to_string(attempt);
        const fs::path folder = backupFolder / platform::PathFromUtf8(name);
        if (fs::create_directory(folder, error)) return runFolders_[key] = folder;
        if (error) return NotKept(error);
    }
    return NotKept(std::make_error_code(std::errc::file_exists));
}

Result<std::string, platform::FileError> BackupKeeper::keep(const RunEntry& entry, const std::string& output) {
    const fs::path outputPath = platform::PathFromUtf8(output);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(outputPath, error))) return std::string();
    // The top of what the run writes into: the output tree's root, or the output's own folder.
    fs::path root = outputPath.parent_path();
    fs::path below = outputPath.filename();
    if (!entry.walkedFolder.empty() && !entry.treeFolder.empty()) {
        const fs::path tree = platform::PathFromUtf8(entry.treeFolder);
        below = tree / below;
        for (auto part = tree.begin(); part != tree.end(); ++part) root = root.parent_path();
    }
    Result<fs::path, platform::FileError> runFolder =
        runFolderIn(root / platform::PathFromUtf8(kBackupFolderName));
    if (!runFolder) return Failure(std::move(runFolder).error());
    const fs::path kept = runFolder.value() / below;
    fs::create_directories(kept.parent_path(), error);
    if (error) return NotKept(error);
    Result<bool, platform::FileError> done = platform::KeepFileAs(outputPath, kept);
    if (!done) return Failure(std::move(done).error());
    return done.value() ? platform::PathToUtf8(kept) : std::string();
}

bool IsBackupPlaceOf(const std::string& backup, const std::string& output) {
    const fs::path kept = fs::absolute(platform::PathFromUtf8(backup)).lexically_normal();
    const fs::path file = fs::absolute(platform::PathFromUtf8(output)).lexically_normal();
    // Walk up from the kept file, matching the output's names, to a run folder inside a backup
    // folder whose parent is the matched folder of the output.
    fs::path keptUp = kept, fileUp = file;
    while (keptUp.has_relative_path() && fileUp.has_relative_path()) {
        if (keptUp.filename() != fileUp.filename()) return false;
        keptUp = keptUp.parent_path();
        fileUp = fileUp.parent_path();
        const fs::path runFolder = keptUp;
        const fs::path backupFolder = runFolder.parent_path();
        if (backupFolder.filename() == platform::PathFromUtf8(kBackupFolderName) && backupFolder.parent_path() == fileUp &&
            runFolder != backupFolder) {
            return true;
        }
    }
    return false;
}

}  // namespace kestrin::batch
