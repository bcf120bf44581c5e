// Win32 front-end: the folders start-up chooses the output folder from.
#pragma once

#include <filesystem>

namespace kestrin::win32 {

// The folder kestrin.exe is in; empty when the system does not say.
std::filesystem::path ProgramFolder();
// The user's Documents folder, where a program under Program Files writes; empty when none.
std::filesystem::path DocumentsFolder();

}  // namespace kestrin::win32
