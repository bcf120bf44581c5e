/*
 * Reads a folder tree into memory and switches the process-wide current folder for an object's
 * lifetime.
 */
#include "tests/support/folder_state.h"

#include "tests/support/corpus.h"

namespace kestrin::testing {

namespace fs = std::filesystem;

std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        // Only regular files get an entry, so an empty folder leaves no trace.
        if (item.is_regular_file()) files[fs::relative(item.path(), folder).string()] = ReadFileBytes(item.path());
    }
    return files;
}

// The initializer saves the old folder before the body switches.
CurrentFolder::CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
CurrentFolder::~CurrentFolder() { fs::current_path(previous_); }

}  // namespace kestrin::testing
