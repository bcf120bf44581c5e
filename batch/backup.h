// Keeping the files a run replaces. Before an output that already exists is replaced (a drawing
// itself in same-name mode, or an output an earlier run left), the file as it was is kept in
// "Kestrin-backup/<date-time>/" beside it (for drawings found in a tree: at the top of the
// output tree, the tree's folders below it), under its own name. Every run makes its own
// date-time folder, never one that exists, so an earlier run's backups are never written over;
// walks never go into a backup folder.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "batch/drawing_search.h"
#include "batch/output_path.h"
#include "platform/file_access.h"
#include "platform/result.h"

namespace kestrin::batch {

class BackupKeeper {
public:
    // `stamp` names this run's folders, e.g. "20261221-140509" (platform::FileNameStamp).
    explicit BackupKeeper(std::string stamp) : stamp_(std::move(stamp)) {}

    // Keeps the file at `output` before it is replaced: the kept file's path, or an empty text
    // when there is no file to keep. Safe to call from several threads.
    Result<std::string, platform::FileError> keep(const RunEntry& entry, const std::string& output);

private:
    // The date-time folder of this run below `backupFolder`, made on first use.
    Result<std::filesystem::path, platform::FileError> runFolderIn(const std::filesystem::path& backupFolder);

    std::string stamp_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::filesystem::path> runFolders_;
};

// True when `backup` has the place `BackupKeeper` gives the backup of `output`:
// A/Kestrin-backup/<folder>/R for the output A/R. Undo restores nothing from anywhere else.
bool IsBackupPlaceOf(const std::string& backup, const std::string& output);

}  // namespace kestrin::batch
