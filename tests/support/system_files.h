// Files of kinds that only some systems make: a pipe that a read would wait on, symbolic links.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/corpus.h"

namespace kestrin::testing {

// A pipe with nobody writing to it, under a file name: a FIFO in `folder`, or on Windows a named
// pipe (which lives outside the file system). A read of it would wait for ever.
class WaitingPipe {
public:
    explicit WaitingPipe(const TemporaryFolder& folder);
    ~WaitingPipe();
    WaitingPipe(const WaitingPipe&) = delete;
    WaitingPipe& operator=(const WaitingPipe&) = delete;
    const std::string& path() const { return path_; }  // UTF-8

private:
    std::string path_;
    void* handle_ = nullptr;
};

// Makes a symbolic link; false where the system does not let this user make one (Windows
// without the privilege or the developer mode), for the caller to skip the test.
bool MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link);

}  // namespace kestrin::testing
