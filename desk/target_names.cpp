#include "desk/target_names.h"

#include <filesystem>
#include <system_error>

#include "platform/file_access.h"

namespace kestrin::desk {
namespace {

constexpr char kSystemSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

std::size_t LastSeparator(std::string_view path) {
    if constexpr (kSystemSeparator == '/') return path.rfind('/');
    return path.find_last_of(std::string_view("/\\"));
}

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// The three characters are ASCII, so a name passes exactly when its last three bytes do: no other
// character's capital is "J" or "W", and the last byte of a longer character is never ASCII.
bool HasJwwEnding(std::string_view name) {
    if (name.size() < 3) return false;
    const std::string_view end = name.substr(name.size() - 3);
    return AsciiUpper(end[0]) == 'J' && AsciiUpper(end[1]) == 'W' && AsciiUpper(end[2]) == 'W';
}

std::vector<std::string> ListedNames(const std::vector<std::string>& names) {
    std::vector<std::string> listed;
    for (const std::string& name : names) {
        if (HasJwwEnding(name)) listed.push_back(name);
    }
    return listed;
}

std::string FolderOfEntry(std::string_view entry) {
    const std::size_t separator = LastSeparator(entry);
    if (separator == std::string_view::npos) {
        std::error_code error;
        return platform::PathToUtf8(std::filesystem::current_path(error)) + kSystemSeparator;
    }
    return std::string(entry.substr(0, separator + 1));
}

std::string AbsoluteName(std::string_view name, const std::filesystem::path& currentFolder) {
    if constexpr (kSystemSeparator == '\\') {
        // A network path ("\\server\share\plan.jww") names its own root, which not every
        // library's path type takes for one.
        const auto separator = [](char c) { return c == '\\' || c == '/'; };
        if (name.size() > 2 && separator(name[0]) && separator(name[1])) return std::string(name);
    }
    const std::filesystem::path given = platform::PathFromUtf8(name);
    std::filesystem::path full = currentFolder / given;
    if (!full.is_absolute()) {
        // On Windows a drive's own folder ("D:plan.jww" from a folder on C:) is the system's to know.
        std::error_code error;
        if (currentFolder.empty() || !given.has_root_name()) return {};
        full = std::filesystem::absolute(given, error);
        if (error || !full.is_absolute()) return {};
    }
    std::filesystem::path kept;
    for (const std::filesystem::path& step : full) {
        if (step != ".") kept /= step;
    }
    return platform::PathToUtf8(kept);
}

}  // namespace kestrin::desk
