/*
 * Runs the message loop, timers, popup menus, hints and screen geometry on the queue of one
 * thread. A hidden helper window receives the timer messages, and HelperProcedure passes them to
 * Tick, which looks up the callback that StartTimer stored. Waits sleep on the queue and on a wake
 * event together, so Wake can end one without posting a message. Form windows enter and leave
 * FWindows in their own constructor and destructor, so the desktop must outlive the windows it has
 * made.
 */
#include "classlib/windows/Win32Desktop.h"

#include "classlib/windows/Win32FormWindow.h"
#include "classlib/windows/Win32HintWindow.h"
#include "classlib/windows/Win32MessageBox.h"
#include "classlib/windows/Win32PopupMenu.h"
#include "classlib/windows/Win32Scale.h"
#include "classlib/windows/Win32WindowClass.h"

#include <algorithm>
#include <stdexcept>

namespace {

LRESULT CALLBACK HelperProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    TWin32Desktop* Desktop = WindowObject<TWin32Desktop>(Window, Message, LParam);
    if (Desktop && Message == WM_TIMER) {
        Desktop->Tick(WParam);
        return 0;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

TRect RectOf(const RECT& R)
{
    return {R.left, R.top, R.right, R.bottom};
}

// A form window on the desktop's list for its lifetime.
class TListedFormWindow : public TWin32FormWindow {
public:
    TListedFormWindow(TFormWindowHost& Host, std::vector<TWin32FormWindow*>& List) : TWin32FormWindow(Host), FList(List)
    {
        FList.push_back(this);
    }
    ~TListedFormWindow() override { std::erase(FList, this); }

private:
    std::vector<TWin32FormWindow*>& FList;
};

}

TWin32Desktop::TWin32Desktop()
{
    FHelper = CreateWindowExW(WS_EX_TOOLWINDOW, WindowClass(L"TrayvoDesktop", HelperProcedure), L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                              nullptr, GetModuleHandleW(nullptr), this);
    // Auto-reset and unsignalled at first: one wait uses up one wake, and a Wake that comes before
    // the wait stays set and ends it at once.
    FWakeEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!FHelper || !FWakeEvent)
        throw std::runtime_error("Windows could not set up the desktop's message handling");
}

TWin32Desktop::~TWin32Desktop()
{
    for (const auto& [Id, Tick] : FTicks)
        KillTimer(FHelper, static_cast<UINT_PTR>(Id));
    ReleaseWindowObject(FHelper);
    DestroyWindow(FHelper);
    CloseHandle(FWakeEvent);
}

std::unique_ptr<TFormWindow> TWin32Desktop::CreateFormWindow(TFormWindowHost& Host)
{
    return std::make_unique<TListedFormWindow>(Host, FWindows);
}

HWND__* TWin32Desktop::WindowOf(const TFormWindowHost& Host) const
{
    const auto Found = std::find_if(FWindows.begin(), FWindows.end(), [&](const TWin32FormWindow* W) { return &W->Host() == &Host; });
    return Found == FWindows.end() ? nullptr : (*Found)->Handle();
}

bool TWin32Desktop::ProcessEvents()
{
    // Becomes true for any message taken, even a WM_QUIT that is then dropped.
    bool Handled = false;
    MSG Message;
    while (PeekMessageW(&Message, nullptr, 0, 0, PM_REMOVE)) {
        Handled = true;
        // The program ends when its main form closes, never by a quit message.
        if (Message.message == WM_QUIT)
            continue;
        // No TranslateMessage: a key-down carries its own text.
        DispatchMessageW(&Message);
    }
    return Handled;
}

void TWin32Desktop::Wait(unsigned long Milliseconds)
{
    const HANDLE Wake = FWakeEvent;
    // MWMO_INPUTAVAILABLE also ends the wait for input that an earlier peek saw but left in the
    // queue; without it the thread could sleep on such input. The result is not needed, since
    // every ending leads to the same processing.
    MsgWaitForMultipleObjectsEx(1, &Wake, Milliseconds, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    ProcessEvents();
}

void TWin32Desktop::WaitForEvents()
{
    // Sleeps only if nothing was pending, so the caller gets control back after any work done.
    if (!ProcessEvents())
        Wait(INFINITE);
}

void TWin32Desktop::WaitForEventsFor(unsigned Milliseconds)
{
    // INFINITE is the largest 32-bit value, so a request for 4294967295 ms is cut by one to remain
    // a wait that ends.
    if (!ProcessEvents())
        Wait(std::min<unsigned long>(Milliseconds, INFINITE - 1));
}

void TWin32Desktop::Wake()
{
    SetEvent(FWakeEvent);
}

int TWin32Desktop::StartTimer(unsigned IntervalMs, std::function<void()> OnTick)
{
    const int Id = FNextTimerId++;
    // An interval of 0 is raised to USER_TIMER_MINIMUM, 10 ms. The callback can be stored after
    // this call, because the tick arrives only through the message queue.
    if (!SetTimer(FHelper, static_cast<UINT_PTR>(Id), std::max<unsigned>(IntervalMs, USER_TIMER_MINIMUM), nullptr))
        throw std::runtime_error("Windows has no timer left");
    FTicks[Id] = std::move(OnTick);
    return Id;
}

void TWin32Desktop::StopTimer(int Id)
{
    // Stopping an unknown or already stopped timer does nothing.
    if (FTicks.erase(Id))
        KillTimer(FHelper, static_cast<UINT_PTR>(Id));
}

void TWin32Desktop::Tick(uintptr_t Id)
{
    // KillTimer does not remove a WM_TIMER that is already queued, so a tick may arrive for a
    // timer that was stopped; it is dropped here.
    const auto Found = FTicks.find(static_cast<int>(Id));
    if (Found == FTicks.end())
        return;
    // A tick may stop its own timer or any other.
    const std::function<void()> Run = Found->second;
    Run();
}

TMenuOutcome TWin32Desktop::TrackPopupMenu(const TMenuItem& Items, TPoint Pos)
{
    const HWND Active = GetActiveWindow();
    return Win32TrackPopupMenu(Items, DeviceScreenPoint(Pos), Active ? Active : FHelper);
}

void TWin32Desktop::ShowHint(const std::string& Text, TPoint Pos)
{
    // Made for the first hint: every window made at start delays the first
    // frame, and many runs show no hint at all.
    if (!FHint)
        FHint = std::make_unique<TWin32HintWindow>();
    FHint->Show(Text, DeviceScreenPoint(Pos));
}

void TWin32Desktop::HideHint()
{
    if (FHint)
        FHint->Hide();
}

TRect TWin32Desktop::WorkArea() const
{
    // These values remain as the answer if Windows cannot give the work area.
    RECT Area{0, 0, 1024, 768};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &Area, 0);
    return LogicalScreenRect(RectOf(Area));
}

std::vector<TRect> TWin32Desktop::WorkAreas() const
{
    std::vector<TRect> Areas;
    // The callback cannot capture, so the list travels through the LPARAM. Returning TRUE goes on
    // to the next monitor, also after one that gave no information. The primary monitor is put in
    // front: A, B, C with B primary becomes B, A, C.
    EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR Monitor, HDC, LPRECT, LPARAM List) -> BOOL {
        MONITORINFO Info{};
        Info.cbSize = sizeof(Info);
        if (!GetMonitorInfoW(Monitor, &Info))
            return TRUE;
        auto& Found = *reinterpret_cast<std::vector<TRect>*>(List);
        const TRect Work = LogicalScreenRect(RectOf(Info.rcWork));
        if (Info.dwFlags & MONITORINFOF_PRIMARY)
            Found.insert(Found.begin(), Work);
        else
            Found.push_back(Work);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&Areas));
    // The result therefore has at least one area, even when no monitor could be read.
    if (Areas.empty())
        Areas.push_back(WorkArea());
    return Areas;
}

unsigned TWin32Desktop::DoubleClickTime() const
{
    return GetDoubleClickTime();
}

void TWin32Desktop::ShowErrorBox(const std::string& Title, const std::string& Text)
{
    Win32ShowErrorBox(Title, Text);
}
