#include "platform/standard_output.h"

#include <windows.h>

namespace kestrin::platform {

// A pipe whose other end is closed answers a peek with ERROR_BROKEN_PIPE.
bool StandardOutputReaderGone() {
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE || ::GetFileType(output) != FILE_TYPE_PIPE) return false;
    if (::PeekNamedPipe(output, nullptr, 0, nullptr, nullptr, nullptr)) return false;
    const DWORD error = ::GetLastError();
    return error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA;
}

}  // namespace kestrin::platform
