/*
 * Prints the fields of a LocalTime at fixed widths padded with zeros, with or without the offset
 * from UTC.
 */
#include "platform/local_time.h"

#include <cstdio>
#include <cstdlib>

namespace kestrin::platform {

std::string Iso8601(const LocalTime& t) {
    char text[40];
    // The sign is printed apart from the digits: -210 minutes gives '-', 210 / 60 = 3 and 210 % 60
    // = 30, so "-03:30".
    const int offset = std::abs(t.offsetMinutes);
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second, t.offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

std::string FileNameStamp(const LocalTime& t) {
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}

}  // namespace kestrin::platform
