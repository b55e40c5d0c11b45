#pragma once

#include "classlib/controls/Desktop.h"
#include "classlib/windows/Win32ShellOpener.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

struct HWND__;
class TWin32FormWindow;
class TWin32HintWindow;

// The desktop on Win32: a window per form, the thread's message queue,
// SetTimer timers, TrackPopupMenu, a hint window, MessageBoxA and
// ShellExecuteA. Waits sleep in MsgWaitForMultipleObjectsEx until a message
// arrives, the application wakes them or the deadline passes.
class TWin32Desktop : public TDesktop {
public:
    TWin32Desktop();
    ~TWin32Desktop() override;
    TWin32Desktop(const TWin32Desktop&) = delete;
    TWin32Desktop& operator=(const TWin32Desktop&) = delete;

    std::unique_ptr<TFormWindow> CreateFormWindow(TFormWindowHost& Host) override;
    bool ProcessEvents() override;
    void WaitForEvents() override;
    void WaitForEventsFor(unsigned Milliseconds) override;
    void Wake() override;
    int StartTimer(unsigned IntervalMs, std::function<void()> OnTick) override;
    void StopTimer(int Id) override;
    TMenuOutcome TrackPopupMenu(const TMenuItem& Items, TPoint Pos) override;
    void ShowHint(const std::string& Text, TPoint Pos) override;
    void HideHint() override;
    TRect WorkArea() const override;
    std::vector<TRect> WorkAreas() const override;
    unsigned DoubleClickTime() const override;
    void ShowErrorBox(const std::string& Title, const std::string& Text) override;
    TShellOpener& Shell() override { return FShell; }

    // The window that shows the form of Host; null when it has none.
    HWND__* WindowOf(const TFormWindowHost& Host) const;

    // Runs the tick of timer Id (the helper window's WM_TIMER).
    void Tick(uintptr_t Id);

private:
    void Wait(unsigned long Milliseconds);

    // A hidden window of the desktop's own: it receives the timers' ticks and
    // owns popup menus when no form is active.
    HWND__* FHelper = nullptr;
    void* FWakeEvent = nullptr;
    int FNextTimerId = 1;
    std::map<int, std::function<void()>> FTicks;
    // The windows of the forms, to find the one of a form.
    std::vector<TWin32FormWindow*> FWindows;
    // Made on the first hint.
    std::unique_ptr<TWin32HintWindow> FHint;
    TWin32ShellOpener FShell;
};
