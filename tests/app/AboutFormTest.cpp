#include "app/AboutForm.h"
#include "app/CdDrive.h"
#include "app/IniLocation.h"
#include "app/MainForm.h"
#include "app/ProgramInfo.h"
#include "classlib/controls/Accessible.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/core/PlatformSlot.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/PixelSurface.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t ScreenPixel = 0x8297A2;
constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
// The credit lines' tops on the screen; each is one 17-pixel cell high.
constexpr int LineTops[] = {15, 40, 65, 90};

class TNoDrive : public TCdDrive {
public:
    bool OpenTray() override { return false; }
    bool CloseTray() override { return false; }
    TTrayState TrayState() override { return TTrayState::NoDrive; }
};

// The program as start-up makes it: the main window shown, the About box
// made hidden right after it.
class TAboutBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        Main = Application->CreateForm<TForm1>();
        Box = Application->CreateForm<TAbout>();
        Main->Show();
        H.ProcessMessages();
    }

    static TPoint Centre(TControl* C) { return {C->Width() / 2, C->Height() / 2}; }

    // Runs Action once after Delay milliseconds, from the message loop.
    void At(int64_t Delay, std::function<void()> Action)
    {
        const auto Id = std::make_shared<int>();
        *Id = H.Desktop().StartTimer(static_cast<unsigned>(Delay), [this, Id, Action] {
            H.Desktop().StopTimer(*Id);
            Action();
        });
    }

    // Opens the box with the main window's "About" button; Action runs in
    // the box's modal loop, then "O K" is clicked.
    void WhileShown(std::function<void()> Action)
    {
        Application->PostCall([this, Action] {
            Action();
            H.Click(Box->ShineSpeedButton1, Centre(Box->ShineSpeedButton1));
        });
        H.Click(Main->CuteButton3, Centre(Main->CuteButton3));
    }

    // The screen's picture, one letter per credit line: B when the line's
    // cell holds black ink, else W when it holds white, else '.'; "none"
    // while the image holds no bitmap.
    std::string Picture() const
    {
        const TBitmap* Bitmap = Box->Image1->Picture();
        if (!Bitmap)
            return "none";
        std::string Lines;
        for (const int Top : LineTops) {
            bool HasWhite = false, HasBlack = false;
            for (int Y = Top; Y < Top + 17; ++Y)
                for (int X = 0; X < Bitmap->Width(); ++X) {
                    HasWhite |= Bitmap->Pixel(X, Y) == White;
                    HasBlack |= Bitmap->Pixel(X, Y) == Black;
                }
            Lines += HasBlack ? 'B' : HasWhite ? 'W' : '.';
        }
        return Lines;
    }

    using TChanges = std::vector<std::pair<int64_t, std::string>>;

    // Clicks "Credits Run" and returns each new picture with the time of the
    // first sample that showed it, counted from the click. Samples are 50 ms
    // apart and 25 ms off the tenths of a second on which the steps change.
    TChanges PlayCredits(std::function<void()> DuringRun = {})
    {
        TChanges Changes;
        const int Sampler = H.Desktop().StartTimer(50, [&] {
            const std::string Now = Picture();
            if (Changes.empty() || Changes.back().second != Now)
                Changes.emplace_back(H.Clock().Elapsed() - RunStart, Now);
        });
        H.Advance(25);
        RunStart = H.Clock().Elapsed();
        if (DuringRun)
            DuringRun();
        H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2));
        RunLength = H.Clock().Elapsed() - RunStart;
        H.Desktop().StopTimer(Sampler);
        return Changes;
    }

    TTempFolder Temp;
    const TProgramIniFileOverride IniInstalled{Temp.File("trayvo.ini")};
    TNoDrive Drive;
    const TInstalled<TCdDrive> InstalledDrive{InstallCdDrive, &Drive, "CD drive"};
    THarness H;
    TForm1* Main = nullptr;
    TAbout* Box = nullptr;
    int64_t RunStart = 0;
    int64_t RunLength = 0;
};

// The fonts asked of the text engine while it is installed, each by face,
// height and style; every font asked for is a face loaded.
class TFontRecorder : public TTextEngine {
public:
    using TAsked = std::tuple<std::string, int, uint32_t>;

    TFontRecorder() : FEngine(*InstallTextEngine(this)) {}
    ~TFontRecorder() override { InstallTextEngine(&FEngine); }

    std::shared_ptr<TFontResource> CreateFontResource(const TFont& Font, double PixelRatio) override
    {
        Asked.emplace(Font.Name(), Font.Height(), Font.Style().Bits());
        return FEngine.CreateFontResource(Font, PixelRatio);
    }
    int ScreenPixelsPerInch() const override { return FEngine.ScreenPixelsPerInch(); }

    std::set<TAsked> Asked;

private:
    TTextEngine& FEngine;
};

// One whole run: the lines one by one, white and black in turn, a second
// apart; then the block blinks white, black and white with the blank screen
// between.
const std::vector<std::pair<int64_t, std::string>> OneRun = {
    {25, "...."}, {1125, "W..."}, {2125, "WB.."}, {3125, "WBW."}, {4125, "WBWB"},
    {4825, "...."}, {5525, "WWWW"}, {6225, "...."}, {6925, "BBBB"}, {7225, "...."},
};

}

TEST_F(TAboutBox, TheStoredLookOfTheBoxAndItsParts)
{
    EXPECT_EQ(Box->Name(), "About");
    EXPECT_EQ(Box->Caption(), "About this program");
    EXPECT_EQ(Box->BorderStyle(), bsDialog);
    EXPECT_EQ(Box->ClientWidth(), 420);
    EXPECT_EQ(Box->ClientHeight(), 233);
    EXPECT_EQ(Box->Color(), TColor(0x00CADBC4));
    EXPECT_EQ(Box->Position(), poScreenCenter);
    EXPECT_FALSE(Box->Visible());

    const struct {
        TControl* Part;
        TRect Bounds;
        std::string Caption;
    } Parts[] = {
        {Box->ShineSpeedButton1, {255, 192, 380, 217}, "O K"},
        {Box->ShineSpeedButton2, {32, 192, 157, 217}, "Credits Run"},
        {Box->Panel1, {32, 6, 385, 127}, "SCREEN"},
        {Box->Image1, {2, 2, 351, 119}, ""},
    };
    for (const auto& P : Parts) {
        EXPECT_EQ((TRect{P.Part->Left(), P.Part->Top(), P.Part->Left() + P.Part->Width(), P.Part->Top() + P.Part->Height()}), P.Bounds)
            << P.Part->Name();
        EXPECT_EQ(P.Part->Caption(), P.Caption) << P.Part->Name();
    }
    EXPECT_EQ(Box->Image1->Parent(), Box->Panel1);
    EXPECT_EQ(Box->Image1->Picture(), nullptr);

    // The two buttons share one set of settings.
    for (TShineSpeedButton* Button : {Box->ShineSpeedButton1, Box->ShineSpeedButton2}) {
        EXPECT_EQ(Button->Colors()->Color(), TColor(0x00AAC7D5));
        EXPECT_EQ(Button->PressedColors()->Color(), clBtnHighlight);
        EXPECT_EQ(Button->Font()->Name(), "Times New Roman");
        EXPECT_EQ(Button->Font()->Height(), -18);
        EXPECT_EQ(Button->Font()->Color(), TColor(0x00DFE8E6));
        EXPECT_EQ(Button->ActiveFont()->Name(), "Arial");
        EXPECT_EQ(Button->ActiveFont()->Height(), -15);
        EXPECT_EQ(Button->ActiveFont()->Style(), TFontStyles{fsBold});
        EXPECT_EQ(Button->ActiveFont()->Color(), TColor(0x00886955));
    }

    const struct {
        TLabel* Link;
        TPoint Place;
        std::string Caption;
    } Links[] = {{Box->Label1, {72, 136}, ProgramInfo::HomePage}, {Box->Label2, {112, 160}, ProgramInfo::MailAddress}};
    for (const auto& L : Links) {
        EXPECT_EQ((TPoint{L.Link->Left(), L.Link->Top()}), L.Place) << L.Caption;
        EXPECT_EQ(L.Link->Caption(), L.Caption);
        // Sized to the caption in its own font.
        TBitmap Measure;
        Measure.Canvas()->Font()->Assign(L.Link->Font());
        EXPECT_EQ((TSize{L.Link->Width(), L.Link->Height()}), Measure.Canvas()->TextExtent(L.Caption));
        EXPECT_EQ(L.Link->Cursor(), crHandPoint);
        EXPECT_EQ(L.Link->Font()->Style(), (TFontStyles{fsBold, fsUnderline}));
        EXPECT_EQ(L.Link->Font()->Color(), TColor(0x00A29782));
    }
}

// Made hidden at start-up, the box measures its links in their own font and
// paints nothing until it is shown: the main window's first frame waits for
// no face that only the box uses.
TEST_F(TAboutBox, MadeHiddenItLoadsOnlyTheLinksFontUntilShown)
{
    delete Box;
    TFontRecorder Fonts;
    Box = Application->CreateForm<TAbout>();
    H.ProcessMessages();
    const TFontRecorder::TAsked LinkFont{"Times New Roman", -15, TFontStyles{fsBold, fsUnderline}.Bits()};
    EXPECT_EQ(Fonts.Asked, std::set<TFontRecorder::TAsked>{LinkFont});

    Box->Show();
    H.ProcessMessages();
    EXPECT_TRUE(Fonts.Asked.count({"Times New Roman", -18, TFontStyles{}.Bits()})) << "the buttons' captions are painted";
    Box->Hide();
}

// Unless the program made the box already, the first click on "About" makes
// it; every later click shows that same box.
TEST_F(TAboutBox, TheFirstClickOnAboutMakesTheBoxAndLaterOnesShowTheSameOne)
{
    delete Box;
    ASSERT_EQ(About, nullptr);
    TAbout* Shown[2] = {};
    for (TAbout*& Made : Shown) {
        Application->PostCall([this, &Made] {
            Made = About;
            ASSERT_NE(Made, nullptr);
            EXPECT_TRUE(Made->Visible() && Made->Modal());
            H.Click(Made->ShineSpeedButton1, Centre(Made->ShineSpeedButton1));
        });
        H.Click(Main->CuteButton3, Centre(Main->CuteButton3));
    }
    Box = About;
    EXPECT_EQ(Shown[1], Shown[0]);
    ASSERT_NE(Box, nullptr);
    EXPECT_FALSE(Box->Visible());
}

// The program has one About box: a second while it lives is refused and
// leaves nothing behind, and once the box has gone there is none.
TEST_F(TAboutBox, ASecondBoxIsRefusedWhileOneLivesAndNoneIsLeftOnceItGoes)
{
    const int Forms = Application->ComponentCount();
    EXPECT_THROW(Application->CreateForm<TAbout>(), std::logic_error);
    TAbout* const Installed = About;
    EXPECT_EQ(Installed, Box);
    EXPECT_EQ(Application->ComponentCount(), Forms);

    delete Box;
    Box = nullptr;
    TAbout* const Gone = About;
    EXPECT_EQ(Gone, nullptr);
}

TEST_F(TAboutBox, CreditsShowTheLinesOneByOneThenBlinkTheBlockAndTakeSevenAndAHalfSeconds)
{
    Box->Show();
    const TChanges Changes = PlayCredits();
    EXPECT_EQ(Changes, OneRun);
    EXPECT_EQ(RunLength, 7500);
    EXPECT_EQ(Picture(), "WWWW") << "the last picture stays";
}

TEST_F(TAboutBox, TheCreditsAreDrawnInTheJapaneseSerifFaceAtTheirPlaces)
{
    Box->Show();
    PlayCredits();
    const TFont& Font = *Box->Image1->Canvas()->Font();
    EXPECT_EQ(ResolvedFontName(Font), "IPAMincho");
    EXPECT_EQ(Font.Height(), 17);
    EXPECT_EQ(Font.Weight(), FW_MEDIUM);

    // The white block's ink starts at x = 75 and stays inside each line's cell.
    const TBitmap& Bitmap = *Box->Image1->Picture();
    EXPECT_EQ(Bitmap.Width(), 349);
    EXPECT_EQ(Bitmap.Height(), 117);
    int InkLeft = Bitmap.Width();
    for (int Y = 0; Y < Bitmap.Height(); ++Y)
        for (int X = 0; X < Bitmap.Width(); ++X) {
            if (Bitmap.Pixel(X, Y) == ScreenPixel)
                continue;
            InkLeft = std::min(InkLeft, X);
            const bool InACell = std::any_of(std::begin(LineTops), std::end(LineTops), [Y](int Top) { return Y >= Top && Y < Top + 17; });
            EXPECT_TRUE(InACell) << X << ", " << Y;
        }
    EXPECT_GE(InkLeft, 75);
    EXPECT_LE(InkLeft, 78);
}

TEST_F(TAboutBox, ASecondRunStartedDuringARunPlaysWholeThenTheFirstGoesOn)
{
    Box->Show();
    const TChanges Changes = PlayCredits([this] {
        At(2500, [this] { H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2)); });
    });
    TChanges Expected = {{25, "...."}, {1125, "W..."}, {2125, "WB.."}};
    for (const auto& [Time, Lines] : OneRun)
        Expected.emplace_back(2500 + Time, Lines);
    // The second run ends on the white block at 10 s; the first goes on
    // with its third line, drawn on that block, and its last steps.
    const TChanges Rest = {{10025, "WWWW"}, {11025, "WWWB"}, {11725, "...."}, {12425, "WWWW"}, {13125, "...."},
        {13825, "BBBB"}, {14125, "...."}};
    Expected.insert(Expected.end(), Rest.begin(), Rest.end());
    EXPECT_EQ(Changes, Expected);
    EXPECT_EQ(RunLength, 14400);
    EXPECT_EQ(Picture(), "WWWW");
}

TEST_F(TAboutBox, OkDuringARunClosesTheBoxOnceTheRunHasEnded)
{
    bool ShownAfterOk = false;
    H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2), mbLeft, TDelivery::Post);
    At(2000, [&] { H.Click(Box->ShineSpeedButton1, Centre(Box->ShineSpeedButton1)); });
    At(3000, [&] { ShownAfterOk = Box->Visible(); });
    H.Click(Main->CuteButton3, Centre(Main->CuteButton3));
    EXPECT_TRUE(ShownAfterOk) << "the box stays while the run goes on";
    EXPECT_FALSE(Box->Visible());
    EXPECT_EQ(H.Clock().Elapsed(), 7500);
    EXPECT_EQ(Picture(), "WWWW") << "the run played to its end";
    EXPECT_TRUE(Main->Active());
}

// Runs nest only so deep, however many presses come and by whichever way:
// the presses at the bound start nothing, the stack stays shallow, and once
// "O K" has been clicked the box closes when the runs going on have played,
// within one whole run a level.
TEST_F(TAboutBox, AFloodOfPressesDuringARunNestsNoDeeperThanTheBound)
{
    const struct {
        const char* Name;
        std::function<void()> Flood;
    } Floods[] = {
        {"five thousand presses asked by assistive technology at once",
         [this] {
             for (int I = 0; I < 5000; ++I)
                 ASSERT_TRUE(PostAccessibleAction(*Box->ShineSpeedButton2, "press"));
         }},
        {"six thousand clicks in ten seconds",
         [this] {
             const auto Ticks = std::make_shared<int>(0);
             const auto Id = std::make_shared<int>();
             *Id = H.Desktop().StartTimer(5, [this, Ticks, Id] {
                 for (int I = 0; I < 3; ++I)
                     H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2), mbLeft, TDelivery::Post);
                 if (++*Ticks == 2000)
                     H.Desktop().StopTimer(*Id);
             });
         }},
    };
    constexpr int64_t OkAt = 5000;
    for (const auto& F : Floods) {
        const int64_t Start = H.Clock().Elapsed();
        int Deepest = 0;
        bool HiddenDuringARun = false;
        const int Sampler = H.Desktop().StartTimer(50, [&] {
            Deepest = std::max(Deepest, Box->CreditsRuns());
            HiddenDuringARun |= Box->CreditsRuns() > 0 && !Box->Visible();
        });
        H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2), mbLeft, TDelivery::Post);
        At(2000, F.Flood);
        At(OkAt, [&] { H.Click(Box->ShineSpeedButton1, Centre(Box->ShineSpeedButton1)); });
        H.Click(Main->CuteButton3, Centre(Main->CuteButton3));
        const int64_t Closed = H.Clock().Elapsed() - Start;
        H.Desktop().StopTimer(Sampler);
        EXPECT_EQ(Deepest, TAbout::MaxCreditsRuns) << F.Name;
        EXPECT_FALSE(HiddenDuringARun) << F.Name;
        EXPECT_EQ(Box->CreditsRuns(), 0) << F.Name;
        EXPECT_FALSE(Box->Visible()) << F.Name;
        EXPECT_GT(Closed, OkAt + 7500) << F.Name << ": the nested runs played";
        EXPECT_LE(Closed, OkAt + TAbout::MaxCreditsRuns * 7500) << F.Name;
        EXPECT_EQ(Picture(), "WWWW") << F.Name;
        EXPECT_TRUE(Main->Active()) << F.Name;
    }
}

// Every press below the bound plays a run inside the one going on; a press
// at the bound changes nothing: the pictures and the time are those of the
// runs without it.
TEST_F(TAboutBox, APressBelowTheBoundNestsARunAndOneAtItChangesNothing)
{
    Box->Show();
    const auto PlayWithPresses = [this](int Presses, std::vector<int>& Depths) {
        return PlayCredits([this, Presses, &Depths] {
            for (int K = 1; K <= Presses; ++K) {
                At(1000 * K, [this] { H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2)); });
                At(1000 * K + 500, [this, &Depths] { Depths.push_back(Box->CreditsRuns()); });
            }
        });
    };
    std::vector<int> Depths;
    const TChanges UpToTheBound = PlayWithPresses(TAbout::MaxCreditsRuns - 1, Depths);
    const int64_t LengthUpToTheBound = RunLength;
    std::vector<int> Nesting;
    for (int K = 2; K <= TAbout::MaxCreditsRuns; ++K)
        Nesting.push_back(K);
    EXPECT_EQ(Depths, Nesting);
    EXPECT_EQ(Box->CreditsRuns(), 0);

    Depths.clear();
    const TChanges AtTheBound = PlayWithPresses(TAbout::MaxCreditsRuns, Depths);
    Nesting.push_back(TAbout::MaxCreditsRuns);
    EXPECT_EQ(Depths, Nesting);
    EXPECT_EQ(AtTheBound, UpToTheBound);
    EXPECT_EQ(RunLength, LengthUpToTheBound);
    EXPECT_EQ(Picture(), "WWWW");
}

// Once "O K" has been clicked the box only waits for the runs going on: a
// press on "Credits Run" meanwhile starts no new one.
TEST_F(TAboutBox, APressAfterOkStartsNoRun)
{
    int Depth = 0;
    H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2), mbLeft, TDelivery::Post);
    At(2000, [&] { H.Click(Box->ShineSpeedButton1, Centre(Box->ShineSpeedButton1)); });
    At(3000, [&] { ASSERT_TRUE(DoAccessibleAction(*Box->ShineSpeedButton2, "press")); });
    At(3500, [&] { Depth = Box->CreditsRuns(); });
    H.Click(Main->CuteButton3, Centre(Main->CuteButton3));
    EXPECT_EQ(Depth, 1);
    EXPECT_FALSE(Box->Visible());
    EXPECT_EQ(H.Clock().Elapsed(), 7500);
    EXPECT_EQ(Picture(), "WWWW");
}

// Escape and Return close the box as "O K" does: at once when no run is
// going on, and during a run once it has ended, with no new run started by
// a press meanwhile.
TEST_F(TAboutBox, EscapeAndReturnCloseTheBoxAsOkDoes)
{
    for (const WORD Key : {VK_ESCAPE, VK_RETURN}) {
        bool Closing = false;
        // A box the key left open is closed, so that the test goes on.
        const auto KeyCloses = [&] {
            H.KeyDown(Box, Key);
            H.KeyUp(Box, Key);
            Closing = Box->ModalResult() != mrNone;
            Box->Close();
        };
        Application->PostCall(KeyCloses);
        EXPECT_EQ(Box->ShowModal(), mrCancel) << Key;
        EXPECT_TRUE(Closing) << Key;
        EXPECT_FALSE(Box->Visible()) << Key;

        const int64_t Start = H.Clock().Elapsed();
        bool ShownAfterKey = false;
        int Depth = 0;
        Closing = false;
        H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2), mbLeft, TDelivery::Post);
        At(2000, KeyCloses);
        At(3000, [&] {
            ShownAfterKey = Box->Visible();
            ASSERT_TRUE(DoAccessibleAction(*Box->ShineSpeedButton2, "press"));
        });
        At(3500, [&] { Depth = Box->CreditsRuns(); });
        H.Click(Main->CuteButton3, Centre(Main->CuteButton3));
        EXPECT_TRUE(Closing) << Key;
        EXPECT_TRUE(ShownAfterKey) << Key << ": the box stays while the run goes on";
        EXPECT_EQ(Depth, 1) << Key;
        EXPECT_FALSE(Box->Visible()) << Key;
        EXPECT_EQ(H.Clock().Elapsed() - Start, 7500) << Key;
        EXPECT_EQ(Picture(), "WWWW") << Key;
        EXPECT_TRUE(Main->Active()) << Key;
    }
}

// A held key is one press. Return held on "About" opens the box, and its
// repeats do not close it; Return held in the box closes it, and its
// repeats, which then go to the main window, press none of its buttons.
// The repeats come unflagged, as some desktops send them.
TEST_F(TAboutBox, AHeldReturnWorksOnceOnEachSideOfTheBox)
{
    int AboutClicks = 0;
    Main->SetActiveControl(Main->CuteButton3);
    const TNotifyEvent OpenBox = Main->CuteButton3->OnClick;
    Main->CuteButton3->OnClick = [&](TObject* Sender) {
        ++AboutClicks;
        OpenBox(Sender);
    };
    // The key goes down, then repeats every 30 ms, to whichever window is
    // active at the time.
    int64_t Time = 0;
    const auto Then = [&](std::function<void()> Action) { At(Time += 30, std::move(Action)); };
    const auto Hold = [&](TForm* Form) {
        for (int I = 0; I < 20; ++I)
            Then([this, Form] { H.KeyDown(Form, VK_RETURN); });
    };
    bool ShownWhileHeld = false;
    bool ClosedByReturn = false;
    bool Done = false;
    Then([&] { H.KeyDown(Main, VK_RETURN); });
    Hold(Box);
    Then([&] {
        ShownWhileHeld = Box->Visible();
        H.KeyUp(Box, VK_RETURN);
    });
    Then([&] { H.KeyDown(Box, VK_RETURN); });
    Then([&] {
        ClosedByReturn = !Box->Modal();
        // A box the key left open is closed, so that the test goes on.
        Box->Close();
    });
    Hold(Main);
    Then([&] {
        H.KeyUp(Main, VK_RETURN);
        Done = true;
    });
    while (!Done)
        Application->HandleMessage();
    EXPECT_TRUE(ShownWhileHeld);
    EXPECT_TRUE(ClosedByReturn);
    EXPECT_FALSE(Box->Visible());
    EXPECT_EQ(AboutClicks, 1);
    EXPECT_EQ(Main->ActiveControl(), Main->CuteButton3);
    EXPECT_TRUE(Main->Active());
}

// The user, or the end or start of summer time, sets the wall clock during
// a run: the run keeps its pace, and "O K" closes the box when it ends.
TEST_F(TAboutBox, SettingTheWallClockDuringARunKeepsItsPace)
{
    for (const int64_t Shift : {-3600000, 3600000}) {
        bool ShownAfterOk = false;
        const int64_t Start = H.Clock().Elapsed();
        H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2), mbLeft, TDelivery::Post);
        At(1500, [&] { H.Clock().SetWallClockBy(Shift); });
        At(2000, [&] { H.Click(Box->ShineSpeedButton1, Centre(Box->ShineSpeedButton1)); });
        At(7000, [&] { ShownAfterOk = Box->Visible(); });
        H.Click(Main->CuteButton3, Centre(Main->CuteButton3));
        EXPECT_EQ(H.Clock().Elapsed() - Start, 7500) << Shift;
        EXPECT_TRUE(ShownAfterOk) << Shift;
        EXPECT_FALSE(Box->Visible()) << Shift;
        EXPECT_EQ(Picture(), "WWWW") << Shift;
        EXPECT_TRUE(Main->Active()) << Shift;
    }
}

// Logging out or a termination signal closes the main window as its close
// box does, even behind the modal box: the run stops where it is, so that
// the program ends at once and keeps its place.
TEST_F(TAboutBox, AClosingRequestDuringARunEndsItAtOnce)
{
    H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2), mbLeft, TDelivery::Post);
    At(2000, [&] { Main->WindowHost().WindowCloseRequested(); });
    H.Click(Main->CuteButton3, Centre(Main->CuteButton3));
    EXPECT_EQ(H.Clock().Elapsed(), 2000);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(Box->Visible());
    EXPECT_EQ(Picture(), "W...") << "the run went no further";
    EXPECT_EQ(ReadBytes(Temp.File("trayvo.ini")), "[Form\\Form1]\nLeft=335\nTop=320\n");
}

// On a screen at 200% the credits are drawn at device resolution like the
// rest of the box: their ink has edges of its own, not the 2 x 2 blocks of
// the picture at 100% enlarged. Back at 100% the picture is as before.
TEST_F(TAboutBox, OnAScaledScreenTheCreditsAreDrawnAtDeviceResolution)
{
    const auto RunCredits = [this] { H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2)); };
    Box->Show();
    Box->WindowHost().WindowImage(1);
    RunCredits();
    TBitmap AtOne;
    AtOne.Assign(Box->Image1->Picture());

    Box->WindowHost().WindowImage(2);
    RunCredits();
    const TBitmap& Image = Box->WindowHost().WindowImage(2);
    const TRect Screen = TPixelScale{2}.Rect({32 + 2, 6 + 2, 32 + 2 + 349, 6 + 2 + 117});
    int Ink = 0;
    int MixedBlocks = 0;
    int InkOutsideTheCells = 0;
    for (int Y = Screen.Top; Y < Screen.Bottom; ++Y)
        for (int X = Screen.Left; X < Screen.Right; ++X) {
            if (Image.Pixel(X, Y) == ScreenPixel)
                continue;
            ++Ink;
            const int LogicalY = (Y - Screen.Top) / 2;
            InkOutsideTheCells += std::none_of(std::begin(LineTops), std::end(LineTops),
                [LogicalY](int Top) { return LogicalY >= Top && LogicalY < Top + 17; }) ? 1 : 0;
            if ((X - Screen.Left) % 2 == 0 && (Y - Screen.Top) % 2 == 0) {
                const uint32_t P = Image.Pixel(X, Y);
                MixedBlocks += P != Image.Pixel(X + 1, Y) || P != Image.Pixel(X, Y + 1) || P != Image.Pixel(X + 1, Y + 1) ? 1 : 0;
            }
        }
    EXPECT_GT(Ink, 400) << "the white block shows";
    EXPECT_EQ(InkOutsideTheCells, 0);
    EXPECT_GT(MixedBlocks, 100);

    Box->WindowHost().WindowImage(1);
    RunCredits();
    const TBitmap& Again = *Box->Image1->Picture();
    ASSERT_EQ(TSize(Again.Width(), Again.Height()), TSize(349, 117));
    int Differing = 0;
    for (int Y = 0; Y < Again.Height(); ++Y)
        for (int X = 0; X < Again.Width(); ++X)
            Differing += Again.Pixel(X, Y) != AtOne.Pixel(X, Y) ? 1 : 0;
    EXPECT_EQ(Differing, 0);
}

TEST_F(TAboutBox, TheFirstShowingShowsScreenAndALaterOneTheLastPicture)
{
    // The panel's middle, where "SCREEN" is written, and the first line's
    // cell on the form.
    const TRect Middle{32 + 110, 6 + 45, 32 + 240, 6 + 75};
    const TRect FirstLine{32 + 2 + 75, 6 + 2 + 15, 32 + 2 + 349, 6 + 2 + 32};
    auto Holds = [this](const TRect& R, uint32_t Pixel) {
        for (int Y = R.Top; Y < R.Bottom; ++Y)
            for (int X = R.Left; X < R.Right; ++X)
                if (H.Pixel(Box, X, Y) == Pixel)
                    return true;
        return false;
    };

    WhileShown([&] {
        EXPECT_TRUE(Box->Visible());
        EXPECT_TRUE(Box->Modal());
        // Centred on the 1280 x 1024 work area.
        EXPECT_EQ(Box->Left(), (1280 - 420) / 2);
        EXPECT_EQ(Box->Top(), (1024 - 233) / 2);
        EXPECT_TRUE(Holds(Middle, Black)) << "SCREEN shows";
        EXPECT_EQ(H.Pixel(Box, 32 + 2, 6 + 2), ScreenPixel);
        EXPECT_FALSE(Holds(FirstLine, White));
    });
    EXPECT_FALSE(Box->Visible());

    WhileShown([&] { H.Click(Box->ShineSpeedButton2, Centre(Box->ShineSpeedButton2)); });

    WhileShown([&] {
        EXPECT_FALSE(Holds(Middle, Black)) << "the picture covers SCREEN";
        EXPECT_TRUE(Holds(FirstLine, White));
    });
    EXPECT_EQ(Picture(), "WWWW");
}

TEST_F(TAboutBox, TheLinksGoToTheDesktopAndFailSilently)
{
    EXPECT_EQ(TAbout::MailLink(), std::string("mailto:") + ProgramInfo::MailAddress + "?Subject=Trayvo");
    Box->Show();
    H.Click(Box->Label1, Centre(Box->Label1));
    H.Click(Box->Label2, Centre(Box->Label2));
    EXPECT_EQ(H.Desktop().Opened, (std::vector<std::string>{"https://trayvo.example.org/", "mailto:trayvo@example.org?Subject=Trayvo"}));

    H.Desktop().OpenSucceeds = false;
    H.Advance(1000);
    H.Click(Box->Label2, Centre(Box->Label2));
    EXPECT_EQ(H.Desktop().Opened.size(), 3u);
    EXPECT_TRUE(H.Desktop().Errors.empty());
}
