#pragma once

#include <QObject>

#include <functional>
#include <map>

// The desktop's repeating timers on one Qt object. A tick may stop its own
// timer or any other: the callback runs from a copy.
class TQtTimers : public QObject {
public:
    int Start(unsigned IntervalMs, std::function<void()> OnTick);
    void Stop(int Id);

protected:
    void timerEvent(QTimerEvent* Event) override;

private:
    std::map<int, std::function<void()>> FTicks;
};
