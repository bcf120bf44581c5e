// Win32 front-end: the one-copy lock, a named mutex in the user's session. The system releases
// it when its copy ends, also when that copy crashed, so nothing left behind blocks the next.
#pragma once

#include <windows.h>

#include <string>

#include "desk/instance_lock.h"
#include "platform/unique_handle_win.h"

namespace kestrin::win32 {

// The mutex's name: one per user session ("Local\"), the same for every copy of the program.
inline constexpr wchar_t kInstanceMutexName[] = L"Local\\Kestrin.MainWindow.1";

class Win32InstanceLock : public desk::InstanceLock {
public:
    explicit Win32InstanceLock(const wchar_t* name = kInstanceMutexName);
    ~Win32InstanceLock() override;
    Win32InstanceLock(const Win32InstanceLock&) = delete;
    Win32InstanceLock& operator=(const Win32InstanceLock&) = delete;

    Status status() const override { return status_; }

private:
    platform::windows::UniqueHandle mutex_;
    Status status_ = Status::unavailable;
};

}  // namespace kestrin::win32
