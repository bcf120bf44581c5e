// Win32 front-end: the folders start-up chooses the output folder from.
#pragma once

#include <filesystem>

namespace kestrin::win32 {

// The folder kestrin.exe is in; empty when the system does not say.
std::filesystem::path ProgramFolder();
// The folder a run writes into at start: the program's own folder, except where it runs from
// the temporary folder (Explorer extracts a program started from inside a zip there, where nobody
// would look for the results) — then, as for a folder that cannot be written, Documents.
std::filesystem::path OutputFolderCandidate();
// The user's Documents folder, where an installed program writes; empty when none.
std::filesystem::path DocumentsFolder();
// The user's profile folder (C:\Users\name), which holds the user's own files; empty when none.
std::filesystem::path ProfileFolder();
// Where the program keeps the user's settings (the last run's): %APPDATA%\Kestrin; empty when
// the system names no such folder.
std::filesystem::path UserSettingsFolder();

}  // namespace kestrin::win32
