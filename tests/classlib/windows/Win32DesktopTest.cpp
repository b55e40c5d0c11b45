#include "classlib/windows/Win32Desktop.h"
#include "classlib/windows/Win32FormWindow.h"

#include "classlib/graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <bitset>
#include <optional>
#include <stdexcept>
#include <vector>

#include "classlib/windows/Win32Api.h"

namespace {

// A form's side of the window: what the window reported, and a plain image.
class TRecordingHost : public TFormWindowHost {
public:
    void WindowInput(const TRawEvent& Event) override { Input.push_back(Event); }
    void WindowMoved(TPoint Pos) override { Moved = Pos; }
    void WindowResized(int Width, int Height) override { Size = TSize{Width, Height}; }
    void WindowActivated(bool Active) override { Activations.push_back(Active); }
    void ApplicationDeactivated() override { ++Deactivations; }
    void ApplicationActivated(const std::bitset<256>& KeysDown) override { Reactivations.push_back(KeysDown); }
    void WindowCloseRequested() override { ++CloseRequests; }
    void WindowPaletteChanged() override { ++PaletteChanges; }
    const TBitmap& WindowImage(double PixelRatio) override
    {
        Ratios.push_back(PixelRatio);
        return Image;
    }
    TControl& AccessibleRoot() override { throw std::logic_error("no controls behind this window"); }
    void SetChangeListener(TFormChangeListener*) override {}

    std::vector<TRawEvent> Input;
    std::optional<TPoint> Moved;
    std::optional<TSize> Size;
    std::vector<bool> Activations;
    int Deactivations = 0;
    std::vector<std::bitset<256>> Reactivations;
    int CloseRequests = 0;
    int PaletteChanges = 0;
    std::vector<double> Ratios;
    TBitmap Image;
};

class Win32Desktop : public ::testing::Test {
protected:
    TWin32FormWindow& MakeWindow()
    {
        Window = Desktop.CreateFormWindow(Host);
        auto& Win32 = static_cast<TWin32FormWindow&>(*Window);
        Win32.SetBorder(bsSingle, {biSystemMenu, biMinimize});
        Win32.SetClientSize(266, 25);
        Win32.SetFramePos({40, 30});
        return Win32;
    }

    // Sends the message through the queue and the desktop's own dispatch.
    void Post(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam)
    {
        ASSERT_TRUE(PostMessageW(Window, Message, WParam, LParam));
        EXPECT_TRUE(Desktop.ProcessEvents());
    }

    TWin32Desktop Desktop;
    TRecordingHost Host;
    std::unique_ptr<TFormWindow> Window;
};

}

TEST_F(Win32Desktop, AWindowTakesItsClientSizePlaceAndReportsThem)
{
    TWin32FormWindow& Window = MakeWindow();
    Window.Show(false);
    Desktop.ProcessEvents();
    RECT Client{};
    GetClientRect(Window.Handle(), &Client);
    EXPECT_EQ(Client.right, 266);
    EXPECT_EQ(Client.bottom, 25);
    ASSERT_TRUE(Host.Size);
    EXPECT_EQ(Host.Size->cx, 266);
    EXPECT_EQ(Host.Size->cy, 25);
    EXPECT_EQ(Window.FramePos().X, 40);
    EXPECT_EQ(Window.FramePos().Y, 30);
    EXPECT_EQ(Desktop.WindowOf(Host), Window.Handle());
    EXPECT_FALSE(GetWindowLongPtrW(Window.Handle(), GWL_STYLE) & WS_THICKFRAME);
}

// Moved to a monitor of twice the scale, the window keeps its logical size in
// twice the device pixels where Windows suggests, is painted again at that
// scale, and reports sizes and the mouse in logical pixels.
TEST_F(Win32Desktop, AWindowMovedToAMonitorOfAnotherScaleKeepsItsLogicalSize)
{
    TWin32FormWindow& Window = MakeWindow();
    Window.Show(false);
    UpdateWindow(Window.Handle());
    ASSERT_FALSE(Host.Ratios.empty());
    EXPECT_EQ(Host.Ratios.back(), 1.0);
    Host.Size.reset();

    RECT Suggested{100, 80, 700, 200};
    SendMessageW(Window.Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&Suggested));
    // The test program follows no monitor's scale, so Windows draws the
    // frame's own parts as before: the frame's outer size is the one for
    // the new client size at the new scale.
    RECT Expected{0, 0, 532, 50};
    AdjustWindowRectExForDpi(&Expected, static_cast<DWORD>(GetWindowLongPtrW(Window.Handle(), GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(Window.Handle(), GWL_EXSTYLE)), 192);
    RECT Frame{};
    GetWindowRect(Window.Handle(), &Frame);
    EXPECT_EQ(Frame.left, 100);
    EXPECT_EQ(Frame.top, 80);
    EXPECT_EQ(Frame.right - Frame.left, Expected.right - Expected.left);
    EXPECT_EQ(Frame.bottom - Frame.top, Expected.bottom - Expected.top);
    RECT Client{};
    GetClientRect(Window.Handle(), &Client);
    EXPECT_EQ(Client.right, 532);
    ASSERT_TRUE(Host.Size);
    EXPECT_EQ(Host.Size->cx, 266);
    UpdateWindow(Window.Handle());
    EXPECT_EQ(Host.Ratios.back(), 2.0);

    // The device pixel (101, 49) lies in the logical pixel (50, 24).
    Post(Window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(101, 49));
    ASSERT_EQ(Host.Input.size(), 1u);
    EXPECT_EQ(Host.Input[0].Pos.X, 50);
    EXPECT_EQ(Host.Input[0].Pos.Y, 24);
}

TEST_F(Win32Desktop, MouseMessagesReachTheHostWithTheirPointAndTheCapture)
{
    TWin32FormWindow& Window = MakeWindow();
    Window.Show(false);
    const HWND Handle = Window.Handle();
    Post(Handle, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(50, 12));
    ASSERT_EQ(Host.Input.size(), 1u);
    EXPECT_EQ(Host.Input[0].Kind, TRawEventKind::MouseDown);
    EXPECT_EQ(Host.Input[0].Button, mbLeft);
    EXPECT_EQ(Host.Input[0].Pos.X, 50);
    EXPECT_EQ(Host.Input[0].Pos.Y, 12);
    EXPECT_TRUE(Host.Input[0].Modifiers.Contains(ssShift));
    EXPECT_EQ(GetCapture(), Handle) << "a press holds the mouse for the drag";

    // Dragged out to the left and released there.
    Post(Handle, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(-20, 12));
    Post(Handle, WM_LBUTTONUP, 0, MAKELPARAM(-20, 12));
    ASSERT_EQ(Host.Input.size(), 3u);
    EXPECT_EQ(Host.Input[1].Kind, TRawEventKind::MouseMove);
    EXPECT_EQ(Host.Input[1].Pos.X, -20);
    EXPECT_EQ(Host.Input[2].Kind, TRawEventKind::MouseUp);
    EXPECT_EQ(GetCapture(), nullptr) << "the last release lets go of the mouse";

    Post(Handle, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4));
    EXPECT_EQ(Host.Input.back().Button, mbRight);
    EXPECT_EQ(GetCapture(), Handle);
    SendMessageW(Handle, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr) << "a menu or box taking over ends the drag";
}

TEST_F(Win32Desktop, KeysReachTheHostWithTheirTextAndUnknownKeysDoNot)
{
    TWin32FormWindow& Window = MakeWindow();
    Window.Show(false);
    const LPARAM SpaceDown = 1 | (0x39 << 16), SpaceRepeat = SpaceDown | (1 << 30);
    Post(Window.Handle(), WM_KEYDOWN, VK_SPACE, SpaceDown);
    Post(Window.Handle(), WM_KEYDOWN, VK_SPACE, SpaceRepeat);
    Post(Window.Handle(), WM_KEYUP, VK_SPACE, SpaceDown | (3u << 30));
    Post(Window.Handle(), WM_KEYDOWN, VK_LWIN, 1);
    Post(Window.Handle(), WM_KEYDOWN, VK_OEM_7, 1 | (0x28 << 16));
    ASSERT_EQ(Host.Input.size(), 4u);
    EXPECT_EQ(Host.Input[0].Kind, TRawEventKind::KeyDown);
    EXPECT_EQ(Host.Input[0].Key, 0x20);
    EXPECT_EQ(Host.Input[0].Text, " ");
    EXPECT_FALSE(Host.Input[0].Repeat);
    EXPECT_TRUE(Host.Input[1].Repeat);
    EXPECT_EQ(Host.Input[2].Kind, TRawEventKind::KeyUp);
    EXPECT_EQ(Host.Input[2].Text, "");
    EXPECT_EQ(Host.Input[3].Key, 0xDE) << "a national letter's or punctuation key";
}

TEST_F(Win32Desktop, TheCloseBoxAndColourChangesAreTheFormsToHandle)
{
    TWin32FormWindow& Window = MakeWindow();
    Window.Show(false);
    Post(Window.Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(Host.CloseRequests, 1);
    EXPECT_TRUE(IsWindow(Window.Handle())) << "the form decides whether the window goes";
    SendMessageW(Window.Handle(), WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(Host.PaletteChanges, 1);
}

TEST_F(Win32Desktop, AModalWindowDisablesTheOthersUntilItIsHidden)
{
    TWin32FormWindow& Main = MakeWindow();
    Main.Show(false);
    TRecordingHost BoxHost;
    const std::unique_ptr<TFormWindow> Box = Desktop.CreateFormWindow(BoxHost);
    Box->Show(true);
    EXPECT_FALSE(IsWindowEnabled(Main.Handle()));
    Box->Hide();
    EXPECT_TRUE(IsWindowEnabled(Main.Handle()));
}

// The main window owns the box while it is up: the box stays above it and
// gets no taskbar button of its own. Shown modeless later, it is on its own.
TEST_F(Win32Desktop, AModalWindowIsOwnedByTheWindowItWasOpenedFrom)
{
    TWin32FormWindow& Main = MakeWindow();
    Main.Show(false);
    TRecordingHost BoxHost;
    const std::unique_ptr<TFormWindow> Box = Desktop.CreateFormWindow(BoxHost);
    const HWND BoxHandle = static_cast<TWin32FormWindow&>(*Box).Handle();
    Box->Show(true);
    EXPECT_EQ(GetWindow(BoxHandle, GW_OWNER), Main.Handle());
    EXPECT_FALSE(GetWindowLongPtrW(BoxHandle, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    Box->Hide();
    EXPECT_EQ(GetWindow(BoxHandle, GW_OWNER), nullptr);
    Box->Show(false);
    EXPECT_EQ(GetWindow(BoxHandle, GW_OWNER), nullptr);
}

// Another program's window taking over is news to every window of ours;
// the activation moving between our own windows is not.
TEST_F(Win32Desktop, OnlyAnotherProgramTakingOverDeactivatesTheProgram)
{
    TWin32FormWindow& Main = MakeWindow();
    Main.Show(false);
    TRecordingHost BoxHost;
    const std::unique_ptr<TFormWindow> Box = Desktop.CreateFormWindow(BoxHost);
    Box->Show(true);
    Box->Hide();
    while (Desktop.ProcessEvents()) {
    }
    EXPECT_EQ(Host.Deactivations + BoxHost.Deactivations, 0);
    SendMessageW(Main.Handle(), WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_EQ(Host.Deactivations, 0);
    SendMessageW(Main.Handle(), WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(Host.Deactivations, 1);
}

// Coming back, the program hears which keys are down on the keyboard now,
// the one held through the switch among them.
TEST_F(Win32Desktop, TheProgramHasTheKeyboardBackWithTheKeysDownOnIt)
{
    TWin32FormWindow& Window = MakeWindow();
    Window.Show(false);
    while (Desktop.ProcessEvents()) {
    }
    SendMessageW(Window.Handle(), WM_ACTIVATEAPP, FALSE, 0);
    Host.Reactivations.clear();
    INPUT Press{};
    Press.type = INPUT_KEYBOARD;
    Press.ki.wVk = VK_RETURN;
    INPUT Release = Press;
    Release.ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(1, &Press, sizeof(INPUT)), 1u);
    SendMessageW(Window.Handle(), WM_ACTIVATEAPP, TRUE, 0);
    ASSERT_EQ(SendInput(1, &Release, sizeof(INPUT)), 1u);
    SendMessageW(Window.Handle(), WM_ACTIVATEAPP, TRUE, 0);
    while (Desktop.ProcessEvents()) {
    }
    ASSERT_EQ(Host.Reactivations.size(), 2u);
    EXPECT_TRUE(Host.Reactivations[0][VK_RETURN]);
    EXPECT_FALSE(Host.Reactivations[1][VK_RETURN]);
}

TEST_F(Win32Desktop, TimersTickUntilStoppedAndAWakeEndsAWait)
{
    int Ticks = 0;
    int Id = 0;
    Id = Desktop.StartTimer(5, [&] {
        if (++Ticks == 3)
            Desktop.StopTimer(Id);
    });
    while (Ticks < 3)
        Desktop.WaitForEventsFor(1000);
    // Nothing left to tick: the wait ends at its deadline, and a wake ends
    // one that has none.
    Desktop.WaitForEventsFor(20);
    EXPECT_EQ(Ticks, 3);
    Desktop.Wake();
    Desktop.WaitForEvents();
}

// The hint window is made on the first hint; hiding before it is harmless.
TEST_F(Win32Desktop, TheHintWindowComesWithTheFirstHintAndHidesAgain)
{
    Desktop.HideHint();
    EXPECT_EQ(FindWindowW(L"TrayvoHint", nullptr), nullptr);
    Desktop.ShowHint("Drive Open", {40, 30});
    const HWND Hint = FindWindowW(L"TrayvoHint", nullptr);
    ASSERT_NE(Hint, nullptr);
    EXPECT_TRUE(IsWindowVisible(Hint));
    Desktop.HideHint();
    EXPECT_FALSE(IsWindowVisible(Hint));
    Desktop.ShowHint("Drive Close", {40, 30});
    EXPECT_EQ(FindWindowW(L"TrayvoHint", nullptr), Hint);
    EXPECT_TRUE(IsWindowVisible(Hint));
}

TEST_F(Win32Desktop, WorkAreasPutThePrimaryScreenFirst)
{
    const std::vector<TRect> Areas = Desktop.WorkAreas();
    ASSERT_FALSE(Areas.empty());
    const TRect Primary = Desktop.WorkArea();
    EXPECT_EQ(Areas.front().Left, Primary.Left);
    EXPECT_EQ(Areas.front().Top, Primary.Top);
    EXPECT_EQ(Areas.front().Right, Primary.Right);
    EXPECT_EQ(Areas.front().Bottom, Primary.Bottom);
    EXPECT_GT(Primary.Width(), 0);
    EXPECT_EQ(Desktop.DoubleClickTime(), GetDoubleClickTime());
}
