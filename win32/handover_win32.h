// Win32 front-end: a second copy hands its drawings to the running window in the core's handover
// messages, each as one WM_COPYDATA sent to the window of the class "Kestrin" in the user's
// session; the window takes them as they come.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace kestrin::win32 {

// Marks a WM_COPYDATA as a handover message.
inline constexpr ULONG_PTR kHandoverCopyData = 0x4B455354;  // "KEST"

// Sends `names` to the running window, lets it come to the front, and waits at most the core's
// handover time; false when no window took them all.
bool HandOverNames(const std::vector<std::string>& names);

// The names of a WM_COPYDATA that is one whole handover message; nothing for anything else.
std::vector<std::string> HandedOverNames(const COPYDATASTRUCT& data, bool& isHandover);

}  // namespace kestrin::win32
