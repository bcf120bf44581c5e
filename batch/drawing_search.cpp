/*
 * Turns the names given to a run into its list of drawings in two passes: the first identifies
 * every name and can refuse the call, the second takes the files and walks the folders. One Search
 * serves both passes and holds the keys already taken next to the result it fills. Files named
 * directly and files met in a walk end in the same take, so a drawing reached both ways is listed
 * once.
 */
#include "batch/drawing_search.h"

#include <algorithm>
#include <unordered_set>

#include "platform/file_access.h"
#include "platform/file_identity.h"
#include "platform/folder_listing.h"

namespace kestrin::batch {
namespace {

namespace fs = std::filesystem;

// Folds only A to Z, so the bytes of other UTF-8 characters must match exactly and the locale
// plays no part.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// Refers to the caller's result and stop flag, so both must outlive it. Repeats are known only
// from its own seen_, so one object has to serve the whole call.
class Search {
public:
    Search(FoundDrawings& found, const std::atomic<bool>* stopped) : found_(found), stopped_(stopped) {}

    // The key and kind of a named path, found with the look that tells its key.
    platform::PathIdentity identify(const std::string& name) { return keys_.identify(platform::PathFromUtf8(name)); }

    void take(RunEntry entry) {
        std::string key = keys_.of(platform::PathFromUtf8(entry.input));
        take(std::move(entry), std::move(key));
    }

    // The first entry with a key wins. The entry is moved from only in the branch that uses it up,
    // so walkedFolder can still be tested for a repeat; being empty, it marks a drawing named
    // directly.
    void take(RunEntry entry, std::string key) {
        if (seen_.insert(std::move(key)).second) {
            found_.entries.push_back(std::move(entry));
        } else if (entry.walkedFolder.empty()) {
            found_.namedAgain.push_back(std::move(entry.input));
        }
    }

    // The root stays as it was named, while folder and treeFolder grow in step: for b.jww in
    // subfolder a of root D, the entry is D/a/b.jww with tree folder a and walked folder D.
    void walk(const std::string& root, const fs::path& folder, const fs::path& treeFolder) {
        // Relaxed order is enough: the flag only ends the walk, and nothing read here depends on
        // other data written before it.
        if (stopped_ != nullptr && stopped_->load(std::memory_order_relaxed)) return;
        Result<std::vector<platform::FolderItem>, platform::FileError> listed = platform::ListFolder(folder);
        if (!listed) {
            found_.unreadableFolders.push_back({platform::PathToUtf8(folder), listed.error().detail});
            return;
        }
        std::vector<platform::FolderItem>& items = listed.value();
        // Sorting makes the order independent of how the system lists a folder. Names compare by
        // byte, so B.jww comes before a.jww.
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
    // The size must exceed the extension's, so a file called just ".jww" is not taken.
    return name.size() > kExtension.size() && !name.starts_with(platform::kTemporaryFilePrefix) &&
           EqualsIgnoringAsciiCase(name.substr(name.size() - kExtension.size()), kExtension);
}

// Every name is looked at once, before anything is read: the look that gives its key for the
// drawings met twice also tells a folder from a file.
Result<FoundDrawings, FolderNamed> FindDrawings(const std::vector<std::string>& names, bool recursive,
                                                const std::atomic<bool>* stopped) {
    FoundDrawings found;
    found.entries.reserve(names.size());
    Search search(found, stopped);
    std::vector<platform::PathIdentity> named;
    named.reserve(names.size());
    for (const std::string& name : names) {
        named.push_back(search.identify(name));
        if (named.back().folder && !recursive) return Failure(FolderNamed{name});
    }
    // Needs the first loop complete: named[i] belongs to names[i], and its key is handed on so
    // that a file's identity is not asked for again.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (named[i].folder) {
            search.walk(names[i], platform::PathFromUtf8(names[i]), fs::path());
        } else {
            search.take({names[i], {}, {}}, std::move(named[i].key));
        }
    }
    return found;
}

}  // namespace kestrin::batch
