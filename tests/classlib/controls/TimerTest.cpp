/*
 * Checks the timer control on the harness's manual clock, so tick counts are exact and nothing
 * really sleeps. Each test lets simulated time pass with Advance, then compares the ticks counted
 * by its handler or the number of timers the desktop still runs.
 */
#include "classlib/controls/Timer.h"
#include "classlib/controls/support/Harness.h"

#include <gtest/gtest.h>

TEST(Timer, TicksEveryIntervalWhileEnabled)
{
    THarness H;
    TTimer Timer(nullptr);
    int Ticks = 0;
    Timer.SetInterval(100);
    Timer.OnTimer = [&](TObject* Sender) {
        EXPECT_EQ(Sender, &Timer);
        ++Ticks;
    };
    H.Advance(99);
    EXPECT_EQ(Ticks, 0);
    // This brings the clock to 300, so the ticks due at 100, 200 and 300 all fire within one call.
    H.Advance(201);
    EXPECT_EQ(Ticks, 3);
    Timer.SetEnabled(false);
    H.Advance(1000);
    EXPECT_EQ(Ticks, 3);
    Timer.SetEnabled(true);
    Timer.SetInterval(0);
    H.Advance(1000);
    EXPECT_EQ(Ticks, 3) << "no interval, no ticks";
    EXPECT_EQ(H.Desktop().RunningTimers(), 0);
}

TEST(Timer, ChangingTheIntervalStartsTheWaitAnew)
{
    THarness H;
    TTimer Timer(nullptr);
    int Ticks = 0;
    Timer.SetInterval(100);
    Timer.OnTimer = [&](TObject*) { ++Ticks; };
    H.Advance(90);
    Timer.SetInterval(50);
    // The new wait runs from 90 to 140, so 139 is still too early.
    H.Advance(49);
    EXPECT_EQ(Ticks, 0);
    H.Advance(1);
    EXPECT_EQ(Ticks, 1);
}

TEST(Timer, MayBeFreedFromItsOwnTick)
{
    THarness H;
    auto* Timer = new TTimer(nullptr);
    int Ticks = 0;
    Timer->SetInterval(10);
    Timer->OnTimer = [&](TObject* Sender) {
        ++Ticks;
        delete Sender;
    };
    // A surviving timer would tick ten times here.
    H.Advance(100);
    EXPECT_EQ(Ticks, 1);
    EXPECT_EQ(H.Desktop().RunningTimers(), 0);
}

TEST(Timer, IsFreedWithItsOwnerAndStops)
{
    THarness H;
    auto* Owner = new TComponent(nullptr);
    auto* Timer = new TTimer(Owner);
    Timer->SetInterval(10);
    EXPECT_EQ(H.Desktop().RunningTimers(), 1);
    delete Owner;
    EXPECT_EQ(H.Desktop().RunningTimers(), 0);
}
