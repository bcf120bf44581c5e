#include "platform/folder_listing.h"

#include <algorithm>
#include <system_error>

namespace kestrin::platform {

std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> subfolders;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError)) subfolders.push_back(it->path());
    }
    std::sort(subfolders.begin(), subfolders.end());
    return subfolders;
}

}  // namespace kestrin::platform
