/*
 * Asks Windows for the size of physical memory.
 */
#include <windows.h>

#include "platform/memory_budget.h"

namespace kestrin::platform {

std::uint64_t PhysicalMemoryBytes() {
    MEMORYSTATUSEX status{};
    // The call fails unless the structure's size is filled in first.
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status)) return 0;
    return status.ullTotalPhys;
}

}  // namespace kestrin::platform
