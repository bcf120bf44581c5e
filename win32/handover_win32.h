// Win32 front-end: a second copy hands its drawings to the running window in the core's handover
// messages, each as one WM_COPYDATA sent to the window of the class "Kestrin" in the user's
// session; the window takes them as they come, also while it is busy once it gets to its messages.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

namespace kestrin::win32 {

// Marks a WM_COPYDATA as a handover message.
inline constexpr ULONG_PTR kHandoverCopyData = 0x4B455354;  // "KEST"

// How long a second copy waits for a running window that is busy (adding thousands of drawings,
// a dialog's loop) to take a message it was sent.
inline constexpr std::chrono::milliseconds kHandoverBusyWait{20000};

// Sends `names` to the running window and lets it come to the front. The window is looked for
// for the core's handover time, and each message may wait `busyWait` for a busy window. Returns
// the names that no window took, in their order: empty when all got through.
std::vector<std::string> HandOverNames(const std::vector<std::string>& names,
                                       std::chrono::milliseconds busyWait = kHandoverBusyWait);

// Lets a copy started without administrator rights hand over to this window when it runs with
// them (Windows holds back WM_COPYDATA from a lower integrity level otherwise). What it accepts is
// a handover message, read strictly, whose names are only listed.
void AcceptHandoversFromLowerLevels(HWND window);

// The names of a WM_COPYDATA that is one whole handover message; nothing for anything else.
std::vector<std::string> HandedOverNames(const COPYDATASTRUCT& data, bool& isHandover);

}  // namespace kestrin::win32
