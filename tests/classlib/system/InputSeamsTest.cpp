/*
 * Checks the replaceable inputs of the class library: key state, time and the opening of
 * addresses. The key and EncodeTime tests work on plain values, while the others put a clock or
 * opener into a slot through a scoped TInstalled, and the free functions then answer from it. With
 * the slot empty those functions throw std::logic_error, so each installation has to outlive the
 * calls that rely on it.
 */
#include "classlib/core/Exceptions.h"
#include "classlib/core/PlatformSlot.h"
#include "classlib/system/Clock.h"
#include "classlib/system/KeyboardState.h"
#include "classlib/system/Shell.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(KeyboardState, TracksDownAndTogglesOnEachPress)
{
    TKeyboardState State;
    EXPECT_EQ(State.KeyState(VK_CAPITAL), 0);
    State.SetPressed(VK_CAPITAL, true);
    State.SetPressed(VK_CAPITAL, true);
    // The high bit means down and the low bit toggled; the cast keeps a signed result with its top
    // bit set from comparing as negative.
    EXPECT_EQ(static_cast<uint16_t>(State.KeyState(VK_CAPITAL)), 0x8001) << "a repeat does not toggle again";
    State.SetPressed(VK_CAPITAL, false);
    EXPECT_EQ(State.KeyState(VK_CAPITAL), 1);
    State.SetPressed(VK_LBUTTON, true);
    uint8_t Keys[256];
    State.CopyTo(Keys);
    // The byte form moves the down bit to 0x80, so a first press gives 0x80 | 0x01.
    EXPECT_EQ(Keys[VK_LBUTTON], 0x81);
    EXPECT_EQ(Keys[VK_CAPITAL], 0x01);
    EXPECT_EQ(Keys[VK_SHIFT], 0);
    // An index beyond the 256 keys reads as up and untoggled.
    EXPECT_EQ(State.KeyState(300), 0);
}

TEST(Clock, EncodeTimeGivesAFractionOfADayAndRefusesImpossibleTimes)
{
    EXPECT_DOUBLE_EQ(EncodeTime(0, 0, 1, 100), 1100.0 / MSecsPerDay);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    // One millisecond short of a full day; MSecsPerDay has to be floating point here, as integer
    // division would give 0.
    EXPECT_DOUBLE_EQ(EncodeTime(23, 59, 59, 999), (MSecsPerDay - 1) / MSecsPerDay);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(Clock, TheSystemClockIsTodayInDaysSince1899)
{
    const TInstalled<TClock> Installed(InstallClock, &SystemClock(), "clock");
    const TDateTime Today = Now();
    EXPECT_GT(Today, 45000.0) << "after 2023";
    EXPECT_LT(Today, 80000.0);
    // Equality is allowed because both readings may fall within one clock tick.
    EXPECT_LE(Today, Now());
    const int64_t Ticks = MonotonicMilliseconds();
    EXPECT_LE(Ticks, MonotonicMilliseconds());
}

TEST(Clock, AnInstalledClockServesNowAndTheMonotonicReading)
{
    struct TFixed : TClock {
        // Noon: the whole part counts days, the fraction .5 is half of one.
        TDateTime Now() override { return 45292.5; }
        int64_t MonotonicMilliseconds() override { return 1234; }
    } Fixed;
    {
        const TInstalled<TClock> Installed(InstallClock, &Fixed, "clock");
        EXPECT_DOUBLE_EQ(Now(), 45292.5);
        EXPECT_EQ(MonotonicMilliseconds(), 1234);
    }
    EXPECT_THROW(Now(), std::logic_error) << "the clock it replaced is back: none";
}

TEST(Shell, OpensThroughTheInstalledOpenerAndRaisesWithoutOne)
{
    struct TRecorder : TShellOpener {
        bool Open(const std::string& Address) override
        {
            Opened.push_back(Address);
            return true;
        }
        std::vector<std::string> Opened;
    } Recorder;
    // Has to run before the recorder is installed, while the slot is still empty.
    EXPECT_THROW(ShellOpen("https://example.org/"), std::logic_error);
    const TInstalled<TShellOpener> Installed(InstallShellOpener, &Recorder, "shell opener");
    EXPECT_TRUE(ShellOpen("mailto:someone@example.org?Subject=Trayvo"));
    EXPECT_EQ(Recorder.Opened, std::vector<std::string>{"mailto:someone@example.org?Subject=Trayvo"});
}
