#include "classlib/system/Clock.h"

#include "classlib/core/Exceptions.h"

#include <chrono>
#include <cmath>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// Days from 30 December 1899 to 1 January 1970.
constexpr double UnixEpochDays = 25569.0;

// Milliseconds since 1 January 1970 on the local wall clock.
int64_t LocalMillisecondsSinceUnixEpoch()
{
#ifdef _WIN32
    // File times count 100 ns from 1 January 1601, 11644473600 s before 1970.
    constexpr int64_t UnixEpochFileTime = 116444736000000000;
    FILETIME Utc{};
    FILETIME Local{};
    ::GetSystemTimeAsFileTime(&Utc);
    ::FileTimeToLocalFileTime(&Utc, &Local);
    const int64_t Ticks = static_cast<int64_t>(static_cast<uint64_t>(Local.dwHighDateTime) << 32 | Local.dwLowDateTime);
    return (Ticks - UnixEpochFileTime) / 10000;
#else
    using namespace std::chrono;
    const auto Since = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t Seconds = static_cast<std::time_t>(Since / 1000);
    std::tm Local{};
    localtime_r(&Seconds, &Local);
    return Since + static_cast<int64_t>(Local.tm_gmtoff) * 1000;
#endif
}

class TSystemClock : public TClock {
public:
    TDateTime Now() override
    {
        return UnixEpochDays + static_cast<double>(LocalMillisecondsSinceUnixEpoch()) / MSecsPerDay;
    }
};

TSystemClock SystemClock;
TClock* Current = &SystemClock;

}

TDateTime Now()
{
    return Current->Now();
}

int64_t NowMilliseconds()
{
    return std::llround(Now() * MSecsPerDay);
}

TDateTime EncodeTime(unsigned Hour, unsigned Min, unsigned Sec, unsigned MSec)
{
    if (Hour > 23 || Min > 59 || Sec > 59 || MSec > 999)
        throw EConvertError("Invalid argument to time encode");
    return ((Hour * 60.0 + Min) * 60.0 * 1000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
}

TClock* InstallClock(TClock* Clock)
{
    TClock* Previous = Current;
    Current = Clock ? Clock : &SystemClock;
    return Previous;
}
