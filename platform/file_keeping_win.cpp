/*
 * Makes the second name with a hard link, or with a flushed copy where linking fails for another
 * reason than a taken name. The attributes are read first, so that a missing source gives false
 * before anything is created.
 */
#include <windows.h>

#include "platform/file_keeping.h"
#include "platform/wide_text_win.h"

namespace kestrin::platform {
namespace {

Failure<FileError> NotKept(DWORD error) {
    return Failure(FileError{FileFailure::notWritten, windows::SystemErrorText(error)});
}

}  // namespace

Result<bool, FileError> KeepFileAs(const std::filesystem::path& file, const std::filesystem::path& kept) {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return false;
        return NotKept(error);
    }
    if (::CreateHardLinkW(kept.c_str(), file.c_str(), nullptr)) return true;
    const DWORD linkError = ::GetLastError();
    if (linkError == ERROR_ALREADY_EXISTS || linkError == ERROR_FILE_EXISTS) return NotKept(linkError);
    // FAT drives, many network shares: a copy, never over an existing file, flushed to the disk.
    if (!::CopyFileW(file.c_str(), kept.c_str(), TRUE)) return NotKept(::GetLastError());
    // FlushFileBuffers needs a handle with write access, so the finished copy is opened once more.
    const HANDLE copy = ::CreateFileW(kept.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (copy == INVALID_HANDLE_VALUE) return NotKept(::GetLastError());
    const bool flushed = ::FlushFileBuffers(copy) != 0;
    // Read before CloseHandle, which may overwrite it; it counts only if the flush failed.
    const DWORD error = ::GetLastError();
    ::CloseHandle(copy);
    if (!flushed) return NotKept(error);
    return true;
}

}  // namespace kestrin::platform
