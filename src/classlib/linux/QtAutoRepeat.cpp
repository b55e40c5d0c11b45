#include "classlib/linux/QtAutoRepeat.h"

#include <QGuiApplication>

// Xlib's headers define names such as None and KeyPress: they come last.
#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

// A server without XKB keeps its release and press pairs; the form's window
// joins those itself.
void EnableDetectableAutoRepeat()
{
#if QT_CONFIG(xcb)
    const auto* X11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!X11 || !X11->display())
        return;
    Bool Supported = False;
    XkbSetDetectableAutoRepeat(X11->display(), True, &Supported);
#endif
}
