/*
 * Runs Qt's event processing until a condition holds, tested before each sleep.
 */
#include "classlib/linux/support/EventLoopWait.h"

#include <QCoreApplication>
#include <QEventLoop>

void HandleQtEventsUntil(const std::function<bool()>& Done)
{
    while (!Done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
