#include "classlib/windows/Win32FormWindow.h"

#include "classlib/graphics/Bitmap.h"
#include "classlib/windows/Win32Accessible.h"
#include "classlib/windows/Win32Cursors.h"
#include "classlib/graphics/PixelSurface.h"
#include "classlib/windows/Win32Input.h"
#include "classlib/windows/Win32Scale.h"
#include "classlib/windows/Win32Text.h"
#include "classlib/windows/Win32WindowStyle.h"
#include "classlib/windows/Win32WindowClass.h"

#include <stdexcept>

namespace {

LRESULT CALLBACK FormWindowProcedure(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
{
    TWin32FormWindow* Form = WindowObject<TWin32FormWindow>(Window, Message, LParam);
    if (!Form || Message == WM_NCCREATE)
        return DefWindowProcW(Window, Message, WParam, LParam);
    return Form->Message(Message, WParam, LParam);
}

bool Held(int VirtualKey)
{
    return GetKeyState(VirtualKey) < 0;
}

TShiftState HeldModifiers()
{
    return ModifiersOf(Held(VK_SHIFT), Held(VK_CONTROL), Held(VK_MENU));
}

bool AnyButtonHeld()
{
    return Held(VK_LBUTTON) || Held(VK_RBUTTON) || Held(VK_MBUTTON);
}

// The text a key press types with the keyboard as it is now; empty for keys
// that type nothing.
std::string TypedText(WPARAM VirtualKey, LPARAM LParam)
{
    BYTE Keys[256];
    if (!GetKeyboardState(Keys))
        return {};
    wchar_t Typed[8];
    const int Count = ToUnicode(static_cast<UINT>(VirtualKey), (static_cast<UINT>(LParam) >> 16) & 0xFF, Keys, Typed, 8, 0);
    return Count > 0 ? Utf8FromWide(std::wstring_view(Typed, static_cast<size_t>(Count))) : std::string();
}

// Begins and ends a WM_PAINT on every path.
class TPaintScope {
public:
    explicit TPaintScope(HWND Window) : FWindow(Window) { FDc = BeginPaint(Window, &FPaint); }
    ~TPaintScope() { EndPaint(FWindow, &FPaint); }
    TPaintScope(const TPaintScope&) = delete;
    TPaintScope& operator=(const TPaintScope&) = delete;

    HDC Dc() const { return FDc; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint{};
    HDC FDc;
};

}

TWin32FormWindow::TWin32FormWindow(TFormWindowHost& Host) : FHost(Host)
{
    const TWindowStyle Style = WindowStyleFor(bsSizeable, {biSystemMenu, biMinimize, biMaximize});
    FHandle = CreateWindowExW(Style.ExStyle, WindowClass(L"TrayvoForm", FormWindowProcedure), L"", Style.Style, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (!FHandle)
        throw std::runtime_error("Windows could not make a window for a form");
    FDpi = GetDpiForWindow(FHandle);
}

TWin32FormWindow::~TWin32FormWindow()
{
    EnableOthers();
    ReleaseWindowObject(FHandle);
    DestroyWindow(FHandle);
}

void TWin32FormWindow::SetCaption(const std::string& Caption)
{
    SetWindowTextW(FHandle, WideFromUtf8(Caption).c_str());
}

void TWin32FormWindow::SetBorder(TFormBorderStyle Style, TBorderIcons Icons)
{
    const TWindowStyle Window = WindowStyleFor(Style, Icons);
    const LONG_PTR Visible = GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_VISIBLE;
    SetWindowLongPtrW(FHandle, GWL_STYLE, static_cast<LONG_PTR>(Window.Style) | Visible);
    SetWindowLongPtrW(FHandle, GWL_EXSTYLE, static_cast<LONG_PTR>(Window.ExStyle));
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetClientSize(FClientWidth, FClientHeight);
}

void TWin32FormWindow::SetClientSize(int Width, int Height)
{
    FClientWidth = Width;
    FClientHeight = Height;
    const TPixelScale Device{Scale()};
    RECT Frame{0, 0, Device.Edge(Width), Device.Edge(Height)};
    AdjustWindowRectExForDpi(&Frame, static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(FHandle, GWL_EXSTYLE)), FDpi);
    SetWindowPos(FHandle, nullptr, 0, 0, Frame.right - Frame.left, Frame.bottom - Frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWin32FormWindow::SetFramePos(TPoint Pos)
{
    FFramePos = Pos;
    const TPoint Device = DeviceScreenPoint(Pos);
    SetWindowPos(FHandle, nullptr, Device.X, Device.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TPoint TWin32FormWindow::FramePos() const
{
    if (IsIconic(FHandle))
        return FFramePos;
    RECT Frame{};
    GetWindowRect(FHandle, &Frame);
    return LogicalScreenPoint(Frame.left, Frame.top);
}

TPoint TWin32FormWindow::ClientOrigin() const
{
    POINT Origin{0, 0};
    ClientToScreen(FHandle, &Origin);
    return LogicalScreenPoint(Origin.x, Origin.y);
}

void TWin32FormWindow::Show(bool Modal)
{
    if (Modal && !IsWindowVisible(FHandle) && FDisabled.empty()) {
        // A modal window belongs to the window it was opened from: it stays
        // above it and has no taskbar button of its own.
        SetWindowLongPtrW(FHandle, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(GetActiveWindow()));
        // The other windows of the program take no input while this one is up.
        EnumThreadWindows(GetCurrentThreadId(), [](HWND Window, LPARAM Self) -> BOOL {
            auto* Form = reinterpret_cast<TWin32FormWindow*>(Self);
            if (Window != Form->FHandle && IsWindowVisible(Window) && IsWindowEnabled(Window)) {
                EnableWindow(Window, FALSE);
                Form->FDisabled.push_back(Window);
            }
            return TRUE;
        }, reinterpret_cast<LPARAM>(this));
    }
    ShowWindow(FHandle, IsIconic(FHandle) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(FHandle);
    SetActiveWindow(FHandle);
}

void TWin32FormWindow::Hide()
{
    // Enabled first, so that Windows can hand the activation back to them.
    EnableOthers();
    ShowWindow(FHandle, SW_HIDE);
    SetWindowLongPtrW(FHandle, GWLP_HWNDPARENT, 0);
}

void TWin32FormWindow::EnableOthers()
{
    for (HWND Window : FDisabled)
        if (IsWindow(Window))
            EnableWindow(Window, TRUE);
    FDisabled.clear();
}

void TWin32FormWindow::Present(const TRect& R)
{
    if (FInPaint)
        return;
    const TRect Device = TPixelScale{Scale()}.Rect(R);
    const RECT Area{Device.Left, Device.Top, Device.Right, Device.Bottom};
    InvalidateRect(FHandle, &Area, FALSE);
}

void TWin32FormWindow::SetCursorShape(TCursor Cursor)
{
    if (FCursor == Cursor)
        return;
    FCursor = Cursor;
    POINT Pos{};
    GetCursorPos(&Pos);
    RECT Client{};
    GetClientRect(FHandle, &Client);
    if (WindowFromPoint(Pos) == FHandle && ScreenToClient(FHandle, &Pos) && PtInRect(&Client, Pos))
        ShowCursorShape();
}

void TWin32FormWindow::ShowCursorShape() const
{
    const uintptr_t Shape = SystemCursorOf(FCursor);
    SetCursor(Shape ? LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(Shape)) : nullptr);
}

intptr_t TWin32FormWindow::Message(unsigned Message, uintptr_t WParam, intptr_t LParam)
{
    const HWND Window = FHandle;
    if (MouseMessageOf(Message)) {
        Mouse(Message, WParam, LParam);
        return 0;
    }
    switch (Message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSELEAVE:
        MouseLeft();
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
        Key(Message, WParam, LParam);
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // The system keys keep their meaning (Alt+F4, Alt+Space); the handler
        // may have freed this window, so only its handle is used after it.
        Key(Message, WParam, LParam);
        return DefWindowProcW(Window, Message, WParam, LParam);
    case WM_SETCURSOR:
        if (LOWORD(LParam) != HTCLIENT)
            break;
        ShowCursorShape();
        return TRUE;
    case WM_ACTIVATE:
        FHost.WindowActivated(LOWORD(WParam) != WA_INACTIVE);
        return 0;
    case WM_ACTIVATEAPP:
        // Every window of the program hears that another program's window
        // takes over, or gives the keyboard back with keys still down;
        // moving between our own windows sends none.
        if (WParam) {
            const auto Down = [](unsigned Key) { return GetAsyncKeyState(static_cast<int>(Key)) < 0; };
            FHost.ApplicationActivated(ControlKeysDown(Down));
        } else {
            FHost.ApplicationDeactivated();
        }
        return 0;
    case WM_CLOSE:
        // The form decides: it asks OnCloseQuery and hides itself or ends the program.
        FHost.WindowCloseRequested();
        return 0;
    case WM_ENDSESSION:
        if (WParam)
            FHost.WindowCloseRequested();
        return 0;
    // A hidden window is only being set up by its form, which knows its
    // place and size already: only the user's moves and resizes are news.
    case WM_MOVE:
        if (IsWindowVisible(Window))
            Moved();
        return 0;
    case WM_SIZE:
        if (IsWindowVisible(Window) && WParam != SIZE_MINIMIZED) {
            const TPixelScale Device{Scale()};
            FHost.WindowResized(Device.Logical(LOWORD(LParam)), Device.Logical(HIWORD(LParam)));
        }
        return 0;
    case WM_DPICHANGED:
        DpiChanged(HIWORD(WParam), reinterpret_cast<const RECT*>(LParam));
        return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
        FHost.WindowPaletteChanged();
        return 0;
    case WM_GETOBJECT:
        if (!FAccessible)
            FAccessible = std::make_unique<TWin32Accessible>(Window, FHost);
        if (const intptr_t Answer = FAccessible->AnswerGetObject(WParam, LParam))
            return Answer;
        break;
    case WM_CANCELMODE:
        // Something else takes over the input (a menu, a dialog box): a drag
        // through this window ends here.
        if (GetCapture() == Window)
            ReleaseCapture();
        break;
    default:
        break;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

void TWin32FormWindow::Paint()
{
    const TPaintScope Scope(FHandle);
    FInPaint = true;
    const TBitmap& Image = FHost.WindowImage(Scale());
    FInPaint = false;
    RECT Client{};
    GetClientRect(FHandle, &Client);
    const auto Black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    if (Image.Empty()) {
        FillRect(Scope.Dc(), &Client, Black);
        return;
    }
    BITMAPINFO Info{};
    Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    Info.bmiHeader.biWidth = Image.Width();
    Info.bmiHeader.biHeight = -Image.Height();
    Info.bmiHeader.biPlanes = 1;
    Info.bmiHeader.biBitCount = 32;
    Info.bmiHeader.biCompression = BI_RGB;
    // The fourth byte of our pixels means nothing to a BI_RGB DIB.
    StretchDIBits(Scope.Dc(), 0, 0, Image.Width(), Image.Height(), 0, 0, Image.Width(), Image.Height(), Image.Bits(), &Info,
                  DIB_RGB_COLORS, SRCCOPY);
    const RECT Right{Image.Width(), 0, Client.right, Client.bottom};
    const RECT Below{0, Image.Height(), Image.Width(), Client.bottom};
    FillRect(Scope.Dc(), &Right, Black);
    FillRect(Scope.Dc(), &Below, Black);
}

double TWin32FormWindow::Scale() const
{
    return ScaleOfDpi(FDpi);
}

// The window went to a monitor of another scale: it keeps its logical size
// at the new scale, where Windows suggests, and is painted afresh.
void TWin32FormWindow::DpiChanged(unsigned Dpi, const RECT* Suggested)
{
    FDpi = Dpi;
    SetWindowPos(FHandle, nullptr, Suggested->left, Suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetClientSize(FClientWidth, FClientHeight);
    InvalidateRect(FHandle, nullptr, FALSE);
}

void TWin32FormWindow::Mouse(unsigned Message, uintptr_t WParam, intptr_t LParam)
{
    const TMouseMessage What = *MouseMessageOf(Message);
    TRawEvent Raw;
    Raw.Kind = What.Kind;
    Raw.Button = What.Button;
    const TPoint Device = MousePointOf(LParam);
    Raw.Pos = LogicalClientPoint(Device.X, Device.Y, Scale());
    Raw.Time = GetMessageTime();
    Raw.Modifiers = ModifiersOf(WParam & MK_SHIFT, WParam & MK_CONTROL, Held(VK_MENU));
    if (What.Kind == TRawEventKind::MouseDown)
        SetCapture(FHandle);
    else if (What.Kind == TRawEventKind::MouseUp && !(WParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) && GetCapture() == FHandle)
        ReleaseCapture();
    if (What.Kind == TRawEventKind::MouseMove && !FTrackingLeave) {
        TRACKMOUSEEVENT Track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, FHandle, 0};
        FTrackingLeave = TrackMouseEvent(&Track);
    }
    FHost.WindowInput(Raw);
}

void TWin32FormWindow::MouseLeft()
{
    FTrackingLeave = false;
    // The cursor left the window with no button held: tell the controls by a
    // move to where it is now, outside.
    if (AnyButtonHeld())
        return;
    POINT Pos{};
    GetCursorPos(&Pos);
    ScreenToClient(FHandle, &Pos);
    TRawEvent Raw;
    Raw.Pos = LogicalClientPoint(Pos.x, Pos.y, Scale());
    Raw.Time = GetMessageTime();
    Raw.Modifiers = HeldModifiers();
    FHost.WindowInput(Raw);
}

void TWin32FormWindow::Key(unsigned Message, uintptr_t WParam, intptr_t LParam)
{
    const uint16_t Key = ControlKeyOf(static_cast<unsigned>(WParam));
    if (!Key)
        return;
    TRawEvent Raw;
    const bool Down = Message == WM_KEYDOWN || Message == WM_SYSKEYDOWN;
    Raw.Kind = Down ? TRawEventKind::KeyDown : TRawEventKind::KeyUp;
    Raw.Key = Key;
    Raw.Repeat = Down && (LParam & (1 << 30));
    if (Down)
        Raw.Text = TypedText(WParam, LParam);
    Raw.Time = GetMessageTime();
    Raw.Modifiers = HeldModifiers();
    FHost.WindowInput(Raw);
}

void TWin32FormWindow::Moved()
{
    if (IsIconic(FHandle))
        return;
    RECT Frame{};
    GetWindowRect(FHandle, &Frame);
    FFramePos = LogicalScreenPoint(Frame.left, Frame.top);
    FHost.WindowMoved(FFramePos);
}
