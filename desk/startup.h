// Window core (no toolkit): what the window starts with, the output folder and the names the
// command line gave, and whether this copy of the program starts at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desk/instance_lock.h"

namespace kestrin::desk {

struct StartupState {
    std::filesystem::path outputFolder;    // the folder the run writes into until the user picks another
    // The command-line names that pass the "JWW" test and the folders among them, as given.
    std::vector<std::string> targetNames;
    // The first preset among the command line's names (desk/window_presets.h); none: the
    // window starts with its initial settings.
    std::optional<std::string> presetFile = std::nullopt;
    // The user's settings folder, where the last run's settings are kept; the front-end knows
    // where it lies on its system. Empty: none are kept.
    std::filesystem::path userSettingsFolder{};
};

// The user's folders start-up chooses from.
struct UserFolders {
    std::filesystem::path own;        // the user's own files: the home folder (on Windows the profile)
    std::filesystem::path documents;  // where drawings go otherwise: home (on Windows Documents)
};

// The program's own folder where it is a copy the user keeps among their own files (inside
// `user.own`) and can write to; otherwise — a program the system installed (/usr/bin, Program
// Files, a build tree outside the home folder), or one whose folder cannot be written —
// `user.documents`; the current folder where there is no such folder either.
std::filesystem::path InitialOutputFolder(const std::filesystem::path& programFolder, const UserFolders& user);

// The command line's tokens: the argument text split by SplitArgumentText where the system hands
// the program one string (Windows), otherwise every argument as it was handed over, one token each.
std::vector<std::string> CommandLineTokens(const std::optional<std::string>& argumentText,
                                           const std::vector<std::string>& arguments);

// Every token is a name as given; names that fail the "JWW" test and are no folder are dropped
// without a message, but for the first preset, which the window starts with. The others are
// taken by their full paths from `currentFolder` (as the file dialog and a drop give them), or as
// given where that folder is not known.
StartupState StartupFromArguments(const std::vector<std::string>& tokens, const std::filesystem::path& programFolder,
                                  const UserFolders& user, const std::filesystem::path& currentFolder);

// What a second copy hands to the copy that runs: the names that pass the "JWW" test and the
// folders, then the first preset, as full paths from the second copy's current folder (the
// running copy's is another); a relative name is dropped when the current folder is not known.
std::vector<std::string> NamesToHandOver(const std::vector<std::string>& tokens,
                                         const std::filesystem::path& currentFolder);

// A second copy started while one runs hands its names over, ends at once and shows nothing;
// without a lock to be had (no runtime folder) the copy starts all the same.
inline bool ProgramStarts(InstanceLock::Status lock) { return lock != InstanceLock::Status::heldByOther; }

}  // namespace kestrin::desk
