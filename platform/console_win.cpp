// The Windows console: escape sequences and its output code page.
#include "platform/console.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>

namespace kestrin::platform {
namespace {

UINT previousOutputCodePage = 0;

// The console outlives the program: it gets its code page back.
void RestoreOutputCodePage() {
    if (previousOutputCodePage != 0) ::SetConsoleOutputCP(previousOutputCodePage);
}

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
    const UINT current = ::GetConsoleOutputCP();
    if (current == 0 || current == CP_UTF8) return;  // no console, or already UTF-8
    if (!::SetConsoleOutputCP(CP_UTF8)) return;
    previousOutputCodePage = current;
    std::atexit(RestoreOutputCodePage);
}

}  // namespace kestrin::platform
