#pragma once

#include "classlib/controls/RawEvent.h"
#include "classlib/core/Types.h"

#include <bitset>

class TBitmap;
class TControl;

// Hears that a form may show something new: its focus, states or names
// changed when it brings its image up to date.
class TFormChangeListener {
public:
    virtual ~TFormChangeListener() = default;
    virtual void FormChanged() = 0;
};

// What a form's desktop window reports, and the one way it reports it: the
// platform calls these and nothing else of the control layer. Each call
// handles its own errors through the application's error report.
class TFormWindowHost {
public:
    virtual ~TFormWindowHost() = default;

    // Raw mouse or key input received by the window.
    virtual void WindowInput(const TRawEvent& Event) = 0;
    // The outer frame's top-left corner moved to FramePos on the screen.
    virtual void WindowMoved(TPoint FramePos) = 0;
    // The client area took this size.
    virtual void WindowResized(int Width, int Height) = 0;
    // The window became the desktop's active one, or stopped being it.
    virtual void WindowActivated(bool Active) = 0;
    // No window of the program is active any more: another program has the
    // keyboard, and the keys held now are released there. Moving between
    // the program's own windows is no such change.
    virtual void ApplicationDeactivated() = 0;
    // The program has the keyboard again after another program had it:
    // KeysDown holds the keys (by virtual key) down on the keyboard now, as
    // the desktop itself knows them, pressed before or while the program was
    // away.
    virtual void ApplicationActivated(const std::bitset<256>& KeysDown) = 0;
    // The user or the session asked the window to close (its close box, the
    // window manager, the end of the session).
    virtual void WindowCloseRequested() = 0;
    // The desktop's colours changed.
    virtual void WindowPaletteChanged() = 0;
    // The image to show on a screen of PixelRatio device pixels per logical
    // pixel, painted up to date at that ratio first.
    virtual const TBitmap& WindowImage(double PixelRatio) = 0;

    // The form, root of the controls that assistive technology reads
    // (classlib/controls/Accessible.h).
    virtual TControl& AccessibleRoot() = 0;
    // Who hears of the form's changes from now on (null: nobody).
    virtual void SetChangeListener(TFormChangeListener* Listener) = 0;
};
