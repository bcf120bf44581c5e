// Where a run writes each drawing: under a new name (prefix or suffix) or the same name, in the
// chosen folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrin::batch {

struct SaveSettings {
    bool newName = true;        // save under a new name; otherwise under the same name
    bool prefix = true;         // the text goes in front of the name; otherwise behind it
    std::string text = "new_";  // the prefix or suffix
    std::string folder;         // the output folder (UTF-8); empty for the current folder
    // Keep each file an output replaces before it is replaced (batch/backup.h): the drawing
    // itself in same-name mode, or an output an earlier run left.
    bool backup = false;
    // Under the same name, a drawing found in a folder is replaced where it was found whatever
    // `folder` says (the windows, whose output folder is always set); otherwise it is written
    // into the same tree below `folder`, as under a new name.
    bool foundDrawingsInPlace = false;
};

// The file name of an entry: what follows its last path separator.
std::string EntryFileName(std::string_view entryPath);

// The name a drawing is written under: prefix + name; or the name without its last four
// characters (its extension), then the suffix and ".jww" in small letters, so PLAN.JWW becomes
// PLANnew_.jww; or the name itself. A name shorter than four characters has an empty stem.
std::string OutputFileName(std::string_view fileName, const SaveSettings& settings);

// True when a name stands for a file directly in the output folder: a prefix or suffix holding
// a path separator would otherwise lead the output into another folder.
bool IsPlainFileName(std::string_view name);

// The output folder joined with the output name by the platform's path rules.
std::string OutputPath(std::string_view entryPath, const SaveSettings& settings);

// One drawing of a run. A drawing found by walking a folder keeps its place in that folder's
// tree: its output goes to the same subfolders below the output folder.
struct RunEntry {
    std::string input;         // the path as named or found (UTF-8)
    std::string treeFolder;    // the subfolders between the walked folder and the drawing
    std::string walkedFolder;  // the folder named for the walk; empty for a drawing named itself
};

// As above for a named drawing. For a found drawing: the output folder, then its tree folder,
// then the output name; in same-name mode without an output folder (or with
// `foundDrawingsInPlace`) each drawing is replaced where it was found.
std::string OutputPath(const RunEntry& entry, const SaveSettings& settings);

// Entries named one by one, none found in a folder.
std::vector<RunEntry> NamedEntries(const std::vector<std::string>& entries);

}  // namespace kestrin::batch
