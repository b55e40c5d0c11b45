#pragma once

#include "classlib/controls/Desktop.h"
#include "classlib/system/ErrorBox.h"
#include "classlib/system/Shell.h"

#include <bitset>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class TForm;
class TManualClock;

// A form's window without a screen: it keeps what the form told it, shows
// the form's image by leaving it where tests read it, and reports
// activation through the form's window host, as a desktop does.
class THeadlessWindow : public TFormWindow {
public:
    explicit THeadlessWindow(TFormWindowHost& Host) : FHost(Host) {}

    void SetCaption(const std::string& Value) override { Caption = Value; }
    void SetBorder(TFormBorderStyle Style, TBorderIcons Icons) override;
    void SetClientSize(int Width, int Height) override { ClientSize = {Width, Height}; }
    void SetFramePos(TPoint Pos) override { FrameTopLeft = Pos; }
    TPoint FramePos() const override { return FrameTopLeft; }
    TPoint ClientOrigin() const override { return FrameTopLeft; }
    void Show(bool Modal) override;
    void Hide() override;
    void Present(const TRect&) override { ++Presents; }
    void SetCursorShape(TCursor Value) override { Cursor = Value; }

    std::string Caption;
    TFormBorderStyle BorderStyle = bsSizeable;
    TBorderIcons BorderIcons;
    TSize ClientSize;
    TPoint FrameTopLeft;
    bool Shown = false;
    bool ShownModal = false;
    int Presents = 0;
    TCursor Cursor = crDefault;

    TFormWindowHost& Host() { return FHost; }

private:
    TFormWindowHost& FHost;
};

// What a popup menu showed: where, and the captions of its items.
struct TShownMenu {
    TPoint Pos;
    std::vector<std::string> Captions;
};

// The desktop of the test harness: no screen, a clock the test moves, timers
// that fire as it moves, popup menus that follow a script, and the error box
// and shell recorded instead of shown.
class THeadlessDesktop : public TDesktop, public TErrorBoxSink, public TShellOpener {
public:
    explicit THeadlessDesktop(TManualClock& Clock) : FClock(Clock) {}

    std::unique_ptr<TFormWindow> CreateFormWindow(TFormWindowHost& Host) override;
    bool ProcessEvents() override;
    // Moves the clock to the next timer and fires it; raises when nothing
    // could ever happen, as the loop would then wait forever.
    void WaitForEvents() override;
    // Moves the clock to the next timer due within Milliseconds and fires
    // it, or else by the whole wait.
    void WaitForEventsFor(unsigned Milliseconds) override;
    void Wake() override {}
    int StartTimer(unsigned IntervalMs, std::function<void()> OnTick) override;
    void StopTimer(int Id) override { FTimers.erase(Id); }
    // The menu takes the releases queued by the time it closes, as a menu's
    // own loop takes those waiting for it.
    TMenuOutcome TrackPopupMenu(const TMenuItem& Items, TPoint Pos) override;
    void ShowHint(const std::string& Text, TPoint Pos) override;
    void HideHint() override { Hint.reset(); }
    TRect WorkArea() const override { return ScreenWorkAreas.empty() ? TRect{} : ScreenWorkAreas.front(); }
    std::vector<TRect> WorkAreas() const override { return ScreenWorkAreas; }
    unsigned DoubleClickTime() const override { return 500; }
    void ShowErrorBox(const std::string& Title, const std::string& Text) override;
    TShellOpener& Shell() override { return *this; }

    void ShowError(const std::string& Text) override { Errors.push_back(Text); }
    bool Open(const std::string& Address) override;

    // Moves the clock by Milliseconds, firing every timer that falls due on
    // the way, in time order.
    void Advance(int64_t Milliseconds) { AdvanceBy(Milliseconds); }
    // Each ProcessEvents call moves the clock this far first (0: never), for
    // code that spins on the clock while it pumps messages.
    void SetAutoAdvance(int64_t Milliseconds) { FAutoAdvance = Milliseconds; }
    int RunningTimers() const { return static_cast<int>(FTimers.size()); }

    // The next popup menus: choose the item with this caption path ("Sub/Item"),
    // or dismiss (nullopt). Unscripted menus are dismissed. Before returning,
    // Action runs while the menu is open; the releases it posts are the menu's.
    void ScriptMenu(std::optional<std::string> ChoicePath, std::function<void()> Action = {});

    // The user turns to another program: the active form's window is
    // deactivated and every shown form's window reports that the program
    // lost the keyboard. SwitchBackTo activates Form's window again, which
    // reports the program has the keyboard back with KeysDown held.
    void SwitchToOtherProgram();
    void SwitchBackTo(TForm& Form);

    // The keys down on the keyboard, by virtual key, whichever program is
    // told of them.
    std::bitset<256> KeysDown;
    // The work area of each screen, the primary first.
    std::vector<TRect> ScreenWorkAreas{{0, 0, 1280, 1024}};
    std::vector<std::string> Errors;
    // The titles of the error boxes shown through the desktop.
    std::vector<std::string> ErrorTitles;
    std::vector<std::string> Opened;
    bool OpenSucceeds = true;
    std::vector<TShownMenu> Menus;
    struct THint {
        std::string Text;
        TPoint Pos;
    };
    std::optional<THint> Hint;

private:
    struct TTimer {
        int64_t Interval;
        int64_t Due;
        std::function<void()> OnTick;
    };
    struct TMenuScript {
        std::optional<std::string> ChoicePath;
        std::function<void()> Action;
    };

    // Takes every key and button release out of the application's queue.
    static std::bitset<256> TakeQueuedReleases();
    // Advance, returning how many ticks fired.
    int AdvanceBy(int64_t Milliseconds);
    // Fires the earliest timer due at or before Limit; false when none is.
    bool FireNextDue(int64_t Limit);

    TManualClock& FClock;
    int64_t FAutoAdvance = 0;
    int FNextTimerId = 1;
    std::map<int, TTimer> FTimers;
    std::deque<TMenuScript> FMenuScripts;
};
