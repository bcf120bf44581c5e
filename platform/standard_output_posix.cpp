#include "platform/standard_output.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrin::platform {

// The writing end of a pipe or socket whose reader has gone polls as an error at once.
bool StandardOutputReaderGone() {
    struct stat status {};
    if (::fstat(STDOUT_FILENO, &status) != 0) return false;
    if (!S_ISFIFO(status.st_mode) && !S_ISSOCK(status.st_mode)) return false;
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    if (::poll(&output, 1, 0) != 1) return false;
    return (output.revents & (POLLERR | POLLHUP)) != 0;
}

}  // namespace kestrin::platform
