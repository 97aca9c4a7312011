/*
 * Formats the current local time as text, using localtime_r so that threads don't share one result
 * buffer.
 */
#include "platform/local_time.h"

#include <ctime>

#include "platform/numbers.h"

namespace platform {

std::string LogTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // tm_year counts from 1900 and tm_mon from 0.
    return StrPrintf("%04d.%02d.%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                     t.tm_hour, t.tm_min, t.tm_sec);
}

}  // namespace platform
