#pragma once

#include "classlib/system/Clock.h"

#include <cstdint>

// A clock that stands still until the test moves it.
class TManualClock : public TClock {
public:
    // Midnight, 1 January 2024.
    static constexpr TDateTime Start = 45292.0;

    TDateTime Now() override { return Start + static_cast<double>(FElapsed) / MSecsPerDay; }
    int64_t Elapsed() const { return FElapsed; }
    void Advance(int64_t Milliseconds) { FElapsed += Milliseconds; }

private:
    int64_t FElapsed = 0;
};
