/*
 * Shifts the system clock's Unix time by the local zone's UTC offset.
 */
#include "classlib/system/LocalTime.h"

#include <chrono>
#include <ctime>

int64_t LocalMillisecondsSinceUnixEpoch()
{
    using namespace std::chrono;
    const auto Since = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t Seconds = static_cast<std::time_t>(Since / 1000);
    std::tm Local{};
    localtime_r(&Seconds, &Local);
    // tm_gmtoff counts seconds east of UTC: 3600 adds 3600000.
    return Since + static_cast<int64_t>(Local.tm_gmtoff) * 1000;
}
