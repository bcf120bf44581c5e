/*
 * Reads the clock once, in UTC, and converts that reading to local time, so that the fields and
 * the offset computed from them belong to the same moment.
 */
#include <windows.h>

#include "platform/local_time.h"

namespace kestrin::platform {

LocalTime LocalTimeNow() {
    SYSTEMTIME utc{}, local{};
    ::GetSystemTime(&utc);
    ::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    // The offset from the two clocks' difference, which includes daylight saving time.
    FILETIME utcFile{}, localFile{};
    ::SystemTimeToFileTime(&utc, &utcFile);
    ::SystemTimeToFileTime(&local, &localFile);
    const auto ticks = [](const FILETIME& f) {
        return static_cast<long long>((static_cast<unsigned long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime);
    };
    // A FILETIME counts ticks of 100 nanoseconds, 10,000,000 to the second: nine hours ahead is
    // 324,000,000,000 ticks, or 540 minutes.
    const long long minutes = (ticks(localFile) - ticks(utcFile)) / (10'000'000LL * 60);
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, static_cast<int>(minutes)};
}

}  // namespace kestrin::platform
