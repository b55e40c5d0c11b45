/*
 * Declares the Qt implementation of the desktop interface that the controls work against. The
 * object owns its timers and its shell opener; windows it creates are handed over to the caller.
 */
#pragma once

#include "classlib/controls/Desktop.h"
#include "classlib/linux/QtShellOpener.h"

#include <memory>
#include <vector>

// A forward declaration is enough for the unique_ptr member, provided the constructor and
// destructor are defined where the type is complete.
class TQtTimers;

// The desktop on Qt: real windows, Qt's event loop and timers, QMenu,
// QToolTip, QMessageBox and QDesktopServices. Needs Qt's application object.
class TQtDesktop : public TDesktop {
public:
    TQtDesktop();
    ~TQtDesktop() override;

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
    // The opener is a member, so the reference holds only as long as the desktop does.
    TShellOpener& Shell() override { return FShell; }

private:
    std::unique_ptr<TQtTimers> FTimers;
    TQtShellOpener FShell;
};
