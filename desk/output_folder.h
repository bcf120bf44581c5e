// Window core (no toolkit): the output folder as both windows show it: the folder itself, made
// absolute and clean; the rows of the folder list "Dir1" (the chain of folders from its root down
// to it, open, then its own subfolders in the order of the system's file manager); and what Enter
// in the path field does with a typed or pasted folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::desk {

// How long the note that a typed folder was not found stays beside the frame's title.
inline constexpr int kFolderNoteMilliseconds = 6000;

// `folder` absolute, without "." or ".." steps and without a trailing separator but at a root, in
// the system's notation; empty when it is not a folder.
std::filesystem::path NormalisedFolder(const std::filesystem::path& folder);

struct FolderRow {
    std::filesystem::path folder;
    std::string name;  // UTF-8: the folder's own name, or the root as it is written ("/", "C:\")
    int depth;         // 0 for the root; the subfolders one deeper than the output folder
    bool open;         // a folder of the chain, the output folder the last of them
};

// The rows of Dir1 for the output folder `folder` (normalised).
std::vector<FolderRow> FolderRows(const std::filesystem::path& folder);
// The first of them: the chain from the root down to `folder`, which needs no look at the disk
// (the subfolders come from desk/subfolder_lister.h, away from the window's thread).
std::vector<FolderRow> FolderChainRows(const std::filesystem::path& folder);

// Enter in the path field: the folder typed there, when it is one (normalised); otherwise no
// folder and the note to show, the field showing the output folder again.
struct TypedFolderEntered {
    std::filesystem::path folder;
    std::string note;
};
TypedFolderEntered EnterTypedFolder(std::string_view typed, const std::filesystem::path& current);

}  // namespace kestrin::desk
