/*
 * Makes the waiting pipe as a named pipe held open by its handle, and symbolic links through the
 * Windows API.
 */
#include "tests/support/system_files.h"

#include <windows.h>

#include <atomic>

#include <gtest/gtest.h>

namespace kestrin::testing {

WaitingPipe::WaitingPipe(const TemporaryFolder&) {
    static std::atomic<int> counter{0};
    // Process id and counter keep names distinct across and within test programs: process 1234's
    // second pipe ends in "1234-2".
    path_ = "\\\\.\\pipe\\kestrin-test-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++counter);
    const std::wstring name(path_.begin(), path_.end());  // ASCII
    HANDLE pipe = ::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                     nullptr);
    EXPECT_NE(pipe, INVALID_HANDLE_VALUE) << path_ << ": error " << ::GetLastError();
    // INVALID_HANDLE_VALUE is not null, so storing it would make the destructor close it.
    if (pipe != INVALID_HANDLE_VALUE) handle_ = pipe;
}

WaitingPipe::~WaitingPipe() {
    if (handle_) ::CloseHandle(static_cast<HANDLE>(handle_));
}

bool MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
    if (!::CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) return false;
    // Some systems (Wine) answer success and make nothing.
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set and would pass the reparse test alone.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace kestrin::testing
