#include "desk/typed_folder.h"

#include <string>

#include "desk/white_space.h"
#include "platform/file_access.h"

namespace kestrin::desk {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" and the like become their bytes; a "%" not followed by two hex digits stays.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '/' || c == '\\';
#else
    return c == '/';
#endif
}

bool StartsWithFileScheme(std::string_view text) {
    if (text.size() < 5 || text[4] != ':') return false;
    for (std::size_t i = 0; i < 4; ++i) {
        if ((text[i] | 0x20) != "file"[i]) return false;
    }
    return true;
}

// The local path of a file: URL: file:///C:/plans, file://localhost/home/plans, file://server/share.
std::string LocalPathOfFileUrl(std::string_view url) {
    std::string_view rest = url.substr(5);
    if (rest.substr(0, 2) != "//") return PercentDecoded(rest);
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    std::string path = PercentDecoded(slash == std::string_view::npos ? std::string_view() : rest.substr(slash));
    if (!host.empty() && host != "localhost") return "//" + std::string(host) + path;
    // "/C:/plans" is the drive's path.
    if (path.size() >= 3 && path[0] == '/' && path[2] == ':' && ((path[1] | 0x20) >= 'a' && (path[1] | 0x20) <= 'z')) {
        path.erase(0, 1);
    }
    return path;
}

}  // namespace

std::filesystem::path TypedFolder(std::string_view typed, const std::filesystem::path& current) {
    std::string text = TrimWhiteSpace(typed);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = TrimWhiteSpace(text.substr(1, text.size() - 2));
    if (StartsWithFileScheme(text)) text = LocalPathOfFileUrl(text);
    if (text.empty()) return {};
    // A UNC path (\\server\share) is absolute as it stands; not every build of the path library
    // reads the server as the path's root, and lexically_normal would join its two separators.
    if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) {
        return platform::PathFromUtf8(text).make_preferred();
    }
    std::filesystem::path folder = (current / platform::PathFromUtf8(text)).lexically_normal();
    if (folder.filename().empty() && folder.has_relative_path()) folder = folder.parent_path();
    return folder;
}

}  // namespace kestrin::desk
