/*
 * Implements the control layer's desktop on Qt. Windows, menus, timers, the error box and the
 * shell are passed on to helper classes, while hints and screen areas come from Qt directly. The
 * event calls drive the dispatcher of the calling thread, and a timed wait is an ordinary wait
 * with a one-shot timer running. QtDesktop hands out a single instance, whose constructor sets up
 * the platform.
 */
#include "classlib/qt/QtDesktop.h"

#include "classlib/controls/Desktop.h"
#include "classlib/qt/Platform.h"
#include "classlib/qt/QtFormWindow.h"
#include "classlib/qt/QtMessageBox.h"
#include "classlib/qt/QtPopupMenu.h"
#include "classlib/qt/QtShellOpener.h"
#include "classlib/qt/QtTimers.h"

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

class TQtDesktop : public TDesktop {
public:
    TQtDesktop()
    {
        EnsurePlatform();
        // The program ends when its main form closes, not with its last window.
        QApplication::setQuitOnLastWindowClosed(false);
        // A plain member would be constructed before the body has run EnsurePlatform, and so ahead
        // of the application object.
        FTimers = std::make_unique<TQtTimers>();
    }

    std::unique_ptr<TFormWindow> CreateFormWindow(TForm& Form) override
    {
        return std::make_unique<TQtFormWindow>(Form);
    }

    bool ProcessEvents() override { return Dispatcher()->processEvents(QEventLoop::AllEvents); }
    // Blocks until there is something to process, whereas ProcessEvents returns at once when
    // nothing is pending.
    void WaitForEvents() override { Dispatcher()->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); }
    void WaitForEventsFor(unsigned Milliseconds) override
    {
        // The timer's event ends the wait when nothing else does first; a
        // coarse timer could fire a twentieth of the wait late.
        QTimer Deadline;
        Deadline.setTimerType(Qt::PreciseTimer);
        Deadline.setSingleShot(true);
        // QTimer takes an int, so longer waits are cut to INT_MAX milliseconds, about 24.8 days.
        Deadline.start(static_cast<int>(std::min<unsigned>(Milliseconds, INT_MAX)));
        // Any event ends the wait, so it may return well before the deadline.
        WaitForEvents();
    }
    void Wake() override { Dispatcher()->wakeUp(); }

    int StartTimer(unsigned IntervalMs, std::function<void()> OnTick) override
    {
        return FTimers->Start(IntervalMs, std::move(OnTick));
    }
    void StopTimer(int Id) override { FTimers->Stop(Id); }

    TMenuItem* TrackPopupMenu(const TMenuItem& Items, TPoint Pos) override { return QtTrackPopupMenu(Items, Pos); }

    void ShowHint(const std::string& Text, TPoint Pos) override
    {
        QToolTip::showText(QPoint(Pos.X, Pos.Y), QString::fromStdString(Text));
    }
    void HideHint() override { QToolTip::hideText(); }

    TRect WorkArea() const override
    {
        const QScreen* Screen = QGuiApplication::primaryScreen();
        // Without a screen a fixed area of 1024 by 768 is returned, while WorkAreas returns an
        // empty list.
        return Screen ? AvailableArea(*Screen) : TRect{0, 0, 1024, 768};
    }

    std::vector<TRect> WorkAreas() const override
    {
        std::vector<TRect> Areas;
        const QScreen* Primary = QGuiApplication::primaryScreen();
        // The primary screen comes first, and the loop skips it so that it is not listed twice.
        if (Primary)
            Areas.push_back(AvailableArea(*Primary));
        for (const QScreen* Screen : QGuiApplication::screens())
            if (Screen != Primary)
                Areas.push_back(AvailableArea(*Screen));
        return Areas;
    }

    unsigned DoubleClickTime() const override
    {
        return static_cast<unsigned>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    }

    TErrorBoxSink& ErrorBox() override { return FErrorBox; }
    TShellOpener& Shell() override { return FShell; }

private:
    static TRect AvailableArea(const QScreen& Screen)
    {
        const QRect R = Screen.availableGeometry();
        // Width and height are passed because QRect::right() is inclusive: with x 0 and width 1920
        // it gives 1919.
        return Bounds(R.x(), R.y(), R.width(), R.height());
    }
    static QAbstractEventDispatcher* Dispatcher() { return QThread::currentThread()->eventDispatcher(); }

    std::unique_ptr<TQtTimers> FTimers;
    TQtMessageBox FErrorBox;
    TQtShellOpener FShell;
};

}

TDesktop& QtDesktop()
{
    // Built by the first call; later calls return the same object.
    static TQtDesktop Instance;
    return Instance;
}
