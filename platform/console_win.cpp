// The Windows console: escape sequences and its output code page.
#include "platform/console.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

namespace kestrin::platform {
namespace {

// Switches the console to UTF-8 for the life of the program. The console outlives the program:
// it gets its code page back at the end, after the last output has reached it.
class Utf8Console {
public:
    Utf8Console() {
        const UINT current = ::GetConsoleOutputCP();
        if (current == 0 || current == CP_UTF8) return;  // no console, or already UTF-8
        if (::SetConsoleOutputCP(CP_UTF8)) previous_ = current;
    }
    ~Utf8Console() {
        if (previous_ == 0) return;
        std::fflush(stdout);
        std::fflush(stderr);
        ::SetConsoleOutputCP(previous_);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT previous_ = 0;
};

}  // namespace

bool StandardErrorIsTerminal() {
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (error == nullptr || error == INVALID_HANDLE_VALUE || !::GetConsoleMode(error, &mode)) return false;
    if (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) return true;
    // Consoles older than Windows 10 refuse, and would print the sequences as text.
    return ::SetConsoleMode(error, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void ShowUtf8OnConsole() {
    // Made once, on the first call; it never changes afterwards and restores the console when the
    // program ends.
    static const Utf8Console console;
}

void ReadStandardInputAsBytes() { ::_setmode(::_fileno(stdin), _O_BINARY); }

}  // namespace kestrin::platform
