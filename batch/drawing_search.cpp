#include "batch/drawing_search.h"

#include <algorithm>
#include <unordered_set>

#include "platform/file_access.h"
#include "platform/file_identity.h"
#include "platform/folder_listing.h"

namespace kestrin::batch {
namespace {

namespace fs = std::filesystem;

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

class Search {
public:
    Search(FoundDrawings& found, const std::atomic<bool>* stopped) : found_(found), stopped_(stopped) {}

    void take(RunEntry entry) {
        if (seen_.insert(keys_.of(platform::PathFromUtf8(entry.input))).second) {
            found_.entries.push_back(std::move(entry));
        } else if (entry.walkedFolder.empty()) {
            found_.namedAgain.push_back(std::move(entry.input));
        }
    }

    void walk(const std::string& root, const fs::path& folder, const fs::path& treeFolder) {
        if (stopped_ != nullptr && stopped_->load(std::memory_order_relaxed)) return;
        Result<std::vector<platform::FolderItem>, platform::FileError> listed = platform::ListFolder(folder);
        if (!listed) {
            found_.unreadableFolders.push_back({platform::PathToUtf8(folder), listed.error().detail});
            return;
        }
        std::vector<platform::FolderItem>& items = listed.value();
        std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        for (const platform::FolderItem& item : items) {
            const fs::path name = platform::PathFromUtf8(item.name);
            if (item.kind == platform::FolderItem::Kind::file && IsDrawingFileName(item.name)) {
                take({platform::PathToUtf8(folder / name), platform::PathToUtf8(treeFolder), root});
            } else if (item.kind == platform::FolderItem::Kind::folder &&
                       !EqualsIgnoringAsciiCase(item.name, kBackupFolderName)) {
                walk(root, folder / name, treeFolder / name);
            }
        }
    }

private:
    FoundDrawings& found_;
    const std::atomic<bool>* stopped_;
    platform::SameFileKeys keys_;
    std::unordered_set<std::string> seen_;
};

}  // namespace

bool IsDrawingFileName(std::string_view name) {
    constexpr std::string_view kExtension = ".jww";
    return name.size() > kExtension.size() && !name.starts_with(platform::kTemporaryFilePrefix) &&
           EqualsIgnoringAsciiCase(name.substr(name.size() - kExtension.size()), kExtension);
}

Result<FoundDrawings, FolderNamed> FindDrawings(const std::vector<std::string>& names, bool recursive,
                                                const std::atomic<bool>* stopped) {
    std::vector<bool> isFolder(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        isFolder[i] = platform::IsFolder(platform::PathFromUtf8(names[i]));
        if (isFolder[i] && !recursive) return Failure(FolderNamed{names[i]});
    }
    FoundDrawings found;
    found.entries.reserve(names.size());
    Search search(found, stopped);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (isFolder[i]) {
            search.walk(names[i], platform::PathFromUtf8(names[i]), fs::path());
        } else {
            search.take({names[i], {}, {}});
        }
    }
    return found;
}

}  // namespace kestrin::batch
