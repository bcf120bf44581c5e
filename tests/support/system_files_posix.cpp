/*
 * Makes the waiting pipe as a FIFO inside the test's temporary folder, and links through the
 * standard library.
 */
#include "tests/support/system_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace kestrin::testing {

WaitingPipe::WaitingPipe(const TemporaryFolder& folder) : path_((folder / "pipe.jww").string()) {
    EXPECT_EQ(::mkfifo(path_.c_str(), 0600), 0) << path_;
}

WaitingPipe::~WaitingPipe() { ::unlink(path_.c_str()); }

bool MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
    // This overload throws on failure, so false is never returned here.
    std::filesystem::create_symlink(target, link);
    return true;
}

}  // namespace kestrin::testing
