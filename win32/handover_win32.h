// Win32 front-end: a second copy hands its drawings to the running window in the core's handover
// messages: through the running copy's pipe (handover_pipe.h), which takes them however busy its
// window is, or, where that copy serves no pipe, each as one WM_COPYDATA sent to the window of the
// class "Kestrin" in the user's session, which takes them once it gets to its messages.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "win32/handover_pipe.h"

namespace kestrin::desk {
class MainWindowController;
}

namespace kestrin::win32 {

class Win32Dispatcher;

// Marks a WM_COPYDATA as a handover message.
inline constexpr ULONG_PTR kHandoverCopyData = 0x4B455354;  // "KEST"

// How long a second copy waits for a running window that is busy (adding thousands of drawings,
// a dialog's loop) to take a message it was sent.
inline constexpr std::chrono::milliseconds kHandoverBusyWait{20000};

// Sends `names` to the running copy and lets its window come to the front. Its pipe `pipeName`,
// then its window, are looked for for the core's handover time; each message sent to the window
// may wait `busyWait` for it. Returns the names that were not taken, in their order: empty when
// all got through.
std::vector<std::string> HandOverNames(const std::vector<std::string>& names,
                                       std::chrono::milliseconds busyWait = kHandoverBusyWait,
                                       const std::wstring& pipeName = HandoverPipeName());

// The running copy's receiver: the names of each message taken on the pipe `pipeName` are queued
// for the window's thread, which hands them to `controller` when it gets to its messages. Null
// where the pipe cannot be made: then only WM_COPYDATA reaches the window.
std::unique_ptr<HandoverPipeServer> ServeHandovers(std::shared_ptr<Win32Dispatcher> dispatcher,
                                                   desk::MainWindowController& controller,
                                                   const std::wstring& pipeName = HandoverPipeName());

// Lets a copy started without administrator rights hand over to this window when it runs with
// them (Windows holds back WM_COPYDATA from a lower integrity level otherwise). What it accepts is
// a handover message, read strictly, whose names are only listed.
void AcceptHandoversFromLowerLevels(HWND window);

// The names of a WM_COPYDATA that is one whole handover message; nothing for anything else.
std::vector<std::string> HandedOverNames(const COPYDATASTRUCT& data, bool& isHandover);

}  // namespace kestrin::win32
