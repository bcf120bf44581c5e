/*
 * Breaks the system clock's time into local calendar fields.
 */
#include <ctime>

#include "platform/local_time.h"

namespace kestrin::platform {

LocalTime LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0; a tm_gmtoff of 32400 seconds gives 540.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
            static_cast<int>(local.tm_gmtoff / 60)};
}

}  // namespace kestrin::platform
