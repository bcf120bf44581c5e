/*
 * Asks Windows where the program and the user's folders are, and answers with an empty path
 * instead of an error when it gets none. The output candidate is the executable's folder, withheld
 * when that lies below the temporary folder; both are first brought to one comparable spelling.
 * The documents, profile and settings folders share a single known-folder lookup.
 */
#include "win32/program_folders.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

namespace kestrin::win32 {

std::filesystem::path ProgramFolder() {
    // A long path is up to 32,767 characters.
    std::wstring name(32768, L'\0');
    const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    // A result that fills the buffer means the path was cut off, so it counts as a failure like
    // zero.
    if (length == 0 || length >= name.size()) return {};
    name.resize(length);
    return std::filesystem::path(name).parent_path();
}

namespace {

// The long form of an existing folder (%TEMP% holds short 8.3 names when the user's name is long),
// in capitals, to compare as the file system compares names.
std::wstring ComparableFolder(const std::wstring& folder) {
    std::wstring name(32768, L'\0');
    DWORD length = ::GetLongPathNameW(folder.c_str(), name.data(), static_cast<DWORD>(name.size()));
    // When there is no long form to be had, the folder is compared as it was given.
    if (length == 0 || length >= name.size()) {
        name = folder;
    } else {
        name.resize(length);
    }
    while (!name.empty() && (name.back() == L'\\' || name.back() == L'/')) name.pop_back();
    if (!name.empty()) ::CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    return name;
}

}  // namespace

std::filesystem::path OutputFolderCandidate() {
    const std::filesystem::path program = ProgramFolder();
    wchar_t temporary[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, temporary);
    if (program.empty() || length == 0 || length > MAX_PATH) return program;
    const std::wstring temp = ComparableFolder(temporary);
    const std::wstring here = ComparableFolder(program.native());
    // The separator after the prefix keeps siblings apart: with C:\TEMP, C:\TEMP\X is inside but
    // C:\TEMPLATES is not. The size test comes first so that here[temp.size()] is a character of
    // the name.
    const bool insideTemporary = !temp.empty() && here.size() > temp.size() &&
                                 here.compare(0, temp.size(), temp) == 0 && here[temp.size()] == L'\\';
    return insideTemporary ? std::filesystem::path() : program;
}

namespace {

std::filesystem::path KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR folder = nullptr;
    std::filesystem::path known;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &folder))) known = folder;
    ::CoTaskMemFree(folder);
    return known;
}

}  // namespace

std::filesystem::path DocumentsFolder() { return KnownFolder(FOLDERID_Documents); }

std::filesystem::path ProfileFolder() { return KnownFolder(FOLDERID_Profile); }

std::filesystem::path UserSettingsFolder() {
    const std::filesystem::path roaming = KnownFolder(FOLDERID_RoamingAppData);
    // Appending to an empty path would give the relative folder "Kestrin", which depends on the
    // current directory.
    return roaming.empty() ? roaming : roaming / L"Kestrin";
}

}  // namespace kestrin::win32
