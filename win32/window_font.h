// Win32 front-end: the font of the windows' controls and the scaling of their places to a
// monitor's dpi.
#pragma once

#include <windows.h>

#include "win32/main_window_layout.h"

namespace kestrin::win32 {

// The face of the system's message boxes where it is a Japanese interface face (Japanese
// Windows), otherwise the first Japanese face installed ("Meiryo UI", "Yu Gothic UI",
// "MS UI Gothic", then the IPA and Noto faces Wine finds on Linux), 9 points at `dpi`. The
// caller deletes it.
HFONT CreateWindowFont(UINT dpi);

// A place at 96 dpi on a monitor of `dpi`.
Place Scaled(const Place& place, UINT dpi);
inline int Scaled(int length, UINT dpi) { return ::MulDiv(length, static_cast<int>(dpi), 96); }

// Gives every child of `parent` the font.
void SetFontOfChildren(HWND parent, HFONT font);

}  // namespace kestrin::win32
