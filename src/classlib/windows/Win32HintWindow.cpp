/*
 * Creates, sizes and paints a window that holds one line of text. Show keeps the text as UTF-16,
 * measures it and places the window; the drawing comes later, when WM_PAINT reaches HintProcedure
 * and it calls Paint on the object. Show and Paint use the same font and single-line flags, so the
 * measured size fits what is drawn.
 */
#include "classlib/windows/Win32HintWindow.h"

#include "classlib/windows/Win32Text.h"
#include "classlib/windows/Win32WindowClass.h"

#include <stdexcept>

namespace {

constexpr int Padding = 2;

LRESULT CALLBACK HintProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    TWin32HintWindow* Hint = WindowObject<TWin32HintWindow>(Window, Message, LParam);
    if (Hint && Message == WM_PAINT) {
        Hint->Paint();
        return 0;
    }
    // A click on the hint must not activate it, or the window the user works in would lose the
    // activation.
    if (Message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    return DefWindowProcW(Window, Message, WParam, LParam);
}

HFONT HintFont()
{
    // A stock object belongs to Windows, so nobody deletes this font.
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

}

TWin32HintWindow::TWin32HintWindow()
{
    FHandle = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, WindowClass(L"TrayvoHint", HintProcedure), L"",
                              WS_POPUP | WS_BORDER, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!FHandle)
        throw std::runtime_error("Windows could not make the hint window");
}

TWin32HintWindow::~TWin32HintWindow()
{
    ReleaseWindowObject(FHandle);
    DestroyWindow(FHandle);
}

void TWin32HintWindow::Show(const std::string& Text, TPoint Pos)
{
    FText = WideFromUtf8(Text);
    const HDC Dc = GetDC(FHandle);
    const HGDIOBJ Previous = SelectObject(Dc, HintFont());
    RECT Extent{0, 0, 0, 0};
    DrawTextW(Dc, FText.c_str(), static_cast<int>(FText.size()), &Extent, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(Dc, Previous);
    ReleaseDC(FHandle, Dc);
    // One pixel of window border and two of padding on both sides make 6. A text of 80 by 13 gives
    // a window of 88 by 19, the width having 2 more to spare.
    const int Border = 2 * (1 + Padding);
    SetWindowPos(FHandle, HWND_TOPMOST, Pos.X, Pos.Y, Extent.right + Border + 2, Extent.bottom + Border, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // When a new text leaves size and place unchanged, the move alone repaints nothing and the old
    // text would stay.
    InvalidateRect(FHandle, nullptr, TRUE);
}

void TWin32HintWindow::Hide()
{
    ShowWindow(FHandle, SW_HIDE);
}

void TWin32HintWindow::Paint()
{
    PAINTSTRUCT Paint{};
    const HDC Dc = BeginPaint(FHandle, &Paint);
    RECT Client{};
    GetClientRect(FHandle, &Client);
    FillRect(Dc, &Client, GetSysColorBrush(COLOR_INFOBK));
    const HGDIOBJ Previous = SelectObject(Dc, HintFont());
    SetBkMode(Dc, TRANSPARENT);
    SetTextColor(Dc, GetSysColor(COLOR_INFOTEXT));
    InflateRect(&Client, -Padding, -Padding);
    DrawTextW(Dc, FText.c_str(), static_cast<int>(FText.size()), &Client, DT_NOPREFIX | DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    SelectObject(Dc, Previous);
    EndPaint(FHandle, &Paint);
}
