/*
 * Delivers synthetic input straight to Qt: a Space key event goes synchronously to the form's
 * widget, and a change of application state is raised as a signal on the running application
 * object.
 */
#include "classlib/qt/support/QtKeyInput.h"

#include "classlib/controls/Desktop.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include <stdexcept>

void SendSpaceKeyEvent(TFormWindow& Window, bool Press, uint64_t Time, bool QtAutoRepeat)
{
    // The cast crosses from TFormWindow to QWidget, so a window that is not also a widget gives
    // null.
    auto* Widget = dynamic_cast<QWidget*>(&Window);
    if (!Widget)
        throw std::logic_error("the form's window is no Qt window");
    QKeyEvent Event(Press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                    QtAutoRepeat);
    Event.setTimestamp(Time);
    QCoreApplication::sendEvent(Widget, &Event);
}

void SendApplicationState(bool Active)
{
    Q_EMIT qGuiApp->applicationStateChanged(Active ? Qt::ApplicationActive : Qt::ApplicationInactive);
}
