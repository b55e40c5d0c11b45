/*
 * Carries out the desktop's operations with Qt. Event handling goes through the calling thread's
 * dispatcher, timers through the TQtTimers object, and windows, menus and error boxes through
 * their own Qt counterparts. Creating the desktop also sets up accessibility, before it can make a
 * form window.
 */
#include "classlib/linux/QtDesktop.h"

#include "classlib/linux/QtAccessible.h"
#include "classlib/linux/QtFormWindow.h"
#include "classlib/linux/QtMessageBox.h"
#include "classlib/linux/QtPopupMenu.h"
#include "classlib/linux/QtTimers.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScreen>
#include <QStyleHints>
#include <QThread>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <climits>

namespace {

QAbstractEventDispatcher* Dispatcher()
{
    // The main thread gets its dispatcher with Qt's application object, so that has to exist
    // first.
    return QThread::currentThread()->eventDispatcher();
}

TRect AvailableArea(const QScreen& Screen)
{
    const QRect R = Screen.availableGeometry();
    return Bounds(R.x(), R.y(), R.width(), R.height());
}

}

TQtDesktop::TQtDesktop() : FTimers(std::make_unique<TQtTimers>())
{
    // The program ends when its main form closes, not with its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop makes the form windows, so it tells assistive technology
    // how to read them; the windows themselves know nothing of it.
    InstallQtAccessible();
}

// Defaulted here, where TQtTimers is a complete type that the unique_ptr can delete.
TQtDesktop::~TQtDesktop() = default;

std::unique_ptr<TFormWindow> TQtDesktop::CreateFormWindow(TFormWindowHost& Host)
{
    return std::make_unique<TQtFormWindow>(Host);
}

bool TQtDesktop::ProcessEvents()
{
    // Handles what is pending without blocking, and returns whether there was anything.
    return Dispatcher()->processEvents(QEventLoop::AllEvents);
}

void TQtDesktop::WaitForEvents()
{
    Dispatcher()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void TQtDesktop::WaitForEventsFor(unsigned Milliseconds)
{
    // The timer's event ends the wait when nothing else does first; a coarse
    // timer could fire a twentieth of the wait late.
    QTimer Deadline;
    Deadline.setTimerType(Qt::PreciseTimer);
    Deadline.setSingleShot(true);
    // QTimer takes an int, so longer waits are cut to INT_MAX milliseconds, about 24.8 days. A
    // wait of 0 fires at the next pass of the loop. If another event ends the wait sooner, the
    // timer stops as it leaves scope.
    Deadline.start(static_cast<int>(std::min<unsigned>(Milliseconds, INT_MAX)));
    WaitForEvents();
}

void TQtDesktop::Wake()
{
    Dispatcher()->wakeUp();
}

int TQtDesktop::StartTimer(unsigned IntervalMs, std::function<void()> OnTick)
{
    return FTimers->Start(IntervalMs, std::move(OnTick));
}

void TQtDesktop::StopTimer(int Id)
{
    FTimers->Stop(Id);
}

TMenuOutcome TQtDesktop::TrackPopupMenu(const TMenuItem& Items, TPoint Pos)
{
    return QtTrackPopupMenu(Items, Pos);
}

void TQtDesktop::ShowHint(const std::string& Text, TPoint Pos)
{
    QToolTip::showText(QPoint(Pos.X, Pos.Y), QString::fromStdString(Text));
}

void TQtDesktop::HideHint()
{
    QToolTip::hideText();
}

TRect TQtDesktop::WorkArea() const
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    // Without a screen a fixed area stands in, so callers still get a usable size.
    return Screen ? AvailableArea(*Screen) : TRect{0, 0, 1024, 768};
}

// Puts the primary screen first, whatever Qt's order: screens A and B with B primary give B, A.
// With no screens the list is empty, unlike WorkArea.
std::vector<TRect> TQtDesktop::WorkAreas() const
{
    std::vector<TRect> Areas;
    const QScreen* Primary = QGuiApplication::primaryScreen();
    if (Primary)
        Areas.push_back(AvailableArea(*Primary));
    for (const QScreen* Screen : QGuiApplication::screens())
        if (Screen != Primary)
            Areas.push_back(AvailableArea(*Screen));
    return Areas;
}

unsigned TQtDesktop::DoubleClickTime() const
{
    return static_cast<unsigned>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void TQtDesktop::ShowErrorBox(const std::string& Title, const std::string& Text)
{
    QtShowErrorBox(Title, Text);
}
