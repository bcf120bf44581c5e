#include "platform/file_identity.h"

#include "platform/file_access.h"

namespace kestrin::platform {

// The path is made absolute first: of a relative path none of which exists yet (an output in the
// current folder), weakly_canonical keeps the relative spelling, which would then never meet the
// absolute spelling of the same file.
std::string SameFileKey(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return PathToUtf8(path.lexically_normal());
    std::filesystem::path key = std::filesystem::weakly_canonical(absolute, error);
    if (error) key = absolute.lexically_normal();
    return PathToUtf8(key);
}

// A path that names a plain file in a folder takes the folder's key and its own name; one whose
// last part is a link, or that climbs out of a folder with "..", which a link below it would
// change, is resolved in full.
std::string SameFileKeys::of(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) return SameFileKey(path);
    for (const std::filesystem::path& part : absolute) {
        if (part == "..") return SameFileKey(path);
    }
    const std::filesystem::path normal = absolute.lexically_normal();
    const std::filesystem::path name = normal.filename();
    if (name.empty() || name == "." || name == "..") return SameFileKey(path);
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(normal, error))) return SameFileKey(path);
    const std::filesystem::path folder = normal.parent_path();
    auto [known, inserted] = folderKeys_.try_emplace(PathToUtf8(folder));
    if (inserted) known->second = SameFileKey(folder);
    return PathToUtf8(PathFromUtf8(known->second) / name);
}

}  // namespace kestrin::platform
