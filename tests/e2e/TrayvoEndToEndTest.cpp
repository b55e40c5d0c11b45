// The real program under a virtual X screen with a window manager: started
// from a folder of its own with its INI file beside it, clicked and typed at
// with real X input, closed through the window manager, and photographed.
// A preloaded stand-in for /dev/cdrom records the drive commands it sends.
// Run with QT_SCALE_FACTOR set to a whole number, the suite expects the same
// window in logical pixels on a screen that many times larger.
#include "CreditsScreen.h"
#include "DesktopSession.h"
#include "FakeDiskService.h"
#include "MainWindowLook.h"
#include "Process.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The whole-number scale the program runs at: QT_SCALE_FACTOR, else 1.
int ScaleFactor()
{
    const char* Factor = std::getenv("QT_SCALE_FACTOR");
    return Factor ? std::max(1, std::atoi(Factor)) : 1;
}

const int Scale = ScaleFactor();

// The sizes of the images in an _NET_WM_ICON property as xprop prints it in
// 32-bit numbers: each image is its width and height, then its pixels.
std::vector<std::pair<int, int>> IconSizes(const std::string& Property)
{
    std::vector<unsigned long> Numbers;
    std::istringstream In(Property.substr(std::min(Property.find('='), Property.size() - 1) + 1));
    for (std::string Number; std::getline(In, Number, ',');)
        Numbers.push_back(std::stoul(Number));
    std::vector<std::pair<int, int>> Sizes;
    for (size_t At = 0; At + 2 <= Numbers.size(); At += 2 + Numbers[At] * Numbers[At + 1])
        Sizes.emplace_back(static_cast<int>(Numbers[At]), static_cast<int>(Numbers[At + 1]));
    return Sizes;
}

// The device numbers ("major:minor") of the file system mounted at the root
// of this machine, for a stand-in drive whose disc is mounted.
std::string RootFileSystemNumbers()
{
    std::istringstream Mountinfo(ReadBytes("/proc/self/mountinfo"));
    for (std::string Line; std::getline(Mountinfo, Line);) {
        std::istringstream Fields(Line);
        std::string MountId, ParentId, Numbers, Root, MountPoint;
        if (Fields >> MountId >> ParentId >> Numbers >> Root >> MountPoint && MountPoint == "/")
            return Numbers;
    }
    throw std::runtime_error("nothing is mounted at /");
}

uint64_t DeviceNumber(const std::string& Numbers)
{
    const size_t Colon = Numbers.find(':');
    return makedev(std::stoul(Numbers.substr(0, Colon)), std::stoul(Numbers.substr(Colon + 1)));
}

struct TPos {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPos&, const TPos&) = default;
    friend std::ostream& operator<<(std::ostream& Out, const TPos& P) { return Out << '(' << P.X << ", " << P.Y << ')'; }
};

class TEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Session = new TDesktopSession(Scale); }
    static void TearDownTestSuite()
    {
        delete Session;
        Session = nullptr;
    }

    void SetUp() override
    {
        fs::create_directories(Folder / "run");
        fs::permissions(Folder / "run", fs::perms::owner_all);
        fs::copy_file(TRAYVO_EXE, Folder / "trayvo");
        Session->Run({"xdotool", "mousemove", "1000", "700"});
    }

    void TearDown() override { Program.reset(); }

    // Starts the program with these arguments and environment variables
    // added; what it writes on standard error is kept.
    void Start(const std::vector<std::string>& Args = {}, const std::vector<std::string>& Env = {})
    {
        Program = Launch(Args, Env, "stderr.txt");
        Window = WaitForWindow();
    }

    // Starts a copy of the program as Start does, without waiting for its
    // window; its standard error goes to ErrorFile in the folder.
    std::unique_ptr<TProcess> Launch(const std::vector<std::string>& Args, const std::vector<std::string>& Env,
                                     const std::string& ErrorFile) const
    {
        std::vector<std::string> Argv{(Folder / "trayvo").string()};
        Argv.insert(Argv.end(), Args.begin(), Args.end());
        std::vector<std::string> Environment{Session->DisplayVariable(), "QT_QPA_PLATFORM=xcb", "LD_PRELOAD=" FAKE_DRIVE,
            "TRAYVO_E2E_DRIVE_LOG=" + (Folder / "drive.log").string(), "HOME=" + Folder.string(),
            "XDG_CONFIG_HOME=" + (Folder / "config").string(), "XDG_RUNTIME_DIR=" + (Folder / "run").string(),
            "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"};
        Environment.insert(Environment.end(), Env.begin(), Env.end());
        return std::make_unique<TProcess>(Argv, Environment, TOutputFiles{"", (Folder / ErrorFile).string()});
    }

    // The visible windows titled as the main window.
    std::vector<std::string> MainWindows() const
    {
        try {
            return Lines(Session->Run({"xdotool", "search", "--onlyvisible", "--name", "^Trayvo  Ver1\\.03  $"}));
        } catch (const std::runtime_error&) {
            // xdotool fails while nothing matches.
            return {};
        }
    }

    std::string ActiveWindow() const
    {
        try {
            const std::string Id = Session->Run({"xdotool", "getactivewindow"});
            return Id.substr(0, Id.find('\n'));
        } catch (const std::runtime_error&) {
            // No window is active.
            return {};
        }
    }

    std::string ErrorOutput() const { return ReadBytes(Temp.File("stderr.txt")); }

    // The X window of the first visible window whose title matches Title.
    std::string WaitForWindow(const std::string& Title = "^Trayvo  Ver1\\.03  $") const
    {
        return Session->WaitForWindow(Title, 15s);
    }

    // The client area's top-left on the screen and its offset inside the
    // frame, of the main window or another, in device pixels.
    std::pair<TPos, TPos> Geometry(const std::string& Id = {}) const
    {
        const std::string Info = Session->Run({"xwininfo", "-id", Id.empty() ? Window : Id});
        auto Field = [&](const char* Name) {
            std::smatch M;
            if (!std::regex_search(Info, M, std::regex(std::string(Name) + ":\\s+(-?\\d+)")))
                throw std::runtime_error("xwininfo lacks " + std::string(Name));
            return std::stoi(M[1]);
        };
        return {{Field("Absolute upper-left X"), Field("Absolute upper-left Y")},
            {Field("Relative upper-left X"), Field("Relative upper-left Y")}};
    }

    // The frame's place in logical pixels.
    TPos FramePos() const
    {
        const auto [Client, Inside] = Geometry();
        return {(Client.X - Inside.X) / Scale, (Client.Y - Inside.Y) / Scale};
    }

    // The screen's device pixel in the middle of the client's logical pixel (X, Y).
    TPos ScreenPoint(int X, int Y) const
    {
        const TPos Client = Geometry().first;
        return {Client.X + X * Scale + Scale / 2, Client.Y + Y * Scale + Scale / 2};
    }

    void Xdotool(std::vector<std::string> Args) const
    {
        Args.insert(Args.begin(), "xdotool");
        Session->Run(Args);
    }

    void MoveTo(int X, int Y) const
    {
        const TPos P = ScreenPoint(X, Y);
        Xdotool({"mousemove", std::to_string(P.X), std::to_string(P.Y)});
    }

    void CloseAndWait()
    {
        Session->Run({"wmctrl", "-i", "-c", Window});
        ASSERT_TRUE(Program->WaitForExit(10s)) << "the program did not end after the close request";
    }

    std::string DriveLog() const { return ReadBytes(Temp.File("drive.log")); }

    bool WaitForDriveLog(const std::string& Expected) const
    {
        for (int Try = 0; Try < 100 && DriveLog() != Expected; ++Try)
            std::this_thread::sleep_for(50ms);
        return DriveLog() == Expected;
    }

    static inline TDesktopSession* Session = nullptr;
    TTempFolder Temp;
    const fs::path& Folder = Temp.Path();
    std::unique_ptr<TProcess> Program;
    std::string Window;
};

}

TEST_F(TEndToEnd, FirstStartUsesTheDefaultPlaceAndClosingWritesIt)
{
    Start();
    EXPECT_EQ(FramePos(), (TPos{335, 320}));
    CloseAndWait();
    EXPECT_EQ(ReadBytes(Temp.File("trayvo.ini")), "[Form\\Form1]\nLeft=335\nTop=320\n");
}

TEST_F(TEndToEnd, TheStoredPlaceIsAppliedAndTextThatIsNoNumberGivesZero)
{
    WriteBytes(Temp.File("trayvo.ini"), "[Form\\Form1]\nLeft=120\nTop=210\n");
    Start();
    EXPECT_EQ(FramePos(), (TPos{120, 210}));
    CloseAndWait();

    WriteBytes(Temp.File("trayvo.ini"), "[Form\\Form1]\nLeft=abc\nTop=210\n");
    Start();
    EXPECT_EQ(FramePos(), (TPos{0, 210}));
    CloseAndWait();
    EXPECT_EQ(ReadBytes(Temp.File("trayvo.ini")), "[Form\\Form1]\nLeft=0\nTop=210\n");
}

TEST_F(TEndToEnd, ClickingCdOutEjectsAndSpaceThenClosesTheTray)
{
    Start();
    MoveTo(56, 12);
    Xdotool({"click", "1"});
    EXPECT_TRUE(WaitForDriveLog("unlock-door\neject\n")) << DriveLog();
    // The click moved the focus to "CD  IN", so Space closes the tray.
    Xdotool({"key", "space"});
    EXPECT_TRUE(WaitForDriveLog("unlock-door\neject\nclose-tray\n")) << DriveLog();
    CloseAndWait();
}

// The X server's own auto-repeat repeats a held key for as long as it is
// held; each hold still sends one tray command. With /dev/null for a drive
// every command is refused at once, in one line.
TEST_F(TEndToEnd, AKeyHeldDownSendsOneTrayCommand)
{
    Session->Run({"xset", "r", "on"});
    Start({"--device", "/dev/null"});
    Xdotool({"windowactivate", "--sync", Window});
    // The focus starts on "CD  OUT"; each command moves it to the other button.
    for (const char* Key : {"space", "Return"}) {
        Xdotool({"keydown", Key});
        std::this_thread::sleep_for(2s);
        Xdotool({"keyup", Key});
    }
    CloseAndWait();
    const std::string Refused = "trayvo: the CD drive /dev/null refused to ";
    EXPECT_EQ(ErrorOutput(), Refused + "open its tray: Inappropriate ioctl for device\n" + Refused +
                                 "close its tray: Inappropriate ioctl for device\n");
}

// Enter held on "CD  OUT" while the user turns to another window and back:
// the X server repeats it to whichever window has the focus, by presses
// alone, and on coming back the program learns from the server that the
// key is still down, so its repeats do not press "CD  IN", which has the
// focus by then.
TEST_F(TEndToEnd, AKeyHeldThroughAVisitToAnotherWindowSendsOneTrayCommand)
{
    Session->Run({"xset", "r", "on"});
    Start({"--device", "/dev/null"});
    TProcess Other({"xlogo", "-title", "Another program"}, {Session->DisplayVariable()});
    const std::string OtherWindow = WaitForWindow("^Another program$");
    Xdotool({"windowactivate", "--sync", Window});
    Xdotool({"keydown", "Return"});
    std::this_thread::sleep_for(1s);
    for (int Visit = 0; Visit < 2; ++Visit) {
        Xdotool({"windowactivate", "--sync", OtherWindow});
        std::this_thread::sleep_for(1s);
        Xdotool({"windowactivate", "--sync", Window});
        std::this_thread::sleep_for(1s);
    }
    Xdotool({"keyup", "Return"});
    CloseAndWait();
    EXPECT_EQ(ErrorOutput(), "trayvo: the CD drive /dev/null refused to open its tray: Inappropriate ioctl for device\n");
}

TEST_F(TEndToEnd, APressDraggedOffTheButtonSendsNothing)
{
    Start();
    MoveTo(56, 12);
    Xdotool({"mousedown", "1"});
    MoveTo(56, 200);
    Xdotool({"mouseup", "1"});
    CloseAndWait();
    EXPECT_EQ(DriveLog(), "");
}

TEST_F(TEndToEnd, TheBevelsAndTheStripBelowAboutShowOnScreen)
{
    Start();
    const TPos Client = Geometry().first;
    TScreenshot Shot;
    for (int Try = 0; Try < 40; ++Try) {
        Shot = Session->Screenshot();
        if (TMainWindowShot{Shot, Client.X, Client.Y, double(Scale)}.Pixel(153, 0) == TrayButtonHighlight)
            break;
        std::this_thread::sleep_for(50ms);
    }
    ExpectMainWindowLook({Shot, Client.X, Client.Y, double(Scale)});
    ExpectCaptionAtScreenResolution({Shot, Client.X, Client.Y, double(Scale)});
    CloseAndWait();
}

TEST_F(TEndToEnd, TheWindowManagerIsAskedForExactlyTheStoredDecorations)
{
    Start();
    // Functions: move, minimise, close. Decorations: border, title, system
    // menu, minimise box. No resizing and no maximise box.
    const std::string Motif = Session->Run({"xprop", "-id", Window, "_MOTIF_WM_HINTS"});
    EXPECT_NE(Motif.find("= 0x3, 0x2c, 0x3a, 0x0, 0x0"), std::string::npos) << Motif;
    const std::string Allowed = Session->Run({"xprop", "-id", Window, "_NET_WM_ALLOWED_ACTIONS"});
    for (const char* Action : {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"})
        EXPECT_NE(Allowed.find(Action), std::string::npos) << Action << " missing from " << Allowed;
    for (const char* Action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_EQ(Allowed.find(Action), std::string::npos) << Action << " in " << Allowed;
    // The program's icon in the sizes window systems show it at. On a scaled
    // screen each size takes the image that many times larger, or the
    // largest there is, 64 pixels.
    const std::string Icon = Session->Run({"xprop", "-id", Window, "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON"});
    const std::vector<std::pair<int, int>> Given = IconSizes(Icon);
    const std::set<std::pair<int, int>> Sizes(Given.begin(), Given.end());
    std::set<std::pair<int, int>> Expected;
    for (const int Size : {16, 24, 32, 48, 64})
        Expected.emplace(std::min(Size * Scale, 64), std::min(Size * Scale, 64));
    EXPECT_EQ(Sizes, Expected) << Icon.substr(0, 80);
    CloseAndWait();
}

TEST_F(TEndToEnd, TerminationSignalsCloseTheWindowAndKeepItsPlace)
{
    for (const int Signal : {SIGTERM, SIGINT, SIGHUP}) {
        fs::remove(Temp.File("trayvo.ini"));
        Start();
        ASSERT_EQ(::kill(Program->Pid(), Signal), 0);
        ASSERT_TRUE(Program->WaitForExit(10s)) << "signal " << Signal;
        EXPECT_TRUE(WIFEXITED(Program->ExitStatus()) && WEXITSTATUS(Program->ExitStatus()) == 0) << "signal " << Signal;
        ASSERT_TRUE(fs::exists(Temp.File("trayvo.ini"))) << "signal " << Signal;
        EXPECT_EQ(ReadBytes(Temp.File("trayvo.ini")), "[Form\\Form1]\nLeft=335\nTop=320\n") << "signal " << Signal;
    }
}

TEST_F(TEndToEnd, AStoredPlaceOffTheScreenComesUpInViewAndIsStoredSo)
{
    // The screen is 1024 x 768; 65636 is where X11 would show the window at 100.
    const struct {
        const char* Left;
        const char* Top;
        TPos Expected;
    } Cases[] = {{"200", "1000", {200, 707}}, {"65636", "320", {750, 320}}};
    for (const auto& Case : Cases) {
        WriteBytes(Temp.File("trayvo.ini"), std::string("[Form\\Form1]\nLeft=") + Case.Left + "\nTop=" + Case.Top + "\n");
        Start();
        EXPECT_EQ(FramePos(), Case.Expected) << Case.Left << ", " << Case.Top;
        const TPos Client = Geometry().first;
        EXPECT_LE(Client.X + 266 * Scale, 1024 * Scale);
        EXPECT_LE(Client.Y + 25 * Scale, 768 * Scale);
        CloseAndWait();
        EXPECT_EQ(ReadBytes(Temp.File("trayvo.ini")), "[Form\\Form1]\nLeft=" + std::to_string(Case.Expected.X)
            + "\nTop=" + std::to_string(Case.Expected.Y) + "\n");
    }
}

TEST_F(TEndToEnd, AboutOpensTheBoxCentredWhoseCreditsPlayAndOkClosesIt)
{
    Start();
    MoveTo(133, 12);
    Xdotool({"click", "1"});
    const std::string Box = WaitForWindow("^About this program$");

    // The client area's middle is the screen's (1024 x 768), give or take
    // the frame around it.
    const auto [Client, Inside] = Geometry(Box);
    EXPECT_LE(std::abs(Client.X + 420 * Scale / 2 - 1024 * Scale / 2), Inside.X + Scale) << Client;
    EXPECT_LE(std::abs(Client.Y + 233 * Scale / 2 - 768 * Scale / 2), Inside.Y + Scale) << Client;

    auto ClickInBox = [&](int X, int Y) {
        Xdotool({"mousemove", std::to_string(Client.X + X * Scale + Scale / 2), std::to_string(Client.Y + Y * Scale + Scale / 2)});
        Xdotool({"click", "1"});
    };
    ClickInBox(32 + 62, 192 + 12);
    const std::vector<std::string> Seen = WatchCreditsRun(*Session, Box, Scale, 30s);
    std::string Pictures;
    for (const std::string& Picture : Seen)
        Pictures += Picture + ' ';
    ASSERT_FALSE(Seen.empty());
    EXPECT_EQ(Seen.back(), "WWWW") << "the run ends on the white block: " << Pictures;
    for (const char* Picture : {"....", "W...", "WB..", "BBBB"})
        EXPECT_NE(std::find(Seen.begin(), Seen.end(), Picture), Seen.end()) << Picture << " missing from " << Pictures;
    ExpectCreditsAtScreenResolution(ParseXwd(Session->Run({"xwd", "-silent", "-id", Box})), Scale);

    ClickInBox(255 + 62, 192 + 12);
    bool Closed = false;
    for (int Try = 0; Try < 100 && !Closed; ++Try) {
        std::this_thread::sleep_for(50ms);
        try {
            Closed = Session->Run({"xdotool", "search", "--onlyvisible", "--name", "^About this program$"}).empty();
        } catch (const std::runtime_error&) {
            Closed = true;
        }
    }
    EXPECT_TRUE(Closed) << "O K closes the box";

    // The main window takes input again.
    MoveTo(56, 12);
    Xdotool({"click", "1"});
    EXPECT_TRUE(WaitForDriveLog("unlock-door\neject\n")) << DriveLog();
    CloseAndWait();
}

// A session bus of the test's own in the folder, for the copies of the
// program to find each other on, for as long as the object lives.
class TSessionBus {
public:
    explicit TSessionBus(const fs::path& Folder)
        : FAddress("unix:path=" + (Folder / "bus").string()),
          FDaemon({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + FAddress})
    {
        for (int Try = 0; Try < 200 && !fs::exists(Folder / "bus"); ++Try)
            std::this_thread::sleep_for(25ms);
        if (!fs::exists(Folder / "bus"))
            throw std::runtime_error("the session bus did not start");
    }

    std::string Variable() const { return "DBUS_SESSION_BUS_ADDRESS=" + FAddress; }

private:
    std::string FAddress;
    TProcess FDaemon;
};

TEST_F(TEndToEnd, ASecondStartBringsTheMinimisedWindowForwardAndEnds)
{
    struct TCase {
        std::string Bus;
        std::vector<std::string> Args;
        std::string Said;
        bool Raised;
    };
    const TSessionBus Bus(Folder);
    const std::string NoBus = "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (Folder / "no-bus").string();
    const std::string Running = "trayvo: Trayvo is already running in this session";
    // Without a session bus the lock in the runtime folder still keeps one
    // window, which nobody can then ask to come forward.
    for (const TCase& Case : {TCase{Bus.Variable(), {}, Running + "\n", true},
             TCase{Bus.Variable(), {"--device", "/dev/null"}, Running + "; --device is ignored\n", true},
             TCase{NoBus, {}, Running + "\n", false}}) {
        SCOPED_TRACE(Case.Bus + (Case.Args.empty() ? "" : " " + Case.Args[0]));
        fs::remove(Folder / "trayvo.ini");
        Start({}, {Case.Bus});
        // The window manager, or the program's own start-up, may still be
        // showing the window it was just given: it counts as minimised once it
        // has stayed away for a few looks in a row.
        int AwayFor = 0;
        for (int Try = 0; Try < 200 && AwayFor < 4; ++Try) {
            if (MainWindows().empty()) {
                ++AwayFor;
            } else {
                AwayFor = 0;
                Xdotool({"windowminimize", "--sync", Window});
            }
            std::this_thread::sleep_for(50ms);
        }
        ASSERT_TRUE(MainWindows().empty());

        const auto Second = Launch(Case.Args, {Case.Bus}, "second.txt");
        ASSERT_TRUE(Second->WaitForExit(10s)) << "the second copy did not end";
        EXPECT_EQ(Second->ExitStatus(), 0);
        EXPECT_EQ(ReadBytes(Temp.File("second.txt")), Case.Said);
        if (Case.Raised) {
            for (int Try = 0; Try < 100 && ActiveWindow() != Window; ++Try)
                std::this_thread::sleep_for(50ms);
            EXPECT_EQ(ActiveWindow(), Window);
            EXPECT_EQ(MainWindows(), std::vector<std::string>{Window});
        }
        EXPECT_FALSE(fs::exists(Folder / "trayvo.ini")) << "the second copy wrote the settings";

        Xdotool({"windowactivate", "--sync", Window});
        CloseAndWait();
        EXPECT_EQ(ReadBytes(Temp.File("trayvo.ini")), "[Form\\Form1]\nLeft=335\nTop=320\n");
    }
}

TEST_F(TEndToEnd, TwoCopiesStartedAtOnceShowOneWindow)
{
    const TSessionBus Bus(Folder);
    for (const std::string& Env : {Bus.Variable(), "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (Folder / "no-bus").string()}) {
        SCOPED_TRACE(Env);
        std::vector<std::unique_ptr<TProcess>> Copies;
        for (const char* Name : {"first.txt", "second.txt"})
            Copies.push_back(Launch({}, {Env}, Name));
        Window = WaitForWindow();
        const auto Ended = [&] { return Copies[0]->WaitForExit(0ms) || Copies[1]->WaitForExit(0ms); };
        for (int Try = 0; Try < 200 && !Ended(); ++Try)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(Ended()) << "both copies run";
        const bool FirstEnded = Copies[0]->WaitForExit(0ms);
        EXPECT_EQ(Copies[FirstEnded ? 0 : 1]->ExitStatus(), 0);
        EXPECT_EQ(MainWindows(), std::vector<std::string>{Window});
        Program = std::move(Copies[FirstEnded ? 1 : 0]);
        CloseAndWait();
    }
}

TEST_F(TEndToEnd, TheCommandLineAnswersHelpVersionAndMistakes)
{
    const std::string Exe = (Folder / "trayvo").string();
    const struct {
        std::vector<std::string> Args;
        int ExitCode;
        const char* Out;
        const char* Err;
    } Cases[] = {
        {{"--help"}, 0, "Usage: trayvo [options]\n", ""},
        {{"-h"}, 0, "  --device <path>", ""},
        {{"--version"}, 0, "trayvo 1.03\n", ""},
        {{"--bogus"}, 2, "", "trayvo: unknown option '--bogus'. Try --help.\n"},
        {{"--device"}, 2, "", "trayvo: missing value after '--device'. Try --help.\n"},
        {{"extra"}, 2, "", "trayvo: unexpected argument 'extra'. Try --help.\n"},
        {{"--bo\ngus"}, 2, "", "trayvo: unknown option '--bo\\ngus'. Try --help.\n"},
        {{"--eject", "--toggle"}, 2, "", "trayvo: one of --eject, --close, --toggle or --status at a time, not also '--toggle'. Try --help.\n"},
    };
    for (const auto& Case : Cases) {
        std::vector<std::string> Argv{Exe};
        Argv.insert(Argv.end(), Case.Args.begin(), Case.Args.end());
        // No display: the command line needs none.
        TProcess Run(Argv, {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "ASAN_OPTIONS=detect_leaks=0"},
            TOutputFiles{Temp.File("out.txt"), Temp.File("err.txt")});
        ASSERT_TRUE(Run.WaitForExit(10s)) << Case.Args[0];
        ASSERT_TRUE(WIFEXITED(Run.ExitStatus())) << Case.Args[0];
        EXPECT_EQ(WEXITSTATUS(Run.ExitStatus()), Case.ExitCode) << Case.Args[0];
        const std::string Out = ReadBytes(Temp.File("out.txt"));
        const std::string Err = ReadBytes(Temp.File("err.txt"));
        EXPECT_NE(Out.find(Case.Out), std::string::npos) << Case.Args[0] << ": " << Out;
        if (*Case.Err) {
            EXPECT_EQ(Err, Case.Err) << Case.Args[0];
        } else {
            EXPECT_EQ(Err, "") << Case.Args[0];
        }
        if (Case.ExitCode != 0) {
            EXPECT_EQ(Out, "") << Case.Args[0];
        }
    }
}

// The tray commands run on the drive with no display and write no settings.
TEST_F(TEndToEnd, TheTrayCommandsActOnTheDriveWithoutAWindow)
{
    const std::string Exe = (Folder / "trayvo").string();
    const std::string Missing = (Folder / "no-such-drive").string();
    const struct {
        std::vector<std::string> Args;
        std::string Status;
        int ExitCode;
        std::string Log;
        std::string Out;
        std::string Err;
    } Cases[] = {
        {{"--status"}, "2", 0, "drive-status\n", "open\n", ""},
        {{"--status"}, "1", 0, "drive-status\n", "closed\n", ""},
        {{"--status"}, "4", 0, "drive-status\n", "disc\n", ""},
        {{"--toggle"}, "2", 0, "drive-status\nclose-tray\n", "", ""},
        {{"--toggle"}, "4", 0, "drive-status\nunlock-door\neject\n", "", ""},
        {{"--toggle"}, "0", 1, "drive-status\n", "", "trayvo: the CD drive /dev/cdrom cannot tell whether its tray is open: the drive gives no answer\n"},
        {{"--eject"}, "", 0, "unlock-door\neject\n", "", ""},
        {{"--close"}, "", 0, "close-tray\n", "", ""},
        {{"--status", "--device", Missing}, "", 1, "", "no-drive\n", "trayvo: cannot open the CD drive " + Missing + ": No such file or directory\n"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Args[0] + " " + Case.Status);
        fs::remove(Folder / "drive.log");
        std::vector<std::string> Argv{Exe};
        Argv.insert(Argv.end(), Case.Args.begin(), Case.Args.end());
        TProcess Run(Argv,
            {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LD_PRELOAD=" FAKE_DRIVE, "TRAYVO_E2E_DRIVE_LOG=" + (Folder / "drive.log").string(),
             "TRAYVO_E2E_DRIVE_STATUS=" + Case.Status, "HOME=" + Folder.string(), "XDG_CONFIG_HOME=" + (Folder / "config").string(),
             "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"},
            TOutputFiles{Temp.File("out.txt"), Temp.File("err.txt")});
        ASSERT_TRUE(Run.WaitForExit(10s));
        ASSERT_TRUE(WIFEXITED(Run.ExitStatus()));
        EXPECT_EQ(WEXITSTATUS(Run.ExitStatus()), Case.ExitCode);
        EXPECT_EQ(DriveLog(), Case.Log);
        EXPECT_EQ(ReadBytes(Temp.File("out.txt")), Case.Out);
        EXPECT_EQ(ReadBytes(Temp.File("err.txt")), Case.Err);
    }
    EXPECT_FALSE(fs::exists(Folder / "trayvo.ini"));
    EXPECT_FALSE(fs::exists(Folder / "config" / "trayvo"));
}

// What the program prints is its answer: a full disk or a closed standard
// output fails the run with one line, rather than an answer lost unseen.
TEST_F(TEndToEnd, OutputThatCannotBeWrittenFailsTheRun)
{
    const std::string Exe = (Folder / "trayvo").string();
    const struct {
        std::vector<std::string> Args;
        std::string Reason;
    } Cases[] = {
        {{Exe, "--help"}, "No space left on device"},
        {{Exe, "--version"}, "No space left on device"},
        {{Exe, "--status"}, "No space left on device"},
        {{"/bin/sh", "-c", "exec \"$0\" --status >&-", Exe}, "Bad file descriptor"},
        {{"/bin/sh", "-c", "exec \"$0\" --help >&-", Exe}, "Bad file descriptor"},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Args.back());
        TProcess Run(Case.Args,
            {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LD_PRELOAD=" FAKE_DRIVE, "TRAYVO_E2E_DRIVE_LOG=" + (Folder / "drive.log").string(),
             "TRAYVO_E2E_DRIVE_STATUS=1", "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"},
            TOutputFiles{"/dev/full", Temp.File("err.txt")});
        ASSERT_TRUE(Run.WaitForExit(10s));
        ASSERT_TRUE(WIFEXITED(Run.ExitStatus()));
        EXPECT_EQ(WEXITSTATUS(Run.ExitStatus()), 1);
        EXPECT_EQ(ReadBytes(Temp.File("err.txt")), "trayvo: cannot write the output: " + Case.Reason + "\n");
    }
}

// A path is bytes: one that is not UTF-8 names its drive all the same.
TEST_F(TEndToEnd, DeviceChoosesTheDriveForThisRun)
{
    for (const std::string Name : {"sr7", "caf\xE9-sr7"}) {
        const std::string Chosen = (Folder / Name).string();
        std::filesystem::remove(Folder / "drive.log");
        Start({"--device", Chosen}, {"TRAYVO_E2E_DRIVE_PATH=" + Chosen});
        MoveTo(56, 12);
        Xdotool({"click", "1"});
        EXPECT_TRUE(WaitForDriveLog("unlock-door\neject\n")) << DriveLog();
        CloseAndWait();
        EXPECT_EQ(ErrorOutput(), "") << Name;
    }
}

TEST_F(TEndToEnd, ADriveThatCannotBeOpenedOrRefusesIsReportedInOneLine)
{
    const std::string Missing = (Folder / "no-such-drive").string();
    const struct {
        std::vector<std::string> Args;
        std::vector<std::string> Env;
        std::string Line;
    } Cases[] = {
        {{"--device", Missing}, {}, "trayvo: cannot open the CD drive " + Missing + ": No such file or directory\n"},
        {{}, {"TRAYVO_E2E_DRIVE_OPEN_ERROR=13"},
         "trayvo: cannot open the CD drive /dev/cdrom: Permission denied (is the user in the cdrom group, or in a local session?)\n"},
        {{}, {"TRAYVO_E2E_DRIVE_BUSY=1"}, "trayvo: the CD drive /dev/cdrom refused to open its tray: Device or resource busy\n"},
    };
    for (const auto& Case : Cases) {
        Start(Case.Args, Case.Env);
        MoveTo(56, 12);
        Xdotool({"click", "1"});
        for (int Try = 0; Try < 100 && ErrorOutput().empty(); ++Try)
            std::this_thread::sleep_for(50ms);
        // The window stays as it was: the focus moved on, nothing shown.
        CloseAndWait();
        EXPECT_EQ(ErrorOutput(), Case.Line);
    }
}

// The disc in a drive whose node is named like no object of the disk service
// (a device-mapper name) is unmounted on the block device with the node's
// numbers; a service that refuses, or no bus at all, is one line and the
// tray stays shut.
TEST_F(TEndToEnd, AMountedDiscIsUnmountedByTheDrivesNumbersWhateverItsNodeIsCalled)
{
    const std::string Numbers = RootFileSystemNumbers();
    TFakeDiskService Disks(Folder / "disks", {{"root_disk", DeviceNumber(Numbers)}});
    const std::string Drive = (Folder / "dm-0").string();
    WriteBytes(Drive, "");
    const std::string Prefix = "trayvo: cannot unmount the disc in the CD drive " + Drive + ": ";
    const struct {
        TFakeDiskService::TAnswer Unmount;
        std::string Bus;
        int ExitCode;
        std::string Log;
        std::vector<std::string> Calls;
        std::string Err;
    } Cases[] = {
        {TFakeDiskService::TAnswer::Answer, Disks.BusVariable(), 0, "unlock-door\neject\n",
         {"GetManagedObjects /org/freedesktop/UDisks2", "Unmount " + TFakeDiskService::ObjectPath("root_disk")}, ""},
        {TFakeDiskService::TAnswer::Refuse, Disks.BusVariable(), 1, "",
         {"GetManagedObjects /org/freedesktop/UDisks2", "Unmount " + TFakeDiskService::ObjectPath("root_disk")},
         Prefix + "Error unmounting: target is busy\\n\\x1b[31m\n"},
        {TFakeDiskService::TAnswer::Answer, "DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (Folder / "no-bus").string(), 1, "", {},
         Prefix + "the system bus cannot be reached: "},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Bus);
        Disks.AnswerWith(TFakeDiskService::TAnswer::Answer, Case.Unmount);
        Disks.ForgetCalls();
        fs::remove(Folder / "drive.log");
        TProcess Run({(Folder / "trayvo").string(), "--eject", "--device", Drive},
            {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "LD_PRELOAD=" FAKE_DRIVE, "TRAYVO_E2E_DRIVE_PATH=" + Drive,
             "TRAYVO_E2E_DRIVE_NUMBERS=" + Numbers, "TRAYVO_E2E_DRIVE_LOG=" + (Folder / "drive.log").string(), Case.Bus,
             "HOME=" + Folder.string(), "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"},
            TOutputFiles{Temp.File("out.txt"), Temp.File("err.txt")});
        ASSERT_TRUE(Run.WaitForExit(20s));
        ASSERT_TRUE(WIFEXITED(Run.ExitStatus())) << "status " << Run.ExitStatus() << ": " << ReadBytes(Temp.File("err.txt"));
        EXPECT_EQ(WEXITSTATUS(Run.ExitStatus()), Case.ExitCode);
        EXPECT_EQ(DriveLog(), Case.Log);
        EXPECT_EQ(Disks.Calls(), Case.Calls);
        const std::string Err = ReadBytes(Temp.File("err.txt"));
        if (Case.Bus == Disks.BusVariable()) {
            EXPECT_EQ(Err, Case.Err);
        } else {
            EXPECT_EQ(Err.rfind(Case.Err, 0), 0u) << Err;
            EXPECT_EQ(std::count(Err.begin(), Err.end(), '\n'), 1) << Err;
        }
    }
}

// The window waits for the disk service before it ejects; while a service
// that never answers is waited for, a click on "CD  IN" waits too, and a
// termination signal or the close box ends the program at once with its
// place kept, the tray untouched and nothing to report.
TEST_F(TEndToEnd, TheWindowWaitsForTheDiskServiceAndACloseRequestEndsTheWait)
{
    const std::string Numbers = RootFileSystemNumbers();
    TFakeDiskService Disks(Folder / "disks", {{"root_disk", DeviceNumber(Numbers)}});
    const std::string Drive = (Folder / "dm-0").string();
    WriteBytes(Drive, "");
    const std::vector<std::string> Env{"TRAYVO_E2E_DRIVE_PATH=" + Drive, "TRAYVO_E2E_DRIVE_NUMBERS=" + Numbers, Disks.BusVariable()};

    Start({"--device", Drive}, Env);
    MoveTo(56, 12);
    Xdotool({"click", "1"});
    EXPECT_TRUE(WaitForDriveLog("unlock-door\neject\n")) << DriveLog();
    EXPECT_EQ(Disks.Calls().size(), 2u);
    CloseAndWait();

    for (const bool Signal : {true, false}) {
        SCOPED_TRACE(Signal ? "SIGTERM" : "close box");
        fs::remove(Folder / "drive.log");
        fs::remove(Temp.File("trayvo.ini"));
        Disks.AnswerWith(TFakeDiskService::TAnswer::Never, TFakeDiskService::TAnswer::Answer);
        Disks.ForgetCalls();
        Start({"--device", Drive}, Env);
        MoveTo(56, 12);
        Xdotool({"click", "1"});
        ASSERT_TRUE(Disks.WaitForCalls(1));
        MoveTo(200, 12);
        Xdotool({"click", "1"});
        if (Signal)
            ASSERT_EQ(::kill(Program->Pid(), SIGTERM), 0);
        else
            Session->Run({"wmctrl", "-i", "-c", Window});
        ASSERT_TRUE(Program->WaitForExit(10s)) << "the close request did not end the wait";
        EXPECT_TRUE(WIFEXITED(Program->ExitStatus()) && WEXITSTATUS(Program->ExitStatus()) == 0);
        EXPECT_EQ(ReadBytes(Temp.File("trayvo.ini")), "[Form\\Form1]\nLeft=335\nTop=320\n");
        EXPECT_EQ(DriveLog(), "");
        EXPECT_EQ(ErrorOutput(), "");
    }
}
