// A plain Win32 window of the main window's size and place (at 96 dots per
// inch) that paints the three captions with GDI in the main window's fonts
// and colours, and nothing else: the baseline that the Windows start-up
// benchmark measures the program against.
#include <windows.h>

namespace {

struct TCaption {
    const wchar_t* Text;
    RECT Button;
    COLORREF Face;
    int Height;
    COLORREF Ink;
    // The caption's inset from the button's edge: two bevels, or one when flat.
    int Inset;
};

const TCaption Captions[] = {
    {L"CD  OUT", {0, 0, 113, 25}, RGB(0x9d, 0xb7, 0xa8), -17, RGB(0xff, 0xff, 0xff), 4},
    {L"About", {113, 0, 153, 24}, RGB(0, 0, 0), -12, RGB(0x7a, 0x75, 0x97), 1},
    {L"CD  IN", {153, 0, 266, 25}, RGB(0x9d, 0xb7, 0xa8), -17, RGB(0xff, 0xff, 0xff), 4},
};

constexpr int ClientWidth = 266;
constexpr int ClientHeight = 25;

HFONT CaptionFont(int Height)
{
    return CreateFontW(Height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                       ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Times New Roman");
}

void Paint(HWND Window)
{
    PAINTSTRUCT Paint{};
    const HDC Dc = BeginPaint(Window, &Paint);
    const RECT Client{0, 0, ClientWidth, ClientHeight};
    FillRect(Dc, &Client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(Dc, TRANSPARENT);
    for (const TCaption& Caption : Captions) {
        const HBRUSH Face = CreateSolidBrush(Caption.Face);
        FillRect(Dc, &Caption.Button, Face);
        DeleteObject(Face);
        const HFONT Font = CaptionFont(Caption.Height);
        const HGDIOBJ Previous = SelectObject(Dc, Font);
        SetTextColor(Dc, Caption.Ink);
        RECT Text = Caption.Button;
        InflateRect(&Text, -Caption.Inset, -Caption.Inset);
        DrawTextW(Dc, Caption.Text, -1, &Text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(Dc, Previous);
        DeleteObject(Font);
    }
    EndPaint(Window, &Paint);
}

LRESULT CALLBACK WindowProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    case WM_PAINT:
        Paint(Window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(Window, Message, WParam, LParam);
    }
}

}

int WINAPI WinMain(HINSTANCE Instance, HINSTANCE, LPSTR, int Show)
{
    // As the program's manifest says: the window is not scaled by Windows.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    WNDCLASSEXW Class{};
    Class.cbSize = sizeof(Class);
    Class.lpfnWndProc = WindowProcedure;
    Class.hInstance = Instance;
    Class.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    Class.lpszClassName = L"BareWin32Window";
    RegisterClassExW(&Class);
    constexpr DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT Frame{0, 0, ClientWidth, ClientHeight};
    AdjustWindowRectEx(&Frame, Style, FALSE, 0);
    const HWND Window = CreateWindowExW(0, Class.lpszClassName, L"Bare Win32 window", Style, 335, 320, Frame.right - Frame.left,
                                        Frame.bottom - Frame.top, nullptr, nullptr, Instance, nullptr);
    if (!Window)
        return 1;
    ShowWindow(Window, Show);
    MSG Message;
    while (GetMessageW(&Message, nullptr, 0, 0) > 0) {
        TranslateMessage(&Message);
        DispatchMessageW(&Message);
    }
    return 0;
}
