#include "classlib/controls/Accelerator.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Desktop.h"
#include "classlib/controls/Form.h"
#include "classlib/controls/MenuItem.h"
#include "classlib/controls/Messages.h"
#include "classlib/controls/Panel.h"
#include "classlib/controls/Platform.h"
#include "classlib/controls/Timer.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/ImageFiles.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/linux/QtPlatform.h"
#include "classlib/linux/QtSessionEnd.h"
#include "classlib/system/Clock.h"
#include "classlib/system/ErrorBox.h"
#include "classlib/system/KeyboardState.h"
#include "classlib/linux/support/QtKeyInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

namespace {

// The real desktop on Qt's off-screen platform, with the test program's
// text and colours and an application of the test's own.
class QtDesktop : public ::testing::Test {
protected:
    void SetUp() override { Application->Initialize(); }

    // Handles messages until Done holds; gives up after a generous bound so
    // that a broken timer fails the test instead of hanging it.
    template <class TDone>
    bool RunUntil(TDone Done)
    {
        const auto Limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Done() && std::chrono::steady_clock::now() < Limit)
            Application->HandleMessage();
        return Done();
    }

private:
    TQtPlatform FPlatform;
    const TPlatformScope FInstalled{
        {&TextEngine(), &ImageFiles(), &DesktopPalette(), &FPlatform.Desktop(), &SystemClock(), &StandardErrorSink()}};
    const TApplicationScope FApplication;
};

}

TEST_F(QtDesktop, AFormBecomesAWindowOfItsClientSizeShowingItsImage)
{
    auto* Form = new TForm(Application);
    Form->SetCaption("Trayvo  Ver1.03  ");
    Form->SetBorderStyle(bsSingle);
    Form->SetBounds(40, 30, 266, 25);
    Form->SetColor(clBlack);
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 0, 113, 25);
    Panel->SetColor(clRed);
    Panel->SetBevelOuter(bvNone);
    Form->Show();
    ASSERT_NE(Form->Window(), nullptr);
    Application->ProcessMessages();
    EXPECT_EQ(Form->Image().Pixel(5, 5), 0x00FF0000u);
    EXPECT_EQ(Form->Image().Pixel(200, 5), 0x00000000u);
    EXPECT_EQ(Form->Width(), 266);
    EXPECT_EQ(Form->Height(), 25);
    Form->Hide();
}

TEST_F(QtDesktop, TimersTickInTheEventLoopAndMayFreeThemselves)
{
    int Ticks = 0;
    auto* Timer = new TTimer(nullptr);
    Timer->SetInterval(5);
    Timer->OnTimer = [&](TObject* Sender) {
        if (++Ticks == 3)
            delete Sender;
    };
    EXPECT_TRUE(RunUntil([&] { return Ticks == 3; }));
    Application->ProcessMessages();
    EXPECT_EQ(Ticks, 3);
}

TEST_F(QtDesktop, ShowModalRunsQtsEventLoopUntilTheFormCloses)
{
    auto* Dialog = new TForm(Application);
    auto* Timer = new TTimer(Dialog);
    Timer->SetInterval(10);
    Timer->OnTimer = [Dialog](TObject*) { Dialog->Close(); };
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_FALSE(Dialog->Visible());
}

TEST_F(QtDesktop, ATimedWaitEndsAtItsDeadlineOrAtTheFirstEvent)
{
    const int64_t Start = MonotonicMilliseconds();
    Application->ProcessMessagesUntil(Start + 30);
    EXPECT_GE(MonotonicMilliseconds(), Start + 30);

    // A timer long before the deadline ends the wait; a wait that slept
    // through its events would take the whole minute.
    bool Ticked = false;
    const int Id = Desktop().StartTimer(5, [&] { Ticked = true; });
    const auto Began = std::chrono::steady_clock::now();
    while (!Ticked)
        Desktop().WaitForEventsFor(60000);
    Desktop().StopTimer(Id);
    EXPECT_LT(std::chrono::steady_clock::now() - Began, std::chrono::seconds(10));
}

TEST_F(QtDesktop, PostedWorkWakesAWaitingLoop)
{
    bool Ran = false;
    Application->PostCall([&] { Ran = true; });
    EXPECT_TRUE(RunUntil([&] { return Ran; }));
}

TEST_F(QtDesktop, TerminationSignalsAskTheMainFormToCloseThroughItsCloseQuery)
{
    auto* Form = Application->CreateForm<TForm>();
    int Queries = 0;
    bool Allow = false;
    Form->OnCloseQuery = [&](TObject*, bool& CanClose) {
        ++Queries;
        CanClose = Allow;
    };
    const TSessionEndWatch Watch(Form->WindowHost());
    // A refused close keeps the program running, as with the close box.
    for (const int Signal : {SIGINT, SIGHUP}) {
        const int Before = Queries;
        ASSERT_EQ(::raise(Signal), 0);
        EXPECT_TRUE(RunUntil([&] { return Queries > Before; })) << "signal " << Signal;
        EXPECT_FALSE(Application->Terminated());
    }
    Allow = true;
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(RunUntil([&] { return Application->Terminated(); }));
    EXPECT_EQ(Queries, 3);
}

namespace {

// A form that writes the key messages it gets: "down", "repeat" or "up".
class TKeyLogForm : public TForm {
public:
    using TForm::TForm;
    std::vector<std::string> Log;

protected:
    void WMKeyDown(TMessage& Message) override { Log.push_back(Message.LParam & KeyRepeatBit ? "repeat" : "down"); }
    void WMKeyUp(TMessage&) override { Log.push_back("up"); }
};

// One key event of Space as Qt delivers it: a press (+) or a release (-)
// with its timestamp, flagged as Qt's own auto-repeat or not; or (x) another
// program takes the keyboard, then the program has it back.
struct TKeyStep {
    char Kind;
    uint64_t Time;
    bool QtRepeat = false;
};

struct THeldKeyCase {
    const char* Name;
    std::vector<TKeyStep> Steps;
    std::vector<std::string> Expected;
};

}

// The events of one batch reach the window back to back, before the event
// loop runs again.
TEST_F(QtDesktop, AHeldKeyIsOnePressAndOneReleaseHoweverTheDesktopRepeatsIt)
{
    const THeldKeyCase Cases[] = {
        {"X without XKB: a release and a press with one timestamp",
         {{'+', 100}, {'-', 600}, {'+', 600}, {'-', 640}, {'+', 640}, {'-', 900}}, {"down", "repeat", "repeat", "up"}},
        {"pairs that Qt recognises", {{'+', 100}, {'-', 600, true}, {'+', 600, true}, {'-', 900}}, {"down", "repeat", "up"}},
        {"X with detectable auto-repeat: presses alone", {{'+', 100}, {'+', 600}, {'+', 640}, {'-', 900}},
         {"down", "repeat", "repeat", "up"}},
        {"two quick presses", {{'+', 100}, {'-', 200}, {'+', 300}, {'-', 400}}, {"down", "up", "down", "up"}},
        {"released in another program", {{'+', 100}, {'x', 0}, {'+', 900}, {'-', 1000}}, {"down", "down", "up"}},
    };
    for (const THeldKeyCase& Case : Cases) {
        auto* Form = new TKeyLogForm(Application);
        Form->SetBounds(40, 30, 100, 50);
        Form->Show();
        ASSERT_NE(Form->Window(), nullptr);
        for (const TKeyStep& Step : Case.Steps) {
            if (Step.Kind == 'x') {
                SendApplicationState(false);
                SendApplicationState(true);
            } else {
                SendSpaceKeyEvent(*Form->Window(), Step.Kind == '+', Step.Time, Step.QtRepeat);
            }
        }
        Application->ProcessMessages();
        EXPECT_EQ(Form->Log, Case.Expected) << Case.Name;
        delete Form;
    }
}

namespace {

// A form that writes the key messages it gets, and each character that is
// the accelerator of "\u00DCber &\u00C4nderung".
class TAcceleratorLogForm : public TForm {
public:
    using TForm::TForm;
    std::vector<std::string> Log;

protected:
    void WMKeyDown(TMessage& Message) override { Log.push_back("down " + std::to_string(Message.WParam)); }
    void WMKeyUp(TMessage& Message) override { Log.push_back("up " + std::to_string(Message.WParam)); }
    void CMDialogChar(TMessage& Message) override
    {
        if (IsAccel(static_cast<int>(Message.WParam), "\u00DCber &\u00C4nderung"))
            Log.push_back("accelerator");
    }
};

}

// Qt names a national letter by the letter it types; the control layer
// knows its key by its place (that of the apostrophe on a US keyboard for
// the German a with diaeresis), and its character is the accelerator,
// typed alone or with Alt.
TEST_F(QtDesktop, ALetterBeyondAsciiReachesTheFormAndWorksItsAccelerator)
{
    // Qt names a letter of Latin-1 by its capital's code.
    constexpr int QtKeyADiaeresis = 0xC4;
    constexpr uint32_t ApostropheKey = 48;
    auto* Form = new TAcceleratorLogForm(Application);
    Form->SetBounds(40, 30, 100, 50);
    Form->Show();
    ASSERT_NE(Form->Window(), nullptr);
    TFormWindow& Window = *Form->Window();
    uint64_t Time = 100;
    for (const bool Alt : {false, true}) {
        const char* Typed = Alt ? "\u00C4" : "\u00E4";
        SendKeyEvent(Window, true, QtKeyADiaeresis, ApostropheKey, Typed, Alt, Time += 100);
        SendKeyEvent(Window, false, QtKeyADiaeresis, ApostropheKey, Typed, Alt, Time += 100);
    }
    Application->ProcessMessages();
    EXPECT_EQ(Form->Log,
              (std::vector<std::string>{"down 222", "accelerator", "up 222", "down 222", "accelerator", "up 222"}));
    delete Form;
}

// A key or button the menu saw no release of may still be held, and its
// repeats after the menu must stay repeats.
TEST_F(QtDesktop, APopupMenuReportsTheKeysAndButtonsItSawGoUp)
{
    struct TCase {
        const char* Input;
        bool SpaceUp;
        bool LeftUp;
    };
    const TCase Cases[] = {{"", false, false}, {"-", true, false}, {"r", false, true}, {"-+", false, false}};
    TMenuItem Items(nullptr);
    auto* Item = new TMenuItem(nullptr);
    Item->SetCaption("&Open");
    Items.Add(Item);
    for (const TCase& Case : Cases) {
        DismissNextPopupMenuAfter(Case.Input);
        const TMenuOutcome Outcome = Desktop().TrackPopupMenu(Items, {10, 10});
        EXPECT_EQ(Outcome.Chosen, nullptr) << Case.Input;
        EXPECT_EQ(Outcome.Released[VK_SPACE], Case.SpaceUp) << Case.Input;
        EXPECT_EQ(Outcome.Released[VK_LBUTTON], Case.LeftUp) << Case.Input;
    }
}
