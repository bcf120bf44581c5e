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

}  // namespace kestrin::platform
