// Conversions between UTF-8 and the UTF-16 of the Windows functions, and the system's words for
// its error codes: the one conversion of every Windows part of the program (this folder's Windows
// implementations, the GDI+ painter, the native window).
#pragma once

#include <string>
#include <string_view>

namespace kestrin::platform::windows {

// UTF-8 to UTF-16. Every byte that does not begin a well-formed UTF-8 sequence becomes one
// U+FFFD and the decoding goes on with the next byte.
std::wstring WideFromUtf8(std::string_view utf8);

// UTF-16 to UTF-8. Every unpaired surrogate becomes one U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// The system's message for an error code (GetLastError), as UTF-8 without the closing full stop.
std::string SystemErrorText(unsigned long code);

}  // namespace kestrin::platform::windows
