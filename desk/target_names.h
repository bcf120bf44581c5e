// Window core (no toolkit): which names become target list entries, and the folder an entry lies
// in. Entries are UTF-8 text exactly as given.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kestrin::desk {

// True when the last three characters of `name` (the whole name when it is shorter) are "JWW"
// in any case: "plan.jww", "PLAN.JWW" and "planjww" pass, "plan.jw" and "ｐｌａｎ.ｊｗｗ" do not.
bool HasJwwEnding(std::string_view name);

// The names that pass HasJwwEnding, unchanged and in their order; the others are dropped.
std::vector<std::string> ListedNames(const std::vector<std::string>& names);

// The folder of an entry: the entry cut after its last path separator ("/", and "\\" where that
// is the system's own), the separator kept, so "/a/plan.jww/plan.jww" gives "/a/plan.jww/". A
// name without a separator lies in the current folder, from which the run reads it; its folder
// is the current folder, ending in a separator.
std::string FolderOfEntry(std::string_view entry);

// `name` as a full path, for a copy of the program whose current folder is another: a relative
// name is taken from `currentFolder` (on Windows a name without a drive takes the folder's, and a
// network path "\\server\share\..." stays as it is), and "." steps are left out; ".." steps stay, since a folder reached through a link has another
// parent than its path shows. Empty when the name is relative and `currentFolder` is empty (not
// known).
std::string AbsoluteName(std::string_view name, const std::filesystem::path& currentFolder);

}  // namespace kestrin::desk
