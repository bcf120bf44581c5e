// The arguments from the UTF-16 command line, split by the C runtime's own rules.
#include "platform/program_arguments.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "platform/wide_text_win.h"

// The C runtime's splitter of the wide command line, the one a wmain program gets its arguments
// from (exported by the runtime, declared only in its private headers).
extern "C" {
struct KestrinStartupInfo {
    int newMode;
};
int __cdecl __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expandWildcards,
                           KestrinStartupInfo* startup);
}

namespace kestrin::platform {

std::vector<std::string> ProgramArgumentsUtf8(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    KestrinStartupInfo startup{0};
    // Fails only when the runtime is out of memory.
    if (::__wgetmainargs(&count, &wide, &environment, 0, &startup) != 0 || !wide) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(windows::Utf8FromWide(wide[i]));
    return arguments;
}

}  // namespace kestrin::platform
