// The drawings a run takes from the names it is given: files as they are named, and, when asked
// to, every drawing in a named folder and its subfolders, each with its place in that tree so
// that its output keeps it.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "batch/output_path.h"
#include "platform/result.h"

namespace kestrin::batch {

// The name of the folder a run keeps the files it replaces in (batch/backup.h). A walk never
// goes into it, so a later run never takes a kept file for a drawing.
inline constexpr std::string_view kBackupFolderName = "Kestrin-backup";

// True for a file name a walk takes for a drawing: it ends in ".jww" in any letter case and is
// not one of the program's own temporary files.
bool IsDrawingFileName(std::string_view name);

struct UnreadableFolder {
    std::string folder;  // UTF-8, as found
    std::string detail;  // the system's words
};

struct FoundDrawings {
    // In the order the names were given; a folder's drawings depth-first, in name order within
    // each folder. A drawing found twice (named twice, or in two folders given together) is
    // taken once, where it was first found.
    std::vector<RunEntry> entries;
    std::vector<UnreadableFolder> unreadableFolders;  // below a named folder; the walk went on
    // Names of drawings named again after they were taken (found drawings met twice are not
    // listed: folders that overlap meet at every drawing).
    std::vector<std::string> namedAgain;
};

// A folder named without `recursive`: nothing is read.
struct FolderNamed {
    std::string folder;
};

// Folders are walked only when `recursive`: links to folders are not followed, backup folders
// and temporary files are left out. A name that is no folder is taken as it stands, whatever its
// extension (it fails as a drawing later when it is none, or does not exist). Once `stopped` holds
// (a window that is closing), no further folder is listed and what was found so far is given.
Result<FoundDrawings, FolderNamed> FindDrawings(const std::vector<std::string>& names, bool recursive,
                                                const std::atomic<bool>* stopped = nullptr);

}  // namespace kestrin::batch
