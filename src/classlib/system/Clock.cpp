/*
 * Serves the time through a replaceable clock: the free functions ask whichever one is installed,
 * and SystemClock must be installed before it is used by them.
 */
#include "classlib/system/Clock.h"

#include "classlib/core/Exceptions.h"
#include "classlib/core/PlatformSlot.h"
#include "classlib/system/LocalTime.h"

#include <chrono>

namespace {

// Days from 30 December 1899 to 1 January 1970.
constexpr double UnixEpochDays = 25569.0;

class TSystemClock : public TClock {
public:
    TDateTime Now() override
    {
        // Half a day, 43,200,000 milliseconds, gives 25569.5, noon on 1 January 1970.
        return UnixEpochDays + static_cast<double>(LocalMillisecondsSinceUnixEpoch()) / MSecsPerDay;
    }

    int64_t MonotonicMilliseconds() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

TPlatformSlot<TClock> Installed("clock");

}

TClock& SystemClock()
{
    static TSystemClock Clock;
    return Clock;
}

TDateTime Now()
{
    return Installed.Get().Now();
}

int64_t MonotonicMilliseconds()
{
    return Installed.Get().MonotonicMilliseconds();
}

TDateTime EncodeTime(unsigned Hour, unsigned Min, unsigned Sec, unsigned MSec)
{
    if (Hour > 23 || Min > 59 || Sec > 59 || MSec > 999)
        throw EConvertError("Invalid argument to time encode");
    // Six hours make 21,600,000 milliseconds, or 0.25 of a day. The largest arguments accepted
    // stay just below 1.
    return ((Hour * 60.0 + Min) * 60.0 * 1000.0 + Sec * 1000.0 + MSec) / MSecsPerDay;
}

TClock* InstallClock(TClock* Clock)
{
    return Installed.Install(Clock);
}
