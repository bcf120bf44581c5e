// Window core (no toolkit): the folder a path typed or pasted into the output folder's path field
// stands for, so that both windows read it by one rule: white space around it, the double quotes
// of Explorer's "Copy as path", a file: URL (percent-encoded, "localhost" or no host; a host makes
// it a UNC path), and a path relative to the output folder are all accepted.
#pragma once

#include <filesystem>
#include <string_view>

namespace kestrin::desk {

// The folder `typed` names, made absolute against `current` (the output folder) and cleaned of
// "." and ".." and a trailing separator; empty when nothing is typed. Whether it exists is the
// window's question.
std::filesystem::path TypedFolder(std::string_view typed, const std::filesystem::path& current);

}  // namespace kestrin::desk
