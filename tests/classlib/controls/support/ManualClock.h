#pragma once

#include "classlib/system/Clock.h"

#include <cstdint>

// A clock that stands still until the test moves it. Its wall clock can
// also be set on its own, as the user or the change of summer time sets it.
class TManualClock : public TClock {
public:
    // Midnight, 1 January 2024.
    static constexpr TDateTime Start = 45292.0;

    TDateTime Now() override { return Start + static_cast<double>(FElapsed + FWallShift) / MSecsPerDay; }
    int64_t MonotonicMilliseconds() override { return FElapsed; }
    int64_t Elapsed() const { return FElapsed; }
    void Advance(int64_t Milliseconds) { FElapsed += Milliseconds; }
    // Sets the wall clock forward by Milliseconds (back when negative); the
    // monotonic reading stays.
    void SetWallClockBy(int64_t Milliseconds) { FWallShift += Milliseconds; }

private:
    int64_t FElapsed = 0;
    int64_t FWallShift = 0;
};
