#pragma once

#include <cstdint>

// A date and time as a count of days since 30 December 1899, the time of day
// as the fraction.
using TDateTime = double;

// Where the current time comes from. The program installs the system's
// clock; tests install one they move by hand.
class TClock {
public:
    virtual ~TClock() = default;
    // Local date and time, with millisecond resolution. It jumps when the
    // user sets the clock or summer time begins or ends.
    virtual TDateTime Now() = 0;
    // Milliseconds from an arbitrary start, never going back and untouched
    // by any setting of the date and time: what waits and intervals measure.
    virtual int64_t MonotonicMilliseconds() = 0;
};

TDateTime Now();
int64_t MonotonicMilliseconds();

// A time span as a fraction of a day. Raises EConvertError for an hour
// above 23, a minute or second above 59 or a millisecond above 999.
TDateTime EncodeTime(unsigned Hour, unsigned Min, unsigned Sec, unsigned MSec);

inline constexpr double MSecsPerDay = 86400000.0;

// The machine's own clock.
TClock& SystemClock();

// Installs Clock (null: none) and returns the one it replaces. Reading the
// time with none installed raises std::logic_error.
TClock* InstallClock(TClock* Clock);
