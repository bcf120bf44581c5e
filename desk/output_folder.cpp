/*
 * Checks and cleans folder paths and lays them out as indented rows. Typed text goes through
 * TypedFolder and then NormalisedFolder, whose empty path stands for any failure and becomes a
 * note. FolderRows builds on FolderChainRows, so the chain comes first and its length is the
 * subfolders' depth.
 */
#include "desk/output_folder.h"

#include <algorithm>
#include <system_error>

#include "desk/typed_folder.h"
#include "desk/white_space.h"
#include "messages/window_texts.h"
#include "platform/file_access.h"
#include "platform/folder_listing.h"

namespace kestrin::desk {

std::filesystem::path NormalisedFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // With the error code, a failed check reads as "not a folder" instead of throwing.
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return {};
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    if (error) return {};
    // Works on the text alone, so links are not resolved; "/a/b/.." becomes "/a/", whose separator
    // is dropped below.
    absolute = absolute.lexically_normal().make_preferred();
    // "C:\data\" names the folder "C:\data"; only a root keeps its separator.
    if (absolute != absolute.root_path() && !absolute.has_filename()) absolute = absolute.parent_path();
    return absolute;
}

std::vector<FolderRow> FolderChainRows(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> chain;
    for (std::filesystem::path step = folder;; step = step.parent_path()) {
        chain.push_back(step);
        // A root is its own parent, so the walk needs this stop; "/a/b" collects "/a/b", "/a",
        // "/".
        if (step == step.root_path() || !step.has_relative_path() || step.parent_path() == step) break;
    }
    std::reverse(chain.begin(), chain.end());
    std::vector<FolderRow> rows;
    for (const std::filesystem::path& step : chain) {
        const bool root = step == step.root_path();
        // The size before the push is the depth: 0 for "/", 1 for "/a".
        rows.push_back({step, platform::PathToUtf8(root ? step : step.filename()), static_cast<int>(rows.size()), true});
    }
    return rows;
}

std::vector<FolderRow> FolderRows(const std::filesystem::path& folder) {
    std::vector<FolderRow> rows = FolderChainRows(folder);
    const int depth = static_cast<int>(rows.size());
    // In the order the system's file manager shows them.
    for (const std::filesystem::path& subfolder : platform::Subfolders(folder)) {
        rows.push_back({subfolder, platform::PathToUtf8(subfolder.filename()), depth, false});
    }
    return rows;
}

TypedFolderEntered EnterTypedFolder(std::string_view typed, const std::filesystem::path& current) {
    const std::filesystem::path folder = NormalisedFolder(TypedFolder(typed, current));
    if (!folder.empty()) return {folder, {}};
    return {{}, messages::FolderNotFoundNote(TrimWhiteSpace(typed))};
}

}  // namespace kestrin::desk
