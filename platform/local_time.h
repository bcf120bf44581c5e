// The date and time on the user's clock, for names and reports that people read.
#pragma once

#include <string>

namespace kestrin::platform {

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int offsetMinutes = 0;  // ahead of UTC
};

LocalTime LocalTimeNow();

// "2026-12-21T14:05:09+09:00".
std::string Iso8601(const LocalTime& time);
// "20261221-140509": sorts as the times do and is a valid file name everywhere.
std::string FileNameStamp(const LocalTime& time);

}  // namespace kestrin::platform
