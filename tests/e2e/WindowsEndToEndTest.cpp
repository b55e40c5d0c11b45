// The Windows program, trayvo.exe as it ships, under Wine on a virtual X
// screen with a window manager: started from a folder of its own, clicked
// and typed at with real X input, closed through the window manager, and
// photographed. A recording winmm.dll beside it, which Wine loads in place of
// its own, logs the tray commands the program sends.
// Run with TRAYVO_WINE_DPI set (144, 192), the desktop has that many dots per
// inch and a screen that much larger, and the suite expects the same window
// in logical pixels, painted at the desktop's scale.
#include "DesktopSession.h"
#include "MainWindowLook.h"
#include "Process.h"
#include "WinePrefix.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The desktop's dots per inch: TRAYVO_WINE_DPI, else Windows' standard 96.
int WineDpi()
{
    const char* Dpi = std::getenv("TRAYVO_WINE_DPI");
    return Dpi ? std::atoi(Dpi) : 96;
}

const double Scale = WineDpi() / 96.0;

// The device pixels of a logical length, rounded as the painting rounds them.
int Device(int Logical)
{
    return static_cast<int>(std::floor(Logical * Scale + 0.5));
}

struct TPos {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPos&, const TPos&) = default;
    friend std::ostream& operator<<(std::ostream& Out, const TPos& P) { return Out << '(' << P.X << ", " << P.Y << ')'; }
};

std::vector<std::string> PlaceLines(int Left, int Top)
{
    return {"[Form\\Form1]", "Left=" + std::to_string(Left), "Top=" + std::to_string(Top)};
}

class TWindowsEndToEnd : public ::testing::Test {
protected:
    // One screen and one throw-away Wine prefix for the suite: making a
    // prefix takes several seconds.
    static void SetUpTestSuite()
    {
        Session = new TDesktopSession(Scale);
        Prefix = new TWinePrefix(*Session);
        if (WineDpi() != 96)
            SetDesktopDpi();
    }
    static void TearDownTestSuite()
    {
        delete Prefix;
        Prefix = nullptr;
        delete Session;
        Session = nullptr;
    }

    // Wine loads the recording winmm.dll beside the program in place of its own.
    static std::vector<std::string> WineEnvironment() { return Prefix->Environment("winmm=n,b"); }

    // Wine reads the desktop's dots per inch from the user's settings as each
    // program starts.
    static void SetDesktopDpi()
    {
        const TTempFolder Logs;
        const std::string Log = Logs.File("reg.log");
        TProcess Reg({"wine", "reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t", "REG_DWORD", "/d",
                         std::to_string(WineDpi()), "/f"},
            WineEnvironment(), TOutputFiles{Log, Log});
        if (!Reg.WaitForExit(60s) || Reg.ExitStatus() != 0)
            throw std::runtime_error("setting the desktop's dots per inch failed: " + ReadBytes(Log));
    }

    void SetUp() override
    {
        fs::copy_file(TRAYVO_WINDOWS_EXE, Folder / "trayvo.exe");
        fs::copy_file(RECORDING_WINMM, Folder / "winmm.dll");
        // The pointer waits in a corner, off the window at any scale.
        Session->Run({"xdotool", "mousemove", std::to_string(Device(1000)), std::to_string(Device(700))});
    }

    void TearDown() override { Program.reset(); }

    void Start()
    {
        std::vector<std::string> Environment = WineEnvironment();
        Environment.push_back("TRAYVO_E2E_MCI_LOG=" + Temp.File("mci.log"));
        Program = std::make_unique<TProcess>(std::vector<std::string>{"wine", (Folder / "trayvo.exe").string()}, Environment);
        Window = WaitForWindow();
        Shot = WaitForPaint();
    }

    // The screen once the window shows its buttons: mapped is not yet painted.
    TScreenshot WaitForPaint() const
    {
        const TPos Client = Geometry().first;
        TScreenshot Screen;
        for (int Try = 0; Try < 100; ++Try) {
            Screen = Session->Screenshot();
            if (TMainWindowShot{Screen, Client.X, Client.Y, Scale}.Pixel(153, 0) == TrayButtonHighlight)
                break;
            std::this_thread::sleep_for(50ms);
        }
        return Screen;
    }

    std::string WaitForWindow() const { return Session->WaitForWindow("^Trayvo  Ver1\\.03  $", 30s); }

    // The client area's top-left on the screen and its size.
    std::pair<TPos, TPos> Geometry() const
    {
        const std::string Info = Session->Run({"xwininfo", "-id", Window});
        auto Field = [&](const char* Name) {
            std::smatch M;
            if (!std::regex_search(Info, M, std::regex(std::string(Name) + ":\\s+(-?\\d+)")))
                throw std::runtime_error("xwininfo lacks " + std::string(Name));
            return std::stoi(M[1]);
        };
        return {{Field("Absolute upper-left X"), Field("Absolute upper-left Y")}, {Field("Width"), Field("Height")}};
    }

    // Clicks the client's logical pixel (X, Y).
    void ClickAt(int X, int Y) const
    {
        const TPos Client = Geometry().first;
        Session->Run({"xdotool", "mousemove", std::to_string(Client.X + Device(X)), std::to_string(Client.Y + Device(Y)), "click", "1"});
    }

    void CloseAndWait()
    {
        Session->Run({"wmctrl", "-i", "-c", Window});
        ASSERT_TRUE(Program->WaitForExit(15s)) << "the program did not end after the close request";
    }

    std::string MciLog() const { return fs::exists(Temp.File("mci.log")) ? ReadBytes(Temp.File("mci.log")) : ""; }

    bool WaitForMciLog(const std::string& Expected) const
    {
        for (int Try = 0; Try < 100 && MciLog() != Expected; ++Try)
            std::this_thread::sleep_for(50ms);
        return MciLog() == Expected;
    }

    std::vector<std::string> IniLines() const { return Lines(ReadBytes(Temp.File("trayvo.ini"))); }

    static inline TDesktopSession* Session = nullptr;
    static inline TWinePrefix* Prefix = nullptr;
    TTempFolder Temp;
    const fs::path& Folder = Temp.Path();
    std::unique_ptr<TProcess> Program;
    std::string Window;
    // The screen as the window first showed itself.
    TScreenshot Shot;
};

}

TEST_F(TWindowsEndToEnd, TheWindowHasItsStoredSizeAndTheBevelsShowOnScreen)
{
    Start();
    const auto [Client, Size] = Geometry();
    EXPECT_EQ(Size, (TPos{Device(266), Device(25)}));
    ExpectMainWindowLook({Shot, Client.X, Client.Y, Scale});
    if (Scale > 1)
        ExpectCaptionAtScreenResolution({Shot, Client.X, Client.Y, Scale});
    CloseAndWait();
}

TEST_F(TWindowsEndToEnd, ClickingCdOutSendsTheOpenCommandAndSpaceThenTheCloseCommand)
{
    Start();
    ClickAt(50, 12);
    EXPECT_TRUE(WaitForMciLog("Set cdaudio door open wait |no buffer|window\n")) << MciLog();
    // The focus moved to "CD  IN", so Space presses it.
    Session->Run({"xdotool", "key", "space"});
    EXPECT_TRUE(WaitForMciLog("Set cdaudio door open wait |no buffer|window\nSet cdaudio door closed wait|no buffer|window\n"))
        << MciLog();
    CloseAndWait();
}

// The X server's own auto-repeat repeats a held key for as long as it is
// held, which Wine passes on as repeated key-downs; each hold still sends one
// tray command.
TEST_F(TWindowsEndToEnd, AKeyHeldDownSendsOneTrayCommand)
{
    Session->Run({"xset", "r", "on"});
    Start();
    Session->Run({"xdotool", "windowactivate", "--sync", Window});
    // The focus starts on "CD  OUT"; each command moves it to the other button.
    for (const char* Key : {"space", "Return"}) {
        Session->Run({"xdotool", "keydown", Key});
        std::this_thread::sleep_for(2s);
        Session->Run({"xdotool", "keyup", Key});
    }
    CloseAndWait();
    EXPECT_EQ(MciLog(), "Set cdaudio door open wait |no buffer|window\nSet cdaudio door closed wait|no buffer|window\n");
}

// The tray commands send their strings with no window and write no settings.
TEST_F(TWindowsEndToEnd, TheTrayCommandsSendTheirStringsWithoutAWindow)
{
    const std::string Mode = "status cdaudio mode|buffer|no window\n";
    const std::string Media = "status cdaudio media present|buffer|no window\n";
    const std::string Open = "Set cdaudio door open wait |no buffer|no window\n";
    const std::string Close = "Set cdaudio door closed wait|no buffer|no window\n";
    const struct {
        std::string Command;
        std::string ModeAnswer;
        std::string MediaAnswer;
        int ExitCode;
        std::string Log;
        std::string Out;
        std::string Err;
    } Cases[] = {
        {"--eject", "", "", 0, Open, "", ""},
        {"--close", "", "", 0, Close, "", ""},
        {"--status", "open", "", 0, Mode, "open\n", ""},
        {"--status", "stopped", "true", 0, Mode + Media, "disc\n", ""},
        {"--status", "stopped", "false", 0, Mode + Media, "closed\n", ""},
        {"--toggle", "open", "", 0, Mode + Close, "", ""},
        {"--toggle", "stopped", "false", 0, Mode + Media + Open, "", ""},
        // A drive that cannot tell is left alone.
        {"--toggle", "stopped", "", 1, Mode + Media, "",
         "trayvo: the CD drive cdaudio cannot tell whether its tray is open: the drive gives no answer\n"},
        {"--toggle", "not ready", "", 1, Mode, "", "trayvo: the CD drive cdaudio cannot tell whether its tray is open: the drive is not ready\n"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Command + " " + Case.ModeAnswer + " " + Case.MediaAnswer);
        fs::remove(Temp.File("mci.log"));
        std::vector<std::string> Environment = WineEnvironment();
        Environment.push_back("TRAYVO_E2E_MCI_LOG=" + Temp.File("mci.log"));
        Environment.push_back("TRAYVO_E2E_MCI_MODE=" + Case.ModeAnswer);
        Environment.push_back("TRAYVO_E2E_MCI_MEDIA=" + Case.MediaAnswer);
        TProcess Run({"wine", (Folder / "trayvo.exe").string(), Case.Command}, Environment,
            TOutputFiles{Temp.File("out.txt"), Temp.File("err.txt")});
        ASSERT_TRUE(Run.WaitForExit(60s));
        ASSERT_TRUE(WIFEXITED(Run.ExitStatus()));
        EXPECT_EQ(WEXITSTATUS(Run.ExitStatus()), Case.ExitCode);
        EXPECT_EQ(MciLog(), Case.Log);
        // The console's line ends, as the program writes them in text mode.
        EXPECT_EQ(std::regex_replace(ReadBytes(Temp.File("out.txt")), std::regex("\r\n"), "\n"), Case.Out);
        EXPECT_EQ(std::regex_replace(ReadBytes(Temp.File("err.txt")), std::regex("\r\n"), "\n"), Case.Err);
    }
    EXPECT_FALSE(fs::exists(Folder / "trayvo.ini"));
}

TEST_F(TWindowsEndToEnd, ThePlaceIsWrittenBesideTheExeAndReadBackOnTheNextStart)
{
    // The first start has no settings: the default place, written on close.
    Start();
    const TPos DefaultClient = Geometry().first;
    CloseAndWait();
    EXPECT_EQ(IniLines(), PlaceLines(335, 320));

    // A place another program wrote is where the next start comes up, and
    // closing keeps it.
    WriteBytes(Temp.File("trayvo.ini"), "[Form\\Form1]\r\nLeft=120\r\nTop=210\r\n");
    Start();
    const TPos StoredClient = Geometry().first;
    const auto Logical = [](int Device) { return static_cast<int>(std::lround(Device / Scale)); };
    EXPECT_EQ((TPos{Logical(DefaultClient.X - StoredClient.X), Logical(DefaultClient.Y - StoredClient.Y)}),
        (TPos{335 - 120, 320 - 210}));
    CloseAndWait();
    EXPECT_EQ(IniLines(), PlaceLines(120, 210));
}

TEST_F(TWindowsEndToEnd, ASecondStartBringsTheMinimisedWindowForwardAndEnds)
{
    Start();
    Session->Run({"xdotool", "windowminimize", "--sync", Window});
    TProcess Second({"wine", (Folder / "trayvo.exe").string()}, WineEnvironment());
    ASSERT_TRUE(Second.WaitForExit(60s)) << "the second copy did not end";
    EXPECT_EQ(Second.ExitStatus(), 0);
    std::string Active;
    for (int Try = 0; Try < 100 && Active != Window; ++Try) {
        std::this_thread::sleep_for(50ms);
        try {
            Active = Lines(Session->Run({"xdotool", "getactivewindow"})).front();
        } catch (const std::runtime_error&) {
            // No window is active yet.
        }
    }
    EXPECT_EQ(Active, Window);
    EXPECT_FALSE(fs::exists(Folder / "trayvo.ini")) << "the second copy wrote the settings";
    CloseAndWait();
    EXPECT_EQ(IniLines(), PlaceLines(335, 320));
}
