#pragma once

#include "classlib/controls/Desktop.h"
#include "classlib/controls/FormWindowHost.h"

#include <cstdint>
#include <memory>
#include <vector>

class TWin32Accessible;
struct HWND__;
struct tagRECT;

// A form's top-level Win32 window. It shows the form's image through a DIB,
// painted at the scale of the monitor the window is on, and reports mouse
// and key messages, moves, resizes, activation, close requests and colour
// changes to the form's window host, in logical pixels (see Win32Scale.h).
class TWin32FormWindow : public TFormWindow {
public:
    explicit TWin32FormWindow(TFormWindowHost& Host);
    ~TWin32FormWindow() override;
    TWin32FormWindow(const TWin32FormWindow&) = delete;
    TWin32FormWindow& operator=(const TWin32FormWindow&) = delete;

    void SetCaption(const std::string& Caption) override;
    void SetBorder(TFormBorderStyle Style, TBorderIcons Icons) override;
    void SetClientSize(int Width, int Height) override;
    void SetFramePos(TPoint Pos) override;
    TPoint FramePos() const override;
    TPoint ClientOrigin() const override;
    void Show(bool Modal) override;
    void Hide() override;
    void Present(const TRect& R) override;
    void SetCursorShape(TCursor Cursor) override;

    HWND__* Handle() const { return FHandle; }
    const TFormWindowHost& Host() const { return FHost; }

    // The window procedure's work for this window.
    intptr_t Message(unsigned Message, uintptr_t WParam, intptr_t LParam);

private:
    void Paint();
    void DpiChanged(unsigned Dpi, const tagRECT* Suggested);
    double Scale() const;
    void Mouse(unsigned Message, uintptr_t WParam, intptr_t LParam);
    void MouseLeft();
    void Key(unsigned Message, uintptr_t WParam, intptr_t LParam);
    void Moved();
    void ShowCursorShape() const;
    void EnableOthers();

    TFormWindowHost& FHost;
    HWND__* FHandle = nullptr;
    int FClientWidth = 0;
    int FClientHeight = 0;
    // The dots per inch of the monitor the window is on.
    unsigned FDpi = 96;
    TCursor FCursor = crDefault;
    bool FInPaint = false;
    bool FTrackingLeave = false;
    // Where the frame was last seen while not minimised: a minimised
    // window's own place is off the screen.
    TPoint FFramePos;
    // The windows a modal showing disabled, enabled again when it ends.
    std::vector<HWND__*> FDisabled;
    // Made when assistive technology first asks for the window's client area.
    std::unique_ptr<TWin32Accessible> FAccessible;
};
