#include "platform/folder_listing.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace kestrin::platform {

std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> subfolders;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError)) subfolders.push_back(it->path());
    }
    // Letter case ignored, as the desktops' file managers list folders; names that differ only in
    // case keep a fixed order, capitals first.
    const auto folded = [](const std::filesystem::path& path) {
        std::string name = path.filename().string();
        for (char& c : name) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        return name;
    };
    std::sort(subfolders.begin(), subfolders.end(), [&](const std::filesystem::path& a, const std::filesystem::path& b) {
        const std::string x = folded(a), y = folded(b);
        return x != y ? x < y : a.filename() < b.filename();
    });
    return subfolders;
}

}  // namespace kestrin::platform
