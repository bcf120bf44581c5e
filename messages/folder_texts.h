// What the user is told about folders among the names of a run.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/drawing_search.h"

namespace kestrin::messages {

// A folder named without asking for folders to be walked; nothing has been read.
std::string FolderNeedsRecursiveMessage(const std::string& folder);

// A folder below a walked folder that could not be listed; its drawings are not in the run.
std::string UnreadableFolderMessage(const std::string& folder, const std::string& detail);

// The title of the window's dialog that chooses a folder to walk for its drawings.
inline std::string FolderDialogTitle() { return "図面のあるフォルダの選択"; }

// The window's status line while folders given to it are walked for their drawings.
std::string FolderSearchNote();

// What the window shows once a walk of `folders` has ended: `found` drawings, of which `listed`
// were new to the target list (the others were listed already). The forms a window shows where
// it has less room, longest first; the tooltip says it all, the folders included.
std::vector<std::string> FoundDrawingsTexts(std::size_t found, std::size_t listed);
std::string FoundDrawingsToolTip(const std::vector<std::string>& folders, std::size_t found, std::size_t listed);

// The folders given to the window hold no drawing, in them or below them.
std::string NoDrawingsInFoldersMessage(const std::vector<std::string>& folders);

// A walk met folders it could not list; their drawings are not in the list. At most a few are
// named, each with the system's words.
std::string UnreadableFoldersMessage(const std::vector<batch::UnreadableFolder>& folders);

// A run asked for while folders are still being walked.
std::string RunWhileSearchingMessage();

}  // namespace kestrin::messages
