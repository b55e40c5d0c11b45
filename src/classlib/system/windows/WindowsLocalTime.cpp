/*
 * Reads the system clock in UTC, shifts it to local time and returns milliseconds counted from
 * 1970.
 */
#include "classlib/system/LocalTime.h"

#include <windows.h>

int64_t LocalMillisecondsSinceUnixEpoch()
{
    // File times count 100 ns from 1 January 1601, 11644473600 s before 1970.
    constexpr int64_t UnixEpochFileTime = 116444736000000000;
    FILETIME Utc{};
    FILETIME Local{};
    ::GetSystemTimeAsFileTime(&Utc);
    ::FileTimeToLocalFileTime(&Utc, &Local);
    const int64_t Ticks = static_cast<int64_t>(static_cast<uint64_t>(Local.dwHighDateTime) << 32 | Local.dwLowDateTime);
    // Ten thousand ticks of 100 ns make one millisecond.
    return (Ticks - UnixEpochFileTime) / 10000;
}
