#include "win32/win32_instance_lock.h"

namespace kestrin::win32 {

Win32InstanceLock::Win32InstanceLock(const wchar_t* name) {
    mutex_ = platform::windows::UniqueHandle(::CreateMutexW(nullptr, FALSE, name));
    if (!mutex_.valid()) {
        // Access denied: a copy started with other rights holds it. Anything else (no resources):
        // the copy starts all the same.
        status_ = ::GetLastError() == ERROR_ACCESS_DENIED ? Status::heldByOther : Status::unavailable;
        return;
    }
    status_ = ::GetLastError() == ERROR_ALREADY_EXISTS ? Status::heldByOther : Status::acquired;
}

Win32InstanceLock::~Win32InstanceLock() = default;

}  // namespace kestrin::win32
