#include "classlib/system/Clock.h"

#include "classlib/core/Exceptions.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// Days from 30 December 1899 to 1 January 1970.
constexpr double UnixEpochDays = 25569.0;

class TSystemClock : public TClock {
public:
    TDateTime Now() override
    {
        using namespace std::chrono;
        const auto Since = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
        const std::time_t Seconds = static_cast<std::time_t>(Since / 1000);
        std::tm Local{};
        localtime_r(&Seconds, &Local);
        const int64_t LocalMs = Since + static_cast<int64_t>(Local.tm_gmtoff) * 1000;
        return UnixEpochDays + static_cast<double>(LocalMs) / MSecsPerDay;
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
