/*
 * Plays the desktop's part in tests by building Qt events and handing them straight to the
 * receiving widget. Delivery is synchronous, so the handlers have run when a send returns. Popup
 * menus block their caller in a loop of their own, so their input is queued beforehand and played
 * from inside that loop.
 */
#include "classlib/linux/support/QtKeyInput.h"

#include "classlib/controls/Desktop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <stdexcept>

namespace {

QWidget& WidgetOf(TFormWindow& Window)
{
    auto* Widget = dynamic_cast<QWidget*>(&Window);
    if (!Widget)
        throw std::logic_error("the form's window is no Qt window");
    return *Widget;
}

}

void SendSpaceKeyEvent(TFormWindow& Window, bool Press, uint64_t Time, bool QtAutoRepeat)
{
    QKeyEvent Event(Press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                    QtAutoRepeat);
    Event.setTimestamp(Time);
    QCoreApplication::sendEvent(&WidgetOf(Window), &Event);
}

void SendKeyEvent(TFormWindow& Window, bool Press, int QtKey, uint32_t ScanCode, const std::string& Text, bool Alt,
                  uint64_t Time)
{
    QKeyEvent Event(Press ? QEvent::KeyPress : QEvent::KeyRelease, QtKey, Alt ? Qt::AltModifier : Qt::NoModifier,
                    ScanCode, 0, 0, QString::fromStdString(Text));
    Event.setTimestamp(Time);
    QCoreApplication::sendEvent(&WidgetOf(Window), &Event);
}

void SendApplicationState(bool Active)
{
    // Only the signal is emitted: its listeners react, while the state Qt itself holds stays as it
    // was.
    Q_EMIT qGuiApp->applicationStateChanged(Active ? Qt::ApplicationActive : Qt::ApplicationInactive);
}

namespace {

void SendToPopup(QWidget& Popup, char Step)
{
    if (Step == 'r') {
        // Left of and above the popup's own corner, so the release lands on no menu item.
        const QPoint Outside(-5, -5);
        QMouseEvent Event(QEvent::MouseButtonRelease, Outside, Popup.mapToGlobal(Outside), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&Popup, &Event);
        return;
    }
    QKeyEvent Event(Step == '+' ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&Popup, &Event);
}

}

void DismissNextPopupMenuAfter(const std::string& Input)
{
    // The menu's own event loop runs the call.
    QTimer::singleShot(0, [Input] {
        QWidget* Popup = QApplication::activePopupWidget();
        if (!Popup) {
            // No popup is open yet, so the call queues itself again for a later pass of the event
            // loop.
            DismissNextPopupMenuAfter(Input);
            return;
        }
        for (const char Step : Input)
            SendToPopup(*Popup, Step);
        // The input may already have closed the menu; the pointer is compared before it is used
        // again.
        if (QApplication::activePopupWidget() == Popup)
            Popup->close();
    });
}
