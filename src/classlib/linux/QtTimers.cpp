/*
 * Runs callbacks from Qt timers, looked up by timer id; an id without an entry is ignored, both by
 * Stop and by a tick.
 */
#include "classlib/linux/QtTimers.h"

#include <QTimerEvent>

int TQtTimers::Start(unsigned IntervalMs, std::function<void()> OnTick)
{
    const int Id = startTimer(static_cast<int>(IntervalMs), Qt::PreciseTimer);
    FTicks[Id] = std::move(OnTick);
    return Id;
}

void TQtTimers::Stop(int Id)
{
    if (FTicks.erase(Id))
        killTimer(Id);
}

void TQtTimers::timerEvent(QTimerEvent* Event)
{
    const auto It = FTicks.find(Event->timerId());
    if (It == FTicks.end())
        return;
    const std::function<void()> Tick = It->second;
    Tick();
}
