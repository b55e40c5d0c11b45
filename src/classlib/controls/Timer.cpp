/*
 * Runs a desktop timer that matches Enabled and Interval. A change to either goes through
 * UpdateTimer, which stops the old timer and starts another if one is wanted. An FTimerId of 0
 * means that none is running.
 */
#include "classlib/controls/Timer.h"

#include "classlib/controls/Application.h"
#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/Desktop.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner)
{
    UpdateTimer();
}

TTimer::~TTimer()
{
    // The tick callback holds a plain pointer to this object, so it must not outlive it.
    Stop();
}

void TTimer::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    FEnabled = Value;
    UpdateTimer();
}

void TTimer::SetInterval(unsigned Value)
{
    if (FInterval == Value)
        return;
    FInterval = Value;
    UpdateTimer();
}

void TTimer::Stop()
{
    if (FTimerId)
        Desktop().StopTimer(FTimerId);
    FTimerId = 0;
}

void TTimer::UpdateTimer()
{
    // Stopping first leaves at most one timer running, and a new interval counts from now.
    Stop();
    if (!FEnabled || FInterval == 0)
        return;
    // A tick that comes while the thread is blocked is let go: the next
    // one comes an interval later.
    FTimerId = Desktop().StartTimer(FInterval, [this] {
        TApplication* Runner = ApplicationOf(this);
        if (!Runner->Blocked())
            Runner->Guard(this, [this] { Timer(); });
    });
}

void TTimer::Timer()
{
    FireEvent(OnTimer, this);
}
