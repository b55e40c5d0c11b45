#pragma once

#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/FormWindowHost.h"
#include "classlib/core/Types.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMenuItem;
class TShellOpener;

// How a popup menu ended: the item chosen, or null when it was dismissed,
// and the keys and mouse buttons, by virtual key, that the menu saw go up
// while it was open. Their releases were the menu's; a key it saw no
// release of may still be held.
struct TMenuOutcome {
    TMenuItem* Chosen = nullptr;
    std::bitset<256> Released;
};

// The desktop window that shows a form: its frame, title and the form's
// image. It reports moves, resizes, activation, the close box, palette
// changes and raw input back through the form's TFormWindowHost only.
class TFormWindow {
public:
    virtual ~TFormWindow() = default;

    virtual void SetCaption(const std::string& Caption) = 0;
    // bsSingle and bsDialog fix the size; the icons pick the frame's buttons.
    virtual void SetBorder(TFormBorderStyle Style, TBorderIcons Icons) = 0;
    virtual void SetClientSize(int Width, int Height) = 0;
    // The outer frame's top-left corner on the screen.
    virtual void SetFramePos(TPoint Pos) = 0;
    virtual TPoint FramePos() const = 0;
    // The screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const = 0;
    // Shows the window and activates it; a modal one blocks input to the others.
    virtual void Show(bool Modal) = 0;
    virtual void Hide() = 0;
    // The form's image changed inside R (client coordinates).
    virtual void Present(const TRect& R) = 0;
    virtual void SetCursorShape(TCursor Cursor) = 0;
};

// The platform under the control layer: windows, the event loop, timers,
// popup menus, hints, the error box and the shell. The program installs the
// desktop it runs on; the test harness installs a headless one.
class TDesktop {
public:
    virtual ~TDesktop() = default;

    virtual std::unique_ptr<TFormWindow> CreateFormWindow(TFormWindowHost& Host) = 0;

    // Handles what the platform has pending without waiting; true when
    // something was handled.
    virtual bool ProcessEvents() = 0;
    // Waits until something happens and handles it.
    virtual void WaitForEvents() = 0;
    // As WaitForEvents, but returns once Milliseconds have passed when
    // nothing has happened by then.
    virtual void WaitForEventsFor(unsigned Milliseconds) = 0;
    // Ends a wait: the application has posted a message of its own.
    virtual void Wake() = 0;

    // A repeating timer; OnTick may stop it. Returns its id.
    virtual int StartTimer(unsigned IntervalMs, std::function<void()> OnTick) = 0;
    virtual void StopTimer(int Id) = 0;

    // Shows the menu with its top-left corner at Pos and returns once it has
    // closed.
    virtual TMenuOutcome TrackPopupMenu(const TMenuItem& Items, TPoint Pos) = 0;

    virtual void ShowHint(const std::string& Text, TPoint Pos) = 0;
    virtual void HideHint() = 0;

    // The screen area free for windows.
    virtual TRect WorkArea() const = 0;
    // The area free for windows on each screen, WorkArea's first.
    virtual std::vector<TRect> WorkAreas() const = 0;
    // The longest gap between the presses of a double click.
    virtual unsigned DoubleClickTime() const = 0;

    // The standard error box: error icon, Title, Text, one OK button, modal,
    // centred on the screen. Returns when the user has closed it.
    virtual void ShowErrorBox(const std::string& Title, const std::string& Text) = 0;
    virtual TShellOpener& Shell() = 0;
};

// The installed desktop; raises std::logic_error when none is installed.
TDesktop& Desktop();
// Installs Desktop (null: none) and returns the one it replaces.
TDesktop* InstallDesktop(TDesktop* Desktop);
