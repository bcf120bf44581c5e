// Paths longer than the old 260-character limit. Windows takes them only in the long form
// ("\\?\C:\..." or "\\?\UNC\server\share\...") unless the machine has opted in through its
// registry; used by the Windows implementations of this folder only.
#pragma once

#include <string>

namespace kestrin::platform::windows {

// The path as a Windows function takes it: unchanged when it is short enough for every function
// (below 248 characters, the limit of a folder's name) or already in the long form; otherwise made
// absolute, its "." and ".." resolved and "/" turned into "\", in the long form.
std::wstring LongPathForm(const std::wstring& path);

}  // namespace kestrin::platform::windows
