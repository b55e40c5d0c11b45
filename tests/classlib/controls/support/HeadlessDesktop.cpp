/*
 * Plays the part of a desktop for tests: windows only remember what they were told, and time moves
 * only on request. Waiting, pumping and advancing all fire timers through FireNextDue, which moves
 * the clock to each due time before its tick. Activation changes are reported through the window
 * hosts, with the old window told before the new one. Popup menus return at once, answering from a
 * queue of scripts.
 */
#include "classlib/controls/support/HeadlessDesktop.h"

#include "classlib/controls/Application.h"
#include "classlib/controls/InputDispatch.h"
#include "classlib/controls/MenuItem.h"
#include "classlib/controls/Screen.h"
#include "classlib/controls/support/ManualClock.h"

#include <algorithm>
#include <climits>
#include <sstream>
#include <stdexcept>

void THeadlessWindow::SetBorder(TFormBorderStyle Style, TBorderIcons Icons)
{
    BorderStyle = Style;
    BorderIcons = Icons;
}

namespace {

// Every shown form has a window, and in the harness it is a headless one.
TFormWindowHost& HostOf(TForm& Form)
{
    // The cast is unchecked, so callers pass only active or showing forms, or one the test names.
    return static_cast<THeadlessWindow*>(Form.Window())->Host();
}

}

void THeadlessWindow::Show(bool Modal)
{
    Shown = true;
    ShownModal = Modal;
    TForm* Active = Screen->ActiveForm();
    // Showing the window that is already active again must not deactivate it first.
    if (Active && Active->Window() != this)
        HostOf(*Active).WindowActivated(false);
    FHost.WindowActivated(true);
}

void THeadlessWindow::Hide()
{
    Shown = false;
    TForm* Active = Screen->ActiveForm();
    // Hiding a window in the background leaves the activation where it is.
    if (!Active || Active->Window() != this)
        return;
    FHost.WindowActivated(false);
    for (int I = 0; I < Screen->FormCount(); ++I) {
        TForm* Next = Screen->Forms(I);
        // The first other showing form in the screen's order takes over; if there is none, no
        // window is activated.
        if (Next != Active && Next->Showing()) {
            HostOf(*Next).WindowActivated(true);
            return;
        }
    }
}

std::unique_ptr<TFormWindow> THeadlessDesktop::CreateFormWindow(TFormWindowHost& Host)
{
    return std::make_unique<THeadlessWindow>(Host);
}

void THeadlessDesktop::ShowErrorBox(const std::string& Title, const std::string& Text)
{
    // Texts sent straight to ShowError add no title, so the two lists can differ in length.
    ErrorTitles.push_back(Title);
    ShowError(Text);
}

bool THeadlessDesktop::ProcessEvents()
{
    if (FAutoAdvance <= 0)
        return false;
    // Reports work done only if a tick fired, not merely because the clock moved.
    return AdvanceBy(FAutoAdvance) > 0;
}

void THeadlessDesktop::WaitForEvents()
{
    if (FTimers.empty())
        throw std::logic_error("The message loop would wait forever: no input is queued and no timer runs");
    if (!FireNextDue(INT64_MAX))
        throw std::logic_error("No timer could fire");
}

void THeadlessDesktop::WaitForEventsFor(unsigned Milliseconds)
{
    // At time 100 a wait of 50 ends at 120 if a timer is due then, after that single tick, and
    // otherwise at 150.
    const int64_t Deadline = FClock.Elapsed() + Milliseconds;
    if (!FireNextDue(Deadline))
        FClock.Advance(Deadline - FClock.Elapsed());
}

int THeadlessDesktop::StartTimer(unsigned IntervalMs, std::function<void()> OnTick)
{
    const int Id = FNextTimerId++;
    // An interval of 0 would leave Due unchanged after a tick, and AdvanceBy would never finish.
    const int64_t Interval = std::max<int64_t>(IntervalMs, 1);
    FTimers[Id] = {Interval, FClock.Elapsed() + Interval, std::move(OnTick)};
    return Id;
}

bool THeadlessDesktop::FireNextDue(int64_t Limit)
{
    auto Next = FTimers.end();
    // The strict comparison lets the lowest id, the timer started first, win when two are due at
    // the same time.
    for (auto It = FTimers.begin(); It != FTimers.end(); ++It)
        if (It->second.Due <= Limit && (Next == FTimers.end() || It->second.Due < Next->second.Due))
            Next = It;
    if (Next == FTimers.end())
        return false;
    // A timer can already be overdue if the test moved the clock directly; it then fires without
    // turning the clock back.
    if (Next->second.Due > FClock.Elapsed())
        FClock.Advance(Next->second.Due - FClock.Elapsed());
    // The next due time is set and the callback copied before the call, because a tick may stop
    // its own timer and erase this entry. Next must not be used after Tick.
    Next->second.Due += Next->second.Interval;
    const std::function<void()> Tick = Next->second.OnTick;
    Tick();
    return true;
}

int THeadlessDesktop::AdvanceBy(int64_t Milliseconds)
{
    // The target is fixed before any tick. From 0, advancing 250 with a 100 ms timer ticks at 100
    // and 200, then moves the clock the last 50. Timers started by a tick also fire if they fall
    // due by then.
    const int64_t Target = FClock.Elapsed() + Milliseconds;
    int Fired = 0;
    while (FireNextDue(Target))
        ++Fired;
    FClock.Advance(Target - FClock.Elapsed());
    return Fired;
}

void THeadlessDesktop::SwitchToOtherProgram()
{
    if (TForm* Active = Screen->ActiveForm(); Active && Active->Active())
        HostOf(*Active).WindowActivated(false);
    for (int I = 0; I < Screen->FormCount(); ++I)
        if (TForm* Form = Screen->Forms(I); Form->Showing())
            HostOf(*Form).ApplicationDeactivated();
}

void THeadlessDesktop::SwitchBackTo(TForm& Form)
{
    // The held keys are reported before the window becomes active.
    HostOf(Form).ApplicationActivated(KeysDown);
    HostOf(Form).WindowActivated(true);
}

void THeadlessDesktop::ScriptMenu(std::optional<std::string> ChoicePath, std::function<void()> Action)
{
    FMenuScripts.push_back({std::move(ChoicePath), std::move(Action)});
}

namespace {

TMenuItem* FindByPath(const TMenuItem& Items, const std::string& Path)
{
    std::istringstream Parts(Path);
    std::string Part;
    const TMenuItem* Level = &Items;
    TMenuItem* Found = nullptr;
    while (std::getline(Parts, Part, '/')) {
        Found = nullptr;
        // Among items with equal captions the first one wins. For "Sub/Item" the first pass finds
        // Sub, and the second searches only its children.
        for (int I = 0; I < Level->Count() && !Found; ++I)
            if (Level->Items(I)->Caption() == Part)
                Found = Level->Items(I);
        if (!Found)
            throw std::logic_error("The menu has no item \"" + Path + "\"");
        Level = Found;
    }
    return Found;
}

}

TMenuOutcome THeadlessDesktop::TrackPopupMenu(const TMenuItem& Items, TPoint Pos)
{
    TShownMenu Shown{Pos, {}};
    for (int I = 0; I < Items.Count(); ++I)
        Shown.Captions.push_back(Items.Items(I)->Caption());
    // Recorded before the action runs, so the action can already inspect the open menu.
    Menus.push_back(Shown);
    // The script is copied and removed first, so a menu opened by its action takes the next script
    // instead of this one.
    const TMenuScript Script = FMenuScripts.empty() ? TMenuScript{} : FMenuScripts.front();
    if (!FMenuScripts.empty())
        FMenuScripts.pop_front();
    if (Script.Action)
        Script.Action();
    TMenuOutcome Outcome;
    // Must follow the action, whose posted releases belong to this menu.
    Outcome.Released = TakeQueuedReleases();
    if (Script.ChoicePath) {
        TMenuItem* Chosen = FindByPath(Items, *Script.ChoicePath);
        // Choosing a disabled or hidden item leaves Chosen unset, as dismissing does.
        if (Chosen->Enabled() && Chosen->Visible())
            Outcome.Chosen = Chosen;
    }
    return Outcome;
}

std::bitset<256> THeadlessDesktop::TakeQueuedReleases()
{
    std::bitset<256> Released;
    uint16_t Key = 0;
    // The predicate leaves the accepted key or button in Key for the loop below to collect. Events
    // other than releases yield 0 and stay queued.
    const auto TakeRelease = [&Key](const TRawEvent& Event) {
        Key = Event.Kind == TRawEventKind::KeyUp     ? Event.Key
              : Event.Kind == TRawEventKind::MouseUp ? ButtonKey(Event.Button)
                                                     : 0;
        return Key != 0;
    };
    while (Application->RemoveQueuedInput(TakeRelease))
        Released.set(Key);
    return Released;
}

void THeadlessDesktop::ShowHint(const std::string& Text, TPoint Pos)
{
    Hint = THint{Text, Pos};
}

bool THeadlessDesktop::Open(const std::string& Address)
{
    // The address is recorded even when the test has set opening to fail.
    Opened.push_back(Address);
    return OpenSucceeds;
}
