#include "app/CdDrive.h"
#include "app/IniLocation.h"
#include "app/MainForm.h"
#include "app/RecordingDrive.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/core/PlatformSlot.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/PixelSurface.h"
#include "classlib/system/KeyboardState.h"
#include "classlib/system/LockedFile.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace fs = std::filesystem;

namespace {

// Runs BetweenWrites after the first entry a filer writes, as another
// program sees the store then.
class TProbeFiler : public TRegFiler {
public:
    using TRegFiler::TRegFiler;
    std::function<void()> BetweenWrites;
    void WriteEntry(const std::string& Section, const std::string& Ident, const std::string& Value) override
    {
        TRegFiler::WriteEntry(Section, Ident, Value);
        if (const auto Probe = std::exchange(BetweenWrites, nullptr))
            Probe();
    }
};

class TProbeManager : public TRegManager {
public:
    using TRegManager::TRegManager;
    TProbeFiler* Filer = nullptr;

protected:
    std::unique_ptr<TRegFiler> CreateFiler() override
    {
        auto Made = std::make_unique<TProbeFiler>(this);
        Filer = Made.get();
        return Made;
    }
};

class TMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        IniPath = Temp.File("trayvo.ini");
        IniInstalled.emplace(IniPath);
    }

    void TearDown() override
    {
        delete Harness;
    }

    // Starts the program on screens with these work areas, or on the
    // harness's one screen.
    TForm1* Start(std::optional<std::vector<TRect>> WorkAreas = std::nullopt)
    {
        Harness = new THarness;
        if (WorkAreas)
            Harness->Desktop().ScreenWorkAreas = *WorkAreas;
        Form = Application->CreateForm<TForm1>();
        Form->Show();
        Harness->ProcessMessages();
        return Form;
    }

    std::string IniText() const { return ReadBytes(IniPath); }
    void WriteIni(const std::string& Text) const { WriteBytes(IniPath, Text); }

    static TPoint Centre(TControl* C) { return {C->Width() / 2, C->Height() / 2}; }

    TTempFolder Temp;
    std::string IniPath;
    std::optional<TProgramIniFileOverride> IniInstalled;
    TRecordingDrive Drive;
    const TInstalled<TCdDrive> InstalledDrive{InstallCdDrive, &Drive, "CD drive"};
    THarness* Harness = nullptr;
    TForm1* Form = nullptr;
};

}

TEST_F(TMainWindow, ButtonsTileTheStripInTabOrder)
{
    Start();
    EXPECT_EQ(Form->Caption(), "Trayvo  Ver1.03  ");
    EXPECT_EQ(Form->ClientWidth(), 266);
    EXPECT_EQ(Form->ClientHeight(), 25);
    struct {
        TCuteButton* Button;
        TRect Bounds;
        const char* Caption;
        const char* Hint;
        int TabOrder;
    } const Expected[] = {
        {Form->CuteButton1, {0, 0, 113, 25}, "CD  OUT", "Drive Open", 0},
        {Form->CuteButton3, {113, 0, 153, 24}, "About", "About", 2},
        {Form->CuteButton2, {153, 0, 266, 25}, "CD  IN", "Drive Close", 1},
    };
    for (const auto& E : Expected) {
        const TRect Bounds{E.Button->Left(), E.Button->Top(), E.Button->Left() + E.Button->Width(),
            E.Button->Top() + E.Button->Height()};
        EXPECT_EQ(Bounds, E.Bounds) << E.Caption;
        EXPECT_EQ(E.Button->Caption(), E.Caption);
        EXPECT_EQ(E.Button->Hint(), E.Hint);
        EXPECT_EQ(E.Button->TabOrder(), E.TabOrder);
    }
    // The About button is one pixel shorter: the window's black shows below it.
    EXPECT_EQ(Harness->Pixel(Form, 130, 24), 0x000000u);
    EXPECT_EQ(Harness->Pixel(Form, 0, 0), 0xD1DED7u);
}

namespace {

// What the bevel button's rules draw for a button of the main window:
// the face, the rings from the edge inwards ('R' raised, 'L' lowered) and
// the centred caption in the stored Times New Roman of the given height and
// colour.
struct TButtonLook {
    TSize Size;
    TColor Face;
    TColor Highlight;
    TColor Shadow;
    std::string Rings;
    TRect CaptionRect;
    std::string Caption;
    int FontHeight;
    TColor FontColor;
};

void Ring(TCanvas& C, TSize Size, int K, TColor Top, TColor Bottom)
{
    const int L = K;
    const int T = K;
    const int R = Size.cx - 1 - K;
    const int B = Size.cy - 1 - K;
    for (int Y = T; Y < B; ++Y)
        C.SetPixels(L, Y, Top);
    for (int X = L; X < R; ++X)
        C.SetPixels(X, T, Top);
    for (int Y = T; Y <= B; ++Y)
        C.SetPixels(R, Y, Bottom);
    for (int X = L; X <= R; ++X)
        C.SetPixels(X, B, Bottom);
}

void DrawLook(const TButtonLook& Look, TBitmap& Image)
{
    Image.SetSize(Look.Size.cx, Look.Size.cy);
    TCanvas& C = *Image.Canvas();
    C.Brush()->SetColor(Look.Face);
    C.FillRect({0, 0, Look.Size.cx, Look.Size.cy});
    for (size_t K = 0; K < Look.Rings.size(); ++K) {
        const bool Raised = Look.Rings[K] == 'R';
        Ring(C, Look.Size, static_cast<int>(K), Raised ? Look.Highlight : Look.Shadow, Raised ? Look.Shadow : Look.Highlight);
    }
    TFont Font;
    Font.SetName("Times New Roman");
    Font.SetCharset(ANSI_CHARSET);
    Font.SetHeight(Look.FontHeight);
    Font.SetColor(Look.FontColor);
    C.SetFont(&Font);
    C.SetBkMode(TRANSPARENT);
    TRect T = Look.CaptionRect;
    C.DrawText(Look.Caption, T, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Button's part of its form's image.
void ButtonImage(THarness& Harness, TCuteButton* Button, TBitmap& Image)
{
    const TRect R = Button->FormRect();
    Image.SetSize(R.Width(), R.Height());
    TForm* Form = GetParentForm(Button);
    for (int Y = 0; Y < R.Height(); ++Y)
        for (int X = 0; X < R.Width(); ++X)
            Image.ScanLine(Y)[X] = Harness.Pixel(Form, R.Left + X, R.Top + Y);
}

int DifferingPixels(const TBitmap& A, const TBitmap& B)
{
    int Count = 0;
    for (int Y = 0; Y < A.Height(); ++Y)
        for (int X = 0; X < A.Width(); ++X)
            Count += A.Pixel(X, Y) != B.Pixel(X, Y) ? 1 : 0;
    return Count;
}

// The pixel that a colour of the form 0x00BBGGRR gives.
uint32_t PixelOf(TColor Color)
{
    return (Color & 0xFF) << 16 | (Color & 0xFF00) | (Color >> 16 & 0xFF);
}

int Channel(uint32_t Pixel, int Shift)
{
    return static_cast<int>(Pixel >> Shift & 0xFF);
}

// Whether the strongest ink inside Area is Ink laid over Face: small text
// may cover no pixel whole, so the ink is Ink blended by the coverage, the
// same in every channel, and covers at least half a pixel.
bool InkHasColour(const TBitmap& Image, const TRect& Area, uint32_t Face, uint32_t Ink)
{
    const auto Distance = [Face](uint32_t P) {
        int Sum = 0;
        for (const int Shift : {0, 8, 16})
            Sum += std::abs(Channel(P, Shift) - Channel(Face, Shift));
        return Sum;
    };
    uint32_t Strongest = Face;
    for (int Y = Area.Top; Y < Area.Bottom; ++Y)
        for (int X = Area.Left; X < Area.Right; ++X)
            if (Distance(Image.Pixel(X, Y)) > Distance(Strongest))
                Strongest = Image.Pixel(X, Y);
    const double Coverage = static_cast<double>(Distance(Strongest)) / Distance(Ink);
    if (Coverage < 0.5)
        return false;
    for (const int Shift : {0, 8, 16}) {
        const double Blended = Channel(Face, Shift) + Coverage * (Channel(Ink, Shift) - Channel(Face, Shift));
        if (std::abs(Channel(Strongest, Shift) - Blended) > 3)
            return false;
    }
    return true;
}

}

// Each button drawn from the stored values, read back pixel by pixel: the
// tray buttons' face 0x00A8B79D with their 0x00D7DED1 highlight, "CD  OUT"
// focused from the start, "About" flat and black with its small 0x0097757A
// caption, ringed only under the mouse, and the caption colours of a press.
TEST_F(TMainWindow, TheButtonsShowTheirStoredLook)
{
    constexpr TColor Face = 0x00A8B79D;
    constexpr TColor Highlight = 0x00D7DED1;
    enum TState { Idle, Hovered, Pressed };
    const struct {
        const char* Name;
        TCuteButton* TForm1::*Button;
        TState State;
        TButtonLook Look;
    } Cases[] = {
        {"CD  OUT focused", &TForm1::CuteButton1, Idle,
         {{113, 25}, Face, Highlight, clBtnShadow, "RRRR", {4, 4, 109, 21}, "CD  OUT", -17, clWhite}},
        {"CD  OUT pressed", &TForm1::CuteButton1, Pressed,
         {{113, 25}, Face, Highlight, clBtnShadow, "LLRR", {6, 6, 109, 21}, "CD  OUT", -17, 0x00A6DBFB}},
        {"CD  IN idle", &TForm1::CuteButton2, Idle,
         {{113, 25}, Face, Highlight, clBtnShadow, "RR", {4, 4, 109, 21}, "CD  IN", -17, clWhite}},
        {"CD  IN pressed", &TForm1::CuteButton2, Pressed,
         {{113, 25}, Face, Highlight, clBtnShadow, "LLRR", {6, 6, 109, 21}, "CD  IN", -17, 0x00FAD9A7}},
        {"About idle", &TForm1::CuteButton3, Idle,
         {{40, 24}, clBlack, clBtnHighlight, clBtnShadow, "", {1, 1, 39, 23}, "About", -12, 0x0097757A}},
        {"About hovered", &TForm1::CuteButton3, Hovered,
         {{40, 24}, clBlack, clBtnHighlight, clBtnShadow, "R", {1, 1, 39, 23}, "About", -12, 0x0097757A}},
    };
    for (const auto& Case : Cases) {
        Start();
        TCuteButton* Button = Form->*Case.Button;
        if (Case.State == Hovered)
            Harness->MouseMove(Button, Centre(Button));
        else if (Case.State == Pressed)
            Harness->MouseDown(Button, Centre(Button));
        TBitmap Actual;
        ButtonImage(*Harness, Button, Actual);
        TBitmap Wanted;
        DrawLook(Case.Look, Wanted);
        EXPECT_EQ(TSize(Actual.Width(), Actual.Height()), Case.Look.Size) << Case.Name;
        EXPECT_EQ(DifferingPixels(Actual, Wanted), 0) << Case.Name;
        EXPECT_TRUE(InkHasColour(Actual, Case.Look.CaptionRect, PixelOf(Case.Look.Face), PixelOf(Case.Look.FontColor)))
            << Case.Name;
        if (HasFailure()) {
            Actual.SaveToFile(std::string("MainWindow-") + Case.Name + "-actual.png");
            Wanted.SaveToFile(std::string("MainWindow-") + Case.Name + "-expected.png");
        }
        delete Harness;
        Harness = nullptr;
    }
}

TEST_F(TMainWindow, OnAScaledScreenTheWindowIsPaintedAtDeviceResolution)
{
    const uint32_t Face = PixelOf(0x00A8B79D);
    const uint32_t Highlight = PixelOf(0x00D7DED1);
    Start();
    TBitmap AtOne;
    AtOne.Assign(&Form->WindowHost().WindowImage(1));
    for (const double Ratio : {2.0, 1.5}) {
        const TBitmap& Image = Form->WindowHost().WindowImage(Ratio);
        const TPixelScale Scale{Ratio};
        ASSERT_EQ(TSize(Image.Width(), Image.Height()), TSize(Scale.Edge(266), Scale.Edge(25))) << Ratio;
        const auto BlockIs = [&](int X, int Y, uint32_t Pixel) {
            const TRect Block = Scale.Block(X, Y);
            for (int DY = Block.Top; DY < Block.Bottom; ++DY)
                for (int DX = Block.Left; DX < Block.Right; ++DX)
                    if (Image.Pixel(DX, DY) != Pixel)
                        return false;
            return true;
        };
        // "CD  IN": its two highlight rings cover two logical columns, so
        // four device pixels at 200%; the face starts inside them.
        for (int Y = 0; Y <= 23; ++Y)
            EXPECT_TRUE(BlockIs(153, Y, Highlight)) << Ratio << " " << Y;
        for (int Y = 1; Y <= 22; ++Y)
            EXPECT_TRUE(BlockIs(154, Y, Highlight)) << Ratio << " " << Y;
        EXPECT_TRUE(BlockIs(155, 5, Face)) << Ratio;
        for (int X = 113; X <= 152; ++X)
            EXPECT_TRUE(BlockIs(X, 24, 0)) << Ratio << " strip " << X;
        if (Ratio != 2)
            continue;
        // The caption of "CD  OUT" is drawn at 200%: its ink has edge pixels
        // of partial coverage, and not every 2 x 2 block is one colour.
        const TRect Caption = Scale.Rect({4, 4, 109, 21});
        int Partial = 0;
        int MixedBlocks = 0;
        for (int Y = Caption.Top; Y < Caption.Bottom; Y += 2) {
            for (int X = Caption.Left; X < Caption.Right; X += 2) {
                const uint32_t P = Image.Pixel(X, Y);
                Partial += P != Face && P != 0x00FFFFFF ? 1 : 0;
                MixedBlocks += P != Image.Pixel(X + 1, Y) || P != Image.Pixel(X, Y + 1) || P != Image.Pixel(X + 1, Y + 1) ? 1 : 0;
            }
        }
        EXPECT_GT(Partial, 10);
        EXPECT_GT(MixedBlocks, 10);
    }
    // Back on a screen at 100%, every pixel is as it was.
    const TBitmap& Again = Form->WindowHost().WindowImage(1);
    ASSERT_EQ(TSize(Again.Width(), Again.Height()), TSize(266, 25));
    EXPECT_EQ(DifferingPixels(Again, AtOne), 0);
}

TEST_F(TMainWindow, PositionComesFromTheIniFileOrTheDefaults)
{
    const struct {
        const char* Ini;
        TPoint Expected;
    } Cases[] = {
        {nullptr, {335, 320}},
        {"[Form\\Form1]\nLeft=10\nTop=40\n", {10, 40}},
        {"[Form\\Form1]\nLeft=abc\nTop=20\n", {0, 20}},
        {"[form\\FORM1]\nleft = $64\n", {100, 320}},
        {"[Other]\nLeft=1\n", {335, 320}},
    };
    for (const auto& Case : Cases) {
        if (Case.Ini)
            WriteIni(Case.Ini);
        else
            fs::remove(IniPath);
        Start();
        EXPECT_EQ(TPoint(Form->Left(), Form->Top()), Case.Expected) << (Case.Ini ? Case.Ini : "no file");
        delete Harness;
        Harness = nullptr;
    }
    EXPECT_TRUE(Drive.Commands.empty());
}

// The frame is reckoned 8 pixels wider than the client area and 36 taller,
// with a 32-pixel title bar: the window covers 274 x 61 pixels.
TEST_F(TMainWindow, AStoredPlaceOffTheScreensGivesWayToTheNearestOneInView)
{
    using TLayout = std::vector<TRect>;
    const TLayout One{{0, 0, 1024, 768}};
    const TLayout PanelOnTop{{0, 28, 1024, 768}};
    const TLayout SideBySide{{0, 0, 1024, 768}, {1024, 0, 2304, 1024}};
    const TLayout LeftOfPrimary{{0, 0, 1024, 768}, {-1280, 0, 0, 1024}};
    const TLayout Tiny{{0, 0, 200, 40}};
    const struct {
        const char* Name;
        const TLayout& Layout;
        std::string Left, Top;
        TPoint Expected;
    } Cases[] = {
        {"below the screen", One, "200", "1000", {200, 707}},
        {"right of the screen", One, "70000", "100", {750, 100}},
        {"where X11 wraps to 100", One, "65636", "320", {750, 320}},
        {"above and left", One, "-500", "-500", {0, 0}},
        {"at the ends of int", One, std::to_string(INT_MAX), std::to_string(INT_MIN), {750, 0}},
        {"in view", One, "10", "20", {10, 20}},
        {"title bar just in view", One, "100", "736", {100, 736}},
        {"title bar a row too low", One, "100", "737", {100, 707}},
        {"title bar partly off the right", One, "800", "300", {750, 300}},
        {"under the panel", PanelOnTop, "100", "10", {100, 28}},
        {"just below the panel", PanelOnTop, "100", "28", {100, 28}},
        {"spanning two screens", SideBySide, "900", "100", {900, 100}},
        {"low on the taller screen", SideBySide, "1100", "900", {1100, 900}},
        {"below the taller screen", SideBySide, "1100", "1000", {1100, 963}},
        {"below the shorter screen", SideBySide, "300", "900", {300, 707}},
        {"right of both", SideBySide, "2400", "500", {2030, 500}},
        {"on the screen left of the primary", LeftOfPrimary, "-600", "900", {-600, 900}},
        {"left of both", LeftOfPrimary, "-2000", "100", {-1280, 100}},
        {"half on a screen, half below the other", LeftOfPrimary, "-100", "800", {0, 707}},
        {"larger than the work area", Tiny, "500", "500", {0, 0}},
    };
    for (const auto& Case : Cases) {
        WriteIni("[Form\\Form1]\nLeft=" + Case.Left + "\nTop=" + Case.Top + "\n");
        Start(Case.Layout);
        EXPECT_EQ(TPoint(Form->Left(), Form->Top()), Case.Expected) << Case.Name;
        delete Harness;
        Harness = nullptr;
    }
}

TEST_F(TMainWindow, ClosingStoresThePlaceTheWindowWasMovedTo)
{
    WriteIni("[Form\\Form1]\nLeft=200\nTop=1000\n");
    Start(std::vector<TRect>{{0, 0, 1024, 768}});
    Form->Close();
    EXPECT_EQ(IniText(), "[Form\\Form1]\nLeft=200\nTop=707\n");
}

TEST_F(TMainWindow, ReadingTheDefaultsCreatesNoFileAndClosingWritesThePosition)
{
    Start();
    EXPECT_FALSE(fs::exists(IniPath));
    Form->SetLeft(412);
    Form->Close();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(IniText(), "[Form\\Form1]\nLeft=412\nTop=320\n");
}

// Another program closing at the same time gets the file's lock either
// before the window's close or after it, never between its two writes; and
// a program killed between them leaves the file as it was.
TEST_F(TMainWindow, ClosingReplacesThePlaceWholeOnce)
{
    const std::string Old = "[Form\\Form1]\nLeft=10\nTop=20\n";
    WriteIni(Old);
    Start();
    Form->SetLeft(100);
    Form->SetTop(200);
    auto* Probe = new TProbeManager(Form);
    Probe->SetRegType(TRegType::rtIni);
    Probe->SetIniFileName(IniPath);
    Probe->SetRegItems(Form->RegManager1->RegItems());
    Form->RegManager1 = Probe;
    const auto OtherProgramCloses = [this] {
        TRegManager Other(nullptr);
        Other.SetRegType(TRegType::rtIni);
        Other.SetIniFileName(IniPath);
        Other.SetRegItems(Form->RegManager1->RegItems());
        Other.GetFiler("Form1Left")->WriteInteger(1);
        Other.GetFiler("Form1Top")->WriteInteger(2);
    };
    std::string SeenBetween;
    bool OtherGotIn = false;
    Probe->GetFiler("Form1Left");
    Probe->Filer->BetweenWrites = [&] {
        SeenBetween = IniText();
        try {
            const TLockedFile Lock(IniPath, std::chrono::milliseconds(0));
        } catch (const EFileRefused&) {
            return;
        }
        OtherGotIn = true;
        OtherProgramCloses();
    };
    Form->Close();
    if (!OtherGotIn)
        OtherProgramCloses();
    EXPECT_EQ(SeenBetween, Old);
    EXPECT_EQ(IniText(), "[Form\\Form1]\nLeft=1\nTop=2\n");
}

TEST_F(TMainWindow, AClosingThatCannotWriteReportsTheErrorAndClosesAnyway)
{
    // A file where the folder should be cannot be written through, root or not.
    WriteBytes(Temp.File("not-a-folder"), "x");
    IniPath = Temp.File("not-a-folder/trayvo.ini");
    IniInstalled.emplace(IniPath);
    Start();
    Form->Close();
    ASSERT_EQ(Harness->Desktop().Errors.size(), 1u);
    EXPECT_NE(Harness->Desktop().Errors[0].find(IniPath), std::string::npos) << Harness->Desktop().Errors[0];
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(TMainWindow, ClickingCdOutEjectsWithThePressedCaptionAndMovesTheFocus)
{
    Start();
    Drive.Watched = Form->CuteButton1;
    Harness->MouseDown(Form->CuteButton1, Centre(Form->CuteButton1));
    EXPECT_EQ(Form->CuteButton1->Font()->Color(), 0x00A6DBFBu);
    Harness->MouseUp(Form->CuteButton1, Centre(Form->CuteButton1));
    EXPECT_EQ(Drive.Commands, std::vector<std::string>{"open caption a6dbfb"});
    EXPECT_EQ(Form->CuteButton1->Font()->Color(), clWhite);
    EXPECT_TRUE(Form->CuteButton2->Focused());

    // Space on "CD  IN" closes the tray without touching the caption colour.
    Drive.Watched = Form->CuteButton2;
    Harness->KeyDown(Form, VK_SPACE, " ");
    Harness->KeyUp(Form, VK_SPACE);
    EXPECT_EQ(Drive.Commands.back(), "close caption ffffff");
    EXPECT_TRUE(Form->CuteButton1->Focused());

    Harness->KeyDown(Form, VK_RETURN, "\r");
    Harness->KeyUp(Form, VK_RETURN);
    EXPECT_EQ(Drive.Commands.back(), "open caption ffffff");
    EXPECT_TRUE(Form->CuteButton2->Focused());
}

// A key held on "CD  OUT" sends one command, however often the user turns
// to another program and back while holding it: the desktop reports it
// still down, so its repeats, whether the platform flags them (Windows) or
// not (X), stay repeats on "CD  IN", which has the focus by then. A key
// released in the other program presses afresh.
TEST_F(TMainWindow, AKeyHeldThroughSwitchesToOtherProgramsSendsOneTrayCommand)
{
    struct TCase {
        const char* Name;
        WORD Key;
        const char* Text;
        bool FlaggedRepeats;
        TKeysAway Away;
        std::vector<std::string> Expected;
    };
    const TCase Cases[] = {
        {"Enter, X", VK_RETURN, "\r", false, TKeysAway::Held, {"open"}},
        {"Enter, Windows", VK_RETURN, "\r", true, TKeysAway::Held, {"open"}},
        {"Space, X", VK_SPACE, " ", false, TKeysAway::Held, {"open"}},
        {"Space, Windows", VK_SPACE, " ", true, TKeysAway::Held, {"open"}},
        {"Enter released while away, X", VK_RETURN, "\r", false, TKeysAway::Released, {"open", "close"}},
    };
    for (const TCase& Case : Cases) {
        Start();
        Drive.Commands.clear();
        ASSERT_TRUE(Form->CuteButton1->Focused()) << Case.Name;
        Harness->KeyDown(Form, Case.Key, Case.Text);
        for (int Switch = 0; Switch < 10; ++Switch) {
            Harness->KeyDown(Form, Case.Key, Case.Text, Case.FlaggedRepeats);
            Harness->SwitchToOtherProgram(Case.Away);
            Harness->Desktop().SwitchBackTo(*Form);
            if (Case.Away == TKeysAway::Released)
                break;
            Harness->KeyDown(Form, Case.Key, Case.Text, Case.FlaggedRepeats);
        }
        Harness->KeyDown(Form, Case.Key, Case.Text, Case.FlaggedRepeats);
        Harness->KeyUp(Form, Case.Key);
        EXPECT_EQ(Drive.Commands, Case.Expected) << Case.Name;
        delete Harness;
        Harness = nullptr;
    }
}

// An error from underneath the tray command is reported once, and the
// button does not stay pressed: its bevel and caption colour come back.
TEST_F(TMainWindow, AFailingTrayCommandIsReportedOnceAndTheButtonComesBackUp)
{
    Start();
    Drive.Error = "The drive is not ready";
    TCuteButton* Out = Form->CuteButton1;
    Harness->MouseDown(Out, Centre(Out));
    Harness->MouseUp(Out, Centre(Out));
    EXPECT_EQ(Drive.Commands.size(), 1u);
    EXPECT_EQ(Out->Font()->Color(), clWhite);
    EXPECT_EQ(Out->BevelOuter(), bvRaised);
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    EXPECT_EQ(Harness->Desktop().Errors, std::vector<std::string>{"The drive is not ready."});
}

TEST_F(TMainWindow, PressesThatDoNotClickSendNothingButStillColourTheCaption)
{
    Start();
    Harness->MouseDown(Form->CuteButton1, Centre(Form->CuteButton1));
    Harness->MouseMove(Form->CuteButton1, {200, 12});
    Harness->MouseUp(Form->CuteButton1, {200, 12});
    EXPECT_EQ(Form->CuteButton1->Font()->Color(), clWhite);

    Harness->MouseDown(Form->CuteButton2, Centre(Form->CuteButton2), mbRight);
    EXPECT_EQ(Form->CuteButton2->Font()->Color(), 0x00FAD9A7u);
    Harness->MouseUp(Form->CuteButton2, Centre(Form->CuteButton2), mbRight);
    EXPECT_EQ(Form->CuteButton2->Font()->Color(), clWhite);
    EXPECT_TRUE(Drive.Commands.empty());
}
