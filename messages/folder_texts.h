// What the user is told about folders among the names of a run.
#pragma once

#include <string>

namespace kestrin::messages {

// A folder named without asking for folders to be walked; nothing has been read.
std::string FolderNeedsRecursiveMessage(const std::string& folder);

// A folder below a walked folder that could not be listed; its drawings are not in the run.
std::string UnreadableFolderMessage(const std::string& folder, const std::string& detail);

}  // namespace kestrin::messages
