// The arguments from the UTF-16 command line: split by the C runtime's own rules, or as one text.
#include "platform/program_arguments.h"

#include <windows.h>

#include "platform/argument_text_win.h"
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
namespace windows {

std::wstring_view ArgumentTextOf(std::wstring_view commandLine) {
    std::size_t pos = 0;
    bool quoted = false;
    while (pos < commandLine.size() && (commandLine[pos] > L' ' || (quoted && commandLine[pos] != L'\0'))) {
        if (commandLine[pos] == L'"') quoted = !quoted;
        ++pos;
    }
    while (pos < commandLine.size() && commandLine[pos] != L'\0' && commandLine[pos] <= L' ') ++pos;
    std::wstring_view rest = commandLine.substr(pos);
    return rest.substr(0, rest.find(L'\0'));
}

}  // namespace windows

std::vector<std::string> ProgramArgumentsUtf8(int, char**) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    KestrinStartupInfo startup{0};
    // No wildcard expansion: a name holding "*" or "?" is passed on as typed, as wmain gets it.
    // Fails only when the runtime is out of memory.
    if (::__wgetmainargs(&count, &wide, &environment, 0, &startup) != 0 || !wide) return arguments;
    for (int i = 1; i < count; ++i) arguments.push_back(windows::Utf8FromWide(wide[i]));
    return arguments;
}

bool BackslashEscapesQuotes() { return true; }

std::optional<std::string> ProgramArgumentText() {
    const wchar_t* commandLine = ::GetCommandLineW();
    if (!commandLine) return std::string();
    return windows::Utf8FromWide(windows::ArgumentTextOf(commandLine));
}

}  // namespace kestrin::platform
