/*
 * Works out the first output folder and sorts the command line's tokens into targets and a preset.
 * The tokens come from CommandLineTokens and then go either to StartupFromArguments, for a copy
 * that opens its window, or to NamesToHandOver, for one that passes its names on. Both apply the
 * same test to a name, but they differ when no full path can be formed.
 */
#include "desk/startup.h"

#include <system_error>

#include "desk/argument_text_grammar.h"
#include "desk/target_names.h"
#include "desk/window_presets.h"
#include "platform/file_access.h"
#include "platform/folder_listing.h"

namespace kestrin::desk {

namespace {

// Whether `folder` is `root` or lies below it, both as the file system resolves them.
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& root) {
    if (folder.empty() || root.empty()) return false;
    std::error_code error;
    // Resolving both paths first makes links and dot segments compare by where they lead. A path
    // that cannot be resolved counts as outside.
    const std::filesystem::path resolvedFolder = std::filesystem::weakly_canonical(folder, error);
    if (error) return false;
    const std::filesystem::path resolvedRoot = std::filesystem::weakly_canonical(root, error);
    if (error) return false;
    auto inFolder = resolvedFolder.begin();
    // Comparing element by element keeps a shared beginning of a name from matching: /home/abc is
    // not inside /home/ab, because the elements abc and ab differ. A folder that runs out of
    // elements first lies above the root.
    for (auto inRoot = resolvedRoot.begin(); inRoot != resolvedRoot.end(); ++inRoot, ++inFolder) {
        if (inRoot->empty()) continue;  // the empty last element of a root that ends in a separator
        if (inFolder == resolvedFolder.end() || *inFolder != *inRoot) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path InitialOutputFolder(const std::filesystem::path& programFolder, const UserFolders& user) {
    if (IsInside(programFolder, user.own) && platform::IsWritableFolder(programFolder)) return programFolder;
    std::error_code error;
    if (!user.documents.empty() && std::filesystem::is_directory(user.documents, error)) return user.documents;
    if (!user.own.empty() && std::filesystem::is_directory(user.own, error)) return user.own;
    // The overload with an error code does not throw; if even this look-up fails, the result is an
    // empty path.
    return std::filesystem::current_path(error);  // an account without a home folder
}

std::vector<std::string> CommandLineTokens(const std::optional<std::string>& argumentText,
                                           const std::vector<std::string>& arguments) {
    // Argument text that is present wins even when it is empty; the separate arguments count only
    // when there is none.
    if (argumentText) return SplitArgumentText(*argumentText);
    return arguments;
}

StartupState StartupFromArguments(const std::vector<std::string>& tokens, const std::filesystem::path& programFolder,
                                  const UserFolders& user, const std::filesystem::path& currentFolder) {
    std::vector<std::string> names;
    for (const std::string& name : tokens) {
        // An empty token (a command line with no names at all) names no folder, not the current one.
        if (name.empty()) continue;
        std::string full = AbsoluteName(name, currentFolder);
        std::string taken = full.empty() ? name : std::move(full);
        // The ending is tested on the name as typed, but the folder test needs the resolved path,
        // since it asks the file system.
        if (HasJwwEnding(name) || platform::IsFolder(platform::PathFromUtf8(taken))) names.push_back(std::move(taken));
    }
    StartupState startup{InitialOutputFolder(programFolder, user), std::move(names)};
    // The search covers all tokens, including those the loop has just dropped.
    if (std::optional<std::string> preset = PresetAmongArguments(tokens)) {
        std::string full = AbsoluteName(*preset, currentFolder);
        startup.presetFile = full.empty() ? std::move(*preset) : std::move(full);
    }
    return startup;
}

std::vector<std::string> NamesToHandOver(const std::vector<std::string>& tokens,
                                         const std::filesystem::path& currentFolder) {
    std::vector<std::string> names;
    for (const std::string& name : tokens) {
        if (name.empty()) continue;
        std::string full = AbsoluteName(name, currentFolder);
        // Falling back to the name as given, as start-up does, would let the running copy read it
        // from its own current folder.
        if (full.empty()) continue;
        if (HasJwwEnding(name) || platform::IsFolder(platform::PathFromUtf8(full))) names.push_back(std::move(full));
    }
    if (const std::optional<std::string> preset = PresetAmongArguments(tokens)) {
        std::string full = AbsoluteName(*preset, currentFolder);
        if (!full.empty()) names.push_back(std::move(full));
    }
    return names;
}

}  // namespace kestrin::desk
