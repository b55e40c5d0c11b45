/*
 * Drives the application's message loop on a simulated desktop and clock, and checks the order in
 * which input, timers, posted calls, close requests and errors come out of it. Tests queue work
 * with TDelivery::Post or PostCall, then run it with ProcessMessages, ProcessMessagesUntil, Block,
 * ShowModal or Run. Recording controls and handlers append to a log, which is compared entry by
 * entry. Further tests cover the single installed application, deferred release, error reporting
 * and what the window takes from its form.
 */
#include "classlib/controls/Form.h"
#include "classlib/controls/Screen.h"
#include "classlib/controls/Timer.h"
#include "classlib/controls/support/Harness.h"
#include "classlib/controls/support/RecordingControl.h"
#include "classlib/core/Exceptions.h"
#include "classlib/system/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using TLog = std::vector<std::string>;

// The form belongs to the application that H sets up and takes down, so the tests hold plain
// pointers to it and to its control and delete neither.
class ApplicationLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = H.NewForm(200, 100);
        A = new TRecordingControl(Form, Log, "A");
        A->SetParent(Form);
        Log.clear();
    }

    THarness H;
    TLog Log;
    TForm* Form = nullptr;
    TRecordingControl* A = nullptr;
};

}

TEST_F(ApplicationLoop, QueuedInputWaitsForProcessMessages)
{
    H.Click(A, {5, 5}, mbLeft, TDelivery::Post);
    EXPECT_EQ(Log, TLog{});
    H.ProcessMessages();
    // Click precedes MouseUp because it is raised while the release is being handled. MouseEnter
    // follows MouseDown because no move came first, so the cursor is found over the control only
    // with the press.
    EXPECT_EQ(Log, (TLog{"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.Click", "A.MouseUp(mbLeft,[],5,5)"}));
}

TEST_F(ApplicationLoop, ProcessMessagesInsideAHandlerDeliversWhatQueuedMeanwhile)
{
    int Clicks = 0;
    // Both runs share the counter: the outer one starts as 1, the nested click raises it to 2, and
    // the outer one then also logs "handler 2 ends". Testing for 1 keeps the nested run from
    // queueing yet another click and nesting without end.
    A->OnClick = [&](TObject*) {
        Log.push_back("handler " + std::to_string(++Clicks) + " starts");
        if (Clicks == 1) {
            H.Advance(600);
            H.Click(A, {6, 6}, mbLeft, TDelivery::Post);
            Application->ProcessMessages();
        }
        Log.push_back("handler " + std::to_string(Clicks) + " ends");
    };
    H.Click(A, {5, 5});
    EXPECT_EQ(Log, (TLog{"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "A.Click", "handler 1 starts",
                         "A.MouseDown(mbLeft,[ssLeft],6,6)", "A.Click", "handler 2 starts", "handler 2 ends",
                         "A.MouseUp(mbLeft,[],6,6)", "handler 2 ends", "A.MouseUp(mbLeft,[],5,5)"}));
}

TEST_F(ApplicationLoop, PostedCallsRunInOrderAndThoseTheyPostRunInTheSameProcessMessages)
{
    // "third" is posted while "second" is already waiting, so it goes behind it. ProcessMessages
    // runs until the queue is empty, not just through the two calls it held at the start.
    Application->PostCall([&] {
        Log.push_back("first");
        Application->PostCall([&] { Log.push_back("third"); });
    });
    Application->PostCall([&] { Log.push_back("second"); });
    H.ProcessMessages();
    EXPECT_EQ(Log, (TLog{"first", "second", "third"}));
}

// The wait sleeps between events: with no clock moving on its own, a loop
// that polled instead would never reach its deadline.
TEST_F(ApplicationLoop, ProcessMessagesUntilHandlesEventsAsTheyComeAndEndsAtTheDeadline)
{
    std::vector<int64_t> Ticks;
    auto* Timer = new TTimer(Form);
    Timer->SetInterval(300);
    // The ticks fall at 300, 600 and 900; the next would be due at 1200, past the deadline. The
    // click is queued at 600, with the wait under way, so only the wait itself can handle it.
    Timer->OnTimer = [&](TObject*) {
        Ticks.push_back(H.Clock().Elapsed());
        if (Ticks.size() == 2)
            H.Click(A, {5, 5}, mbLeft, TDelivery::Post);
    };
    const int64_t Start = MonotonicMilliseconds();
    Application->ProcessMessagesUntil(Start + 1000);
    EXPECT_EQ(H.Clock().Elapsed(), 1000);
    EXPECT_EQ(Ticks, (std::vector<int64_t>{300, 600, 900}));
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "A.Click"), 1) << "input that came during the wait was handled in it";

    // A deadline already passed handles nothing.
    H.Click(A, {5, 5}, mbLeft, TDelivery::Post);
    Application->ProcessMessagesUntil(Start);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "A.Click"), 1);
    EXPECT_EQ(H.Clock().Elapsed(), 1000);
}

// Setting the date and time, or the end of summer time, moves the wall
// clock during a wait; the wait keeps its length.
TEST_F(ApplicationLoop, ProcessMessagesUntilIgnoresTheWallClockBeingSet)
{
    for (const int64_t Shift : {-3600000, -1000, 1000, 3600000}) {
        auto* Timer = new TTimer(Form);
        Timer->SetInterval(200);
        // Switching the timer off makes the wall clock move once a round, 200 ms into the wait.
        // The handler refers to this round's Shift and Timer, so the timer is deleted before they
        // go out of scope.
        Timer->OnTimer = [&](TObject*) {
            H.Clock().SetWallClockBy(Shift);
            Timer->SetEnabled(false);
        };
        const int64_t Start = H.Clock().Elapsed();
        Application->ProcessMessagesUntil(MonotonicMilliseconds() + 1000);
        EXPECT_EQ(H.Clock().Elapsed() - Start, 1000) << Shift;
        delete Timer;
    }
}

// A close request of the program (the end of the session, a termination
// signal) must not wait for the deadline.
TEST_F(ApplicationLoop, TerminateEndsProcessMessagesUntilAtOnce)
{
    auto* Timer = new TTimer(Form);
    Timer->SetInterval(300);
    Timer->OnTimer = [&](TObject*) {
        Timer->SetEnabled(false);
        Application->Terminate();
    };
    // The timer event at 300 ms ends the wait, though the deadline is 60000 ms away.
    Application->ProcessMessagesUntil(MonotonicMilliseconds() + 60000);
    EXPECT_EQ(H.Clock().Elapsed(), 300);

    // Once terminated, a wait handles nothing and returns.
    H.Click(A, {5, 5}, mbLeft, TDelivery::Post);
    Application->ProcessMessagesUntil(MonotonicMilliseconds() + 60000);
    EXPECT_EQ(H.Clock().Elapsed(), 300);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "A.Click"), 0);
}

namespace {

// What the desktop reports during a blocking call, one step every 100 ms on
// a timer of the desktop itself (as the answer of the call would wake it).
class TDesktopSteps {
public:
    // The callback captures this and uses the members at each tick, so the object must stay in
    // place while the timer runs, and the harness must outlive it.
    TDesktopSteps(THarness& H, std::vector<std::function<void()>> Steps) : FH(H), FSteps(std::move(Steps))
    {
        FTimer = H.Desktop().StartTimer(100, [this] {
            // Five steps run at 100 to 500 ms; a tick at 600 would find FNext equal to the size
            // and stop the timer. Testing first keeps the index in range, for an empty list too.
            if (FNext == FSteps.size())
                return FH.Desktop().StopTimer(FTimer);
            // FNext moves on before the step is called, so a tick arriving inside a step would not
            // repeat it.
            FSteps[FNext++]();
        });
    }

private:
    THarness& FH;
    std::vector<std::function<void()>> FSteps;
    size_t FNext = 0;
    int FTimer = 0;
};

// Builds an event as a window reports it, in client coordinates of the form. Going through the
// screen makes this right for nested controls too: with a control's corner at (100, 0) on the
// form, (5, 5) becomes (105, 5). The control must already be on a form.
TRawEvent MouseAt(TControl* Control, TRawEventKind Kind, TPoint Pos)
{
    TRawEvent Event;
    Event.Kind = Kind;
    Event.Pos = GetParentForm(Control)->ScreenToClient(Control->ClientToScreen(Pos));
    return Event;
}

}

// A click, a timer, a posted call and a deactivation during the call all
// wait; once the call has returned they come in the order they came.
TEST_F(ApplicationLoop, ABlockingCallLeavesInputTimersNoticesAndPostedCallsForAfterwards)
{
    int Ticks = 0;
    auto* Timer = new TTimer(Form);
    Timer->SetInterval(50);
    Timer->OnTimer = [&](TObject*) { ++Ticks; };
    ASSERT_TRUE(Form->Active());
    TFormWindowHost& Window = H.Window(Form).Host();
    bool Answered = false;
    // The steps call the window's host directly, as the desktop would, at 100, 200, 300, 400 and
    // 500 ms; the last makes Block's condition true. The posted call comes between press and
    // release, which fixes its place in the log below.
    const TDesktopSteps Steps(H, {
        [&] { Window.WindowInput(MouseAt(A, TRawEventKind::MouseDown, {5, 5})); },
        [&] { Application->PostCall([&] { Log.push_back("posted"); }); },
        [&] { Window.WindowInput(MouseAt(A, TRawEventKind::MouseUp, {5, 5})); },
        [&] { Window.WindowActivated(false); },
        [&] { Answered = true; },
    });
    Application->Block([&] { return Answered; });
    EXPECT_EQ(Log, TLog{});
    EXPECT_EQ(Ticks, 0);
    EXPECT_TRUE(Form->Active());
    EXPECT_FALSE(Application->Blocked());
    H.ProcessMessages();
    EXPECT_EQ(Log, (TLog{"A.MouseDown(mbLeft,[ssLeft],5,5)", "A.MouseEnter", "posted", "A.Click", "A.MouseUp(mbLeft,[],5,5)"}));
    EXPECT_FALSE(Form->Active());
    // Ten periods of 50 ms passed during the call, but they are not made up: one tick is counted
    // in all.
    H.Advance(50);
    EXPECT_EQ(Ticks, 1);
}

// The close box (or the end of the session, or a termination signal) is
// handled at once: the close query runs, the program ends, and the wait with
// it, though the call never returned; the click before it, and any after it,
// are never handled.
TEST_F(ApplicationLoop, ACloseRequestDuringABlockingCallEndsTheProgramAtOnce)
{
    // CreateForm makes this the main form, which the fixture's form is not, so closing it ends the
    // program.
    auto* Main = Application->CreateForm<TForm>();
    Main->Show();
    Main->OnCloseQuery = [&](TObject*, bool&) { Log.push_back("close query"); };
    TFormWindowHost& Window = H.Window(Main).Host();
    bool Answered = false;
    // The close request at 200 ms ends Block, so the step due at 300 that would set Answered does
    // not run.
    const TDesktopSteps Steps(H, {
        [&] { H.Window(Form).Host().WindowInput(MouseAt(A, TRawEventKind::MouseDown, {5, 5})); },
        [&] { Window.WindowCloseRequested(); },
        [&] { Answered = true; },
    });
    Application->Block([&] { return Answered; });
    EXPECT_FALSE(Answered);
    EXPECT_TRUE(Application->Terminated());
    // Neither the click held in the queue nor one that comes now is handled
    // on the way out.
    H.Window(Form).Host().WindowInput(MouseAt(A, TRawEventKind::MouseUp, {5, 5}));
    Application->HandleMessage();
    EXPECT_EQ(Log, TLog{"close query"});
}

TEST_F(ApplicationLoop, ShowModalRunsUntilAHandlerSetsTheResult)
{
    auto* Dialog = new TForm(Application);
    auto* Ok = new TRecordingControl(Dialog, Log, "Ok");
    Ok->SetParent(Dialog);
    Ok->OnClick = [Dialog](TObject*) { Dialog->SetModalResult(mrOk); };
    // Both clicks are queued before the dialog shows. The modal loop meets the one for A first and
    // drops it, as its form is blocked; the click on Ok then ends the loop.
    H.Click(A, {1, 1}, mbLeft, TDelivery::Post);
    H.Click(Ok, {1, 1}, mbLeft, TDelivery::Post);
    EXPECT_EQ(Dialog->ShowModal(), mrOk);
    EXPECT_FALSE(Dialog->Visible());
    EXPECT_FALSE(Dialog->Modal());
    EXPECT_TRUE(Form->Active());
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "A.Click"), 0) << "the other form takes no input while the dialog is modal";
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Ok.Click"), 1);
}

// A key released while its form is blocked is up all the same, so that its
// next press is a press and no repeat.
TEST_F(ApplicationLoop, AKeyReleasedOnAFormThatAModalDialogBlocksIsUp)
{
    H.KeyDown(Form, VK_RETURN);
    auto* Dialog = new TForm(Application);
    auto* Timer = new TTimer(Dialog);
    Timer->SetInterval(100);
    Timer->OnTimer = [Dialog](TObject*) { Dialog->Close(); };
    // The press was delivered at once, but the release is queued, so it is taken up inside
    // ShowModal. The timer is there to end that loop.
    H.KeyUp(Form, VK_RETURN, TDelivery::Post);
    Dialog->ShowModal();
    EXPECT_FALSE(ProgramInput().Keys().Pressed(VK_RETURN));
}

TEST_F(ApplicationLoop, ShowModalWaitsForTimers)
{
    auto* Dialog = new TForm(Application);
    auto* Timer = new TTimer(Dialog);
    Timer->SetInterval(250);
    Timer->OnTimer = [Dialog](TObject*) { Dialog->Close(); };
    EXPECT_EQ(Dialog->ShowModal(), mrCancel);
    EXPECT_EQ(H.Clock().Elapsed(), 250);
}

TEST_F(ApplicationLoop, ARefusedCloseKeepsTheModalLoopRunning)
{
    auto* Dialog = new TForm(Application);
    int Queries = 0;
    // The query at 100 ms gives 1 > 1 and refuses. The timer runs on and sets the result again at
    // 200 ms, where 2 > 1 lets the dialog close.
    Dialog->OnCloseQuery = [&](TObject*, bool& CanClose) { CanClose = ++Queries > 1; };
    auto* Timer = new TTimer(Dialog);
    Timer->SetInterval(100);
    Timer->OnTimer = [Dialog](TObject*) { Dialog->SetModalResult(mrYes); };
    EXPECT_EQ(Dialog->ShowModal(), mrYes);
    EXPECT_EQ(Queries, 2);
    EXPECT_EQ(H.Clock().Elapsed(), 200);
}

TEST_F(ApplicationLoop, ClosingHidesAFormAndClosingTheMainFormEndsRun)
{
    auto* Main = Application->CreateForm<TForm>();
    ASSERT_EQ(Application->MainForm(), Main);
    Form->Close();
    EXPECT_FALSE(Form->Visible());
    TLog Events;
    Main->OnCloseQuery = [&](TObject*, bool&) { Events.push_back("query"); };
    Main->OnClose = [&](TObject*, TCloseAction&) { Events.push_back("close"); };
    // Posting makes the request arrive inside Run, which it then ends.
    Application->PostCall([&] { Main->WindowCloseRequested(); });
    Application->Run();
    EXPECT_TRUE(Main->Visible()) << "the main form stays until the program ends";
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(Events, (TLog{"query", "close"}));
}

// There is one application at a time: a second is refused, naming what it
// is, and leaves the first installed with its screen and forms. Once the
// first has gone, nothing is installed and the next may come.
TEST(ApplicationScope, ASecondApplicationIsRefusedWhileOneIsInstalled)
{
    std::optional<THarness> H(std::in_place);
    TApplication* const First = Application;
    ASSERT_NE(First, nullptr);
    TForm* Form = H->NewForm();
    // A constructor that throws leaves no object, so no destructor of Second runs that could take
    // the first application down.
    try {
        TApplicationScope Second;
        FAIL() << "a second application was installed";
    } catch (const std::logic_error& E) {
        EXPECT_STREQ(E.what(), "A second application cannot be installed while one is");
    }
    TApplication* const After = Application;
    EXPECT_EQ(After, First);
    ASSERT_EQ(Screen->FormCount(), 1);
    EXPECT_EQ(Screen->Forms(0), Form);
    EXPECT_EQ(Form->Owner(), First);

    H.reset();
    // Copied to a plain pointer, Application gives null when nothing is installed; used through
    // the arrow, it throws.
    TApplication* const None = Application;
    EXPECT_EQ(None, nullptr);
    EXPECT_THROW(Application->Terminated(), std::logic_error);
    EXPECT_THROW(Screen->FormCount(), std::logic_error);
    const TApplicationScope Next;
    EXPECT_FALSE(Application->Terminated());
    EXPECT_EQ(Screen->FormCount(), 0);
}

TEST(ApplicationScope, TheFirstFormCreatedIsTheMainFormAndGetsOnCreateOnceBuilt)
{
    THarness Fresh;
    struct TMain : TForm {
        explicit TMain(TComponent* AOwner) : TForm(AOwner)
        {
            // The handler is set after the TForm part is built, so a notice sent from TForm's
            // constructor would miss it. Created turns true only if OnCreate comes after that and
            // while MainForm is still null.
            OnCreate = [this](TObject*) { Created = Application->MainForm() == nullptr; };
        }
        bool Created = false;
    };
    auto* First = Application->CreateForm<TMain>();
    auto* Second = Application->CreateForm<TForm>();
    EXPECT_TRUE(First->Created) << "OnCreate runs before the form becomes the main form";
    EXPECT_EQ(Application->MainForm(), First);
    EXPECT_NE(Second, First);
}

TEST_F(ApplicationLoop, CaFreeReleasesTheFormAtTheNextMessages)
{
    auto* Other = H.NewForm();
    Other->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
    // The reference turns false when the form is destroyed, so the test can ask without touching a
    // freed form. It still holds after Close, because caFree puts the release off until messages
    // are processed.
    const TComponentRef<TForm> Ref(Other);
    Other->Close();
    EXPECT_TRUE(Ref);
    H.ProcessMessages();
    EXPECT_FALSE(Ref);
}

TEST_F(ApplicationLoop, AnUnhandledErrorShowsTheErrorBoxAndTheLoopGoesOn)
{
    A->OnClick = [](TObject*) { throw EConvertError("'abc' is not a valid integer value"); };
    H.Click(A, {1, 1}, mbLeft, TDelivery::Post);
    Application->PostCall([] { throw std::runtime_error("Done!"); });
    H.ProcessMessages();
    // The first text gains a full stop because it ends without one; "Done!" already ends in
    // punctuation and stays as it is.
    EXPECT_EQ(H.Desktop().Errors, (TLog{"'abc' is not a valid integer value.", "Done!"}));
    EXPECT_EQ(Log.back(), "A.MouseUp(mbLeft,[],1,1)") << "the release is handled to its end before the error shows";
}

TEST_F(ApplicationLoop, TheErrorBoxOfTheDesktopCarriesTheApplicationsTitle)
{
    Application->SetTitle("Trayvo");
    Application->Initialize();
    A->OnClick = [](TObject*) { throw EConvertError("'abc' is not a valid integer value"); };
    H.Click(A, {1, 1});
    EXPECT_EQ(H.Desktop().ErrorTitles, TLog{"Trayvo"});
    EXPECT_EQ(H.Desktop().Errors, TLog{"'abc' is not a valid integer value."});
}

TEST_F(ApplicationLoop, OnExceptionReplacesTheErrorBox)
{
    std::string Seen;
    Application->OnException = [&](TObject* Sender, const std::exception& E) {
        Seen = E.what();
        EXPECT_EQ(Sender, Form);
    };
    Form->OnCloseQuery = [](TObject*, bool&) { throw EStreamError("disk full"); };
    EXPECT_THROW(Form->WindowCloseRequested(), EStreamError) << "a direct call reaches the caller";
    // Guard catches what the direct call let through, and passes the object it was given to
    // OnException as Sender.
    Application->PostCall([&] { Application->Guard(Form, [&] { Form->WindowCloseRequested(); }); });
    H.ProcessMessages();
    EXPECT_EQ(Seen, "disk full");
    EXPECT_TRUE(H.Desktop().Errors.empty());
    EXPECT_FALSE(Application->Terminated()) << "the failed close request is abandoned";
}

TEST_F(ApplicationLoop, ScreenCentredFormsAreCentredEachTimeTheyShow)
{
    auto* Dialog = new TForm(Application);
    Dialog->SetPosition(poScreenCenter);
    Dialog->SetBounds(0, 0, 420, 233);
    Dialog->Show();
    // On the 1280 x 1024 screen Left is 860 / 2 = 430, and Top is 791 / 2 = 395, as integer
    // division drops the half.
    EXPECT_EQ(Dialog->Left(), (1280 - 420) / 2);
    EXPECT_EQ(Dialog->Top(), (1024 - 233) / 2);
    Dialog->Hide();
    Dialog->SetLeft(5);
    Dialog->Show();
    EXPECT_EQ(Dialog->Left(), (1280 - 420) / 2);
}

TEST_F(ApplicationLoop, TheWindowFollowsTheFormsProperties)
{
    Form->SetCaption("Trayvo  Ver1.03  ");
    Form->SetBorderStyle(bsSingle);
    Form->SetBorderIcons({biSystemMenu, biMinimize});
    // Width and height are those of the client area, while left and top place the outer frame.
    Form->SetBounds(335, 320, 266, 25);
    THeadlessWindow& Window = H.Window(Form);
    EXPECT_EQ(Window.Caption, "Trayvo  Ver1.03  ");
    EXPECT_EQ(Window.BorderStyle, bsSingle);
    EXPECT_EQ(Window.BorderIcons, (TBorderIcons{biSystemMenu, biMinimize}));
    EXPECT_EQ(Window.ClientSize, (TSize{266, 25}));
    EXPECT_EQ(Window.FrameTopLeft, (TPoint{335, 320}));
    Form->WindowMoved({10, 20});
    EXPECT_EQ(Form->Left(), 10);
    EXPECT_EQ(Form->Top(), 20);
}
