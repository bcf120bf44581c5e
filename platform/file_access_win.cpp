// The file access of Windows: UTF-16 paths, handles, and the system's own error texts.
#include "platform/file_access.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/long_path_win.h"
#include "platform/unique_handle_win.h"
#include "platform/wide_text_win.h"

namespace kestrin::platform {
namespace {

using windows::SystemErrorText;

// A failure the system reported with `error`.
FileError SystemFailure(FileFailure what, DWORD error) {
    return FileError{what, SystemErrorText(error), CauseOfSystemError(static_cast<int>(error)), static_cast<int>(error)};
}

using Handle = windows::UniqueHandle;

bool MeansMissing(DWORD error) {
    // ERROR_INVALID_NAME: a name Windows cannot hold (a "*" left unexpanded) names no file.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
           error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH || error == ERROR_BAD_NET_NAME;
}

// A tag for a temporary file name. It only has to differ between attempts and between threads and
// processes writing into one folder; the file is created exclusively, so a name already taken
// costs one more attempt, never a file written through.
std::string TemporaryTag(int attempt) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    std::uint64_t x = static_cast<std::uint64_t>(counter.QuadPart);
    x ^= static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32;
    x ^= static_cast<std::uint64_t>(::GetCurrentThreadId()) * 0x9E3779B97F4A7C15ull;
    x += static_cast<std::uint64_t>(attempt) * 0xBF58476D1CE4E5B9ull;
    std::string tag;
    for (int i = 0; i < 10; ++i) {
        x ^= x >> 31;
        x *= 0x94D049BB133111EBull;
        x ^= x >> 29;
        tag.push_back(kDigits[x % 36]);
    }
    return tag;
}

// A virus scanner or an indexer that opens a fresh file for a moment, or still holds the file
// being replaced, makes putting the new file in place fail with a sharing error for a while; on
// shares and with the scanners common in Japan that can last a second. Such failures are tried
// again, with growing pauses, for about 1.5 s in all before the failure counts.
constexpr int kPlacingAttempts = 9;  // pauses of 20, 40, 80, 160, 300, 300, 300, 300 ms

bool SharingFailure(DWORD error) {
    // ReplaceFileW's own two codes for a file it could not delete or rename: both files kept their
    // names, mostly because another program holds one of them.
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_UNABLE_TO_REMOVE_REPLACED || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
}

bool Passing(DWORD error, const std::wstring& destination) {
    if (SharingFailure(error)) return true;
    // Access is also refused while a file is being deleted; a plain file, not a read-only one.
    const DWORD target = ::GetFileAttributesW(destination.c_str());
    return error == ERROR_ACCESS_DENIED && target != INVALID_FILE_ATTRIBUTES &&
           (target & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

void PauseBeforeAttempt(int attempt) { ::Sleep(std::min(20u << attempt, 300u)); }

// Puts the finished temporary file in place of the destination. An existing file is replaced
// with ReplaceFileW, which gives the new file the old one's security (its access rights, its EFS
// encryption), its streams, its creation time and its short name; the old file is kept under
// `backup` until the new one is in place, so that no partial failure loses it. Where the file
// system refuses ReplaceFileW (FAT, some network file systems), and for a new file, the temporary
// file is moved into place.
bool PutInPlace(const std::wstring& temporary, const std::wstring& destination, const std::wstring& backup,
                bool replacing, bool refuseReplace, DWORD& error, bool& replacedInPlace) {
    bool replace = replacing && !refuseReplace;
    replacedInPlace = false;
    for (int attempt = 0;; ++attempt) {
        if (replace) {
            if (::ReplaceFileW(destination.c_str(), temporary.c_str(), backup.c_str(),
                               REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)) {
                ::DeleteFileW(backup.c_str());
                replacedInPlace = true;
                return true;
            }
            error = ::GetLastError();
            if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) {
                // The old file is under the backup's name, the new one still under its temporary
                // name: the new one is moved into the free name, or else the old one back.
                if (::MoveFileExW(temporary.c_str(), destination.c_str(), MOVEFILE_WRITE_THROUGH)) {
                    ::DeleteFileW(backup.c_str());
                    return true;
                }
                error = ::GetLastError();
                ::MoveFileExW(backup.c_str(), destination.c_str(), MOVEFILE_WRITE_THROUGH);
                return false;
            }
            if (!SharingFailure(error)) {
                // Both files kept their names: the file system, or the rights on a share (which
                // ReplaceFileW needs to carry the security over), do not let it replace this way.
                replace = false;
                continue;
            }
        } else {
            if (::MoveFileExW(temporary.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                return true;
            }
            error = ::GetLastError();
            if (!Passing(error, destination)) return false;
        }
        if (attempt + 1 >= kPlacingAttempts) return false;
        PauseBeforeAttempt(attempt);
    }
}

}  // namespace

FileCause CauseOfSystemError(int code) {
    switch (static_cast<DWORD>(code)) {
        case ERROR_ACCESS_DENIED: return FileCause::accessDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return FileCause::diskFull;
        case ERROR_WRITE_PROTECT: return FileCause::readOnlyVolume;
        case ERROR_FILENAME_EXCED_RANGE: return FileCause::nameTooLong;
        case ERROR_WRITE_FAULT:
        case ERROR_READ_FAULT:
        case ERROR_CRC: return FileCause::ioError;
        case ERROR_FILE_TOO_LARGE: return FileCause::fileTooLarge;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return FileCause::inUse;
        case ERROR_INVALID_NAME: return FileCause::invalidName;
        default: return FileCause::unknown;
    }
}

std::filesystem::path PathFromUtf8(std::string_view utf8) { return std::filesystem::path(windows::WideFromUtf8(utf8)); }
std::string PathToUtf8(const std::filesystem::path& path) { return windows::Utf8FromWide(path.native()); }

// A folder's attributes say nothing about who may write in it (an installed program's folder is
// read-only through its access rights alone), so a hidden file is made there and goes again
// when its handle is closed.
bool IsWritableFolder(const std::filesystem::path& folder) {
    const std::filesystem::path longFolder = windows::LongPathForm(folder);
    const DWORD attributes = ::GetFileAttributesW(longFolder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
    const std::filesystem::path probe =
        longFolder / (std::wstring(L".kestrin-") + std::to_wstring(::GetCurrentProcessId()) + L"-folder-check.tmp");
    Handle file{::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr)};
    return file.valid();
}

namespace {

template <class Room>
Result<void, FileError> ReadWholeFileInto(const std::filesystem::path& path, std::size_t limit, Room& into,
                                         ReadFileState* state) {
    into.clear();
    if (state) *state = ReadFileState{};  // a replace on Windows looks at its destination itself
    const auto failure = [](FileFailure what, std::string detail, FileCause cause) {
        return Failure(FileError{what, std::move(detail), cause, 0});
    };
    // Backup semantics let a folder be opened, so that it is told apart from a file that cannot be.
    Handle file{::CreateFileW(windows::LongPathForm(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
    if (!file.valid()) {
        const DWORD error = ::GetLastError();
        return Failure(SystemFailure(MeansMissing(error) ? FileFailure::missing : FileFailure::unreadable, error));
    }
    // A pipe, a console or another device: it is never read, so it is never waited on.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        return failure(FileFailure::notRegular, "it is not a regular file", FileCause::notRegularFile);
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file.get(), &info)) {
        return Failure(SystemFailure(FileFailure::unreadable, ::GetLastError()));
    }
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return failure(FileFailure::notRegular, "it is a folder", FileCause::folder);
    const std::uint64_t size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    if (size > limit) return failure(FileFailure::tooLarge, "the file is too large", FileCause::overLimit);
    char* const room = into.resizeForOverwrite(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < size) {
        const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(size - done, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(file.get(), room + done, want, &got, nullptr)) {
            const DWORD error = ::GetLastError();
            into.clear();
            return Failure(SystemFailure(FileFailure::unreadable, error));
        }
        if (got == 0) break;  // the file shrank while it was read
        done += got;
    }
    into.shrink(done);
    return {};
}

// A string as room for the bytes: growing it fills what it grows into.
struct StringRoom {
    std::string& bytes;
    void clear() { bytes.clear(); }
    char* resizeForOverwrite(std::size_t size) {
        bytes.resize(size);
        return bytes.data();
    }
    void shrink(std::size_t size) { bytes.resize(size); }
};

}  // namespace

Result<void, FileError> ReadWholeFile(const std::filesystem::path& path, std::size_t limit, std::string& into,
                                      ReadFileState* state) {
    StringRoom room{into};
    return ReadWholeFileInto(path, limit, room, state);
}

Result<void, FileError> ReadWholeFile(const std::filesystem::path& path, std::size_t limit, FileBytes& into,
                                      ReadFileState* state) {
    return ReadWholeFileInto(path, limit, into, state);
}

Result<void, FileError> ReplaceFileSafely(const std::filesystem::path& given, std::string_view bytes,
                                          const WriteFaults* faults) {
    const auto notWritten = [](DWORD error) { return Failure(SystemFailure(FileFailure::notWritten, error)); };
    const std::filesystem::path path = windows::LongPathForm(given);
    // A read-only file is not replaced: Windows refuses the move over it, and so does this on
    // every system that would not (Wine run by the administrator), before anything is written.
    const DWORD existing = ::GetFileAttributesW(path.c_str());
    const bool replacing = existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY) == 0;
    if (replacing && (existing & FILE_ATTRIBUTE_READONLY)) {
        return Failure(FileError{FileFailure::readOnly, SystemErrorText(ERROR_ACCESS_DENIED), FileCause::readOnlyFile,
                                 static_cast<int>(ERROR_ACCESS_DENIED)});
    }
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(L".");
    std::filesystem::path temporary;
    std::wstring tag;
    Handle file;
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 16 && !file.valid(); ++attempt) {
        tag = windows::WideFromUtf8(kTemporaryFilePrefix) + windows::WideFromUtf8(TemporaryTag(attempt));
        temporary = folder / (tag + L".tmp");
        // Hidden while it is being written; it takes the replaced file's attributes before the move.
        file = Handle(::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN,
                                    nullptr));
        if (!file.valid()) {
            error = ::GetLastError();
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
        }
    }
    if (!file.valid()) return notWritten(error);
    // Where the replaced file waits, under the same hidden prefix, until the new one is in place.
    const std::filesystem::path backup = folder / (tag + L".old");
    auto fail = [&](DWORD code) {
        file.close();
        ::DeleteFileW(temporary.c_str());
        return notWritten(code);
    };

    // What is being replaced (same-name runs) keeps its attributes, also where it is moved over.
    constexpr DWORD kKept = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    DWORD attributes = replacing ? existing & kKept : FILE_ATTRIBUTE_ARCHIVE;
    if (attributes == 0) attributes = FILE_ATTRIBUTE_NORMAL;

    constexpr std::size_t kChunk = 1 << 20;
    std::size_t done = 0;
    int writeNumber = 0;
    while (done < bytes.size()) {
        ++writeNumber;
        if (faults && faults->failWriteNumber == writeNumber) return fail(ERROR_DISK_FULL);
        const DWORD want = static_cast<DWORD>(std::min(kChunk, bytes.size() - done));
        DWORD wrote = 0;
        if (!::WriteFile(file.get(), bytes.data() + done, want, &wrote, nullptr)) return fail(::GetLastError());
        if (wrote == 0) return fail(ERROR_DISK_FULL);
        done += wrote;
    }
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes;
    if (!::SetFileInformationByHandle(file.get(), FileBasicInfo, &basic, sizeof basic)) return fail(::GetLastError());
    // A file that replaces another must be on the disk before the move, or a power cut could
    // leave neither the old file nor the new one; a new file puts nothing at risk.
    if (faults && faults->failFlush) return fail(ERROR_WRITE_FAULT);
    if (replacing && !::FlushFileBuffers(file.get())) return fail(::GetLastError());
    if (!file.close()) {
        error = ::GetLastError();
        ::DeleteFileW(temporary.c_str());
        return notWritten(error);
    }
    bool replacedInPlace = false;
    if (faults && faults->failRename) {
        error = ERROR_WRITE_FAULT;
    } else if (PutInPlace(temporary.native(), path.native(), backup.native(), replacing,
                          (faults && faults->refuseReplace) || (existing & FILE_ATTRIBUTE_REPARSE_POINT), error,
                          replacedInPlace)) {
        if (faults && faults->replacedInPlace) *faults->replacedInPlace = replacedInPlace;
        return {};
    }
    ::DeleteFileW(temporary.c_str());
    return notWritten(error);
}

}  // namespace kestrin::platform
