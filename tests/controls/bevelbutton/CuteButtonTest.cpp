// The bevel button's properties, dropped clicks, the accelerator's
// conditions, the drop-down timer's life, and its safety when a handler
// frees it or its menu.
#include "CuteButtonFixture.h"

#include "controls/bevelbutton/CuteButtonTimer.h"
#include "classlib/controls/Panel.h"
#include "classlib/core/ComponentRef.h"
#include "classlib/graphics/Brush.h"
#include "classlib/system/KeyboardState.h"

#include <functional>
#include <stdexcept>

// Covers what the state table leaves aside: defaults and clamping, which property changes repaint,
// clicks queued during a handler, the drop-down timer's life, and the destruction of the button or
// its menu in the middle of their own work. Plain tests drive the button directly and judge it by
// the log, its components and the desktop's lists of menus, errors and timers. Two tables, of
// property changes and of places where a handler frees the button, each feed one parameterised
// test. The last test checks the modifier state separately, with harnesses of its own.
TEST_F(CuteButtonTest, StartsWithTheDefaultsItsStoredFormLeavesOut)
{
    // A new button is needed because the fixture has already given B other bounds and a caption.
    // The form owns it and frees it.
    auto* Fresh = new TCuteButton(Form);
    EXPECT_EQ(Fresh->Width(), 75);
    EXPECT_EQ(Fresh->Height(), 25);
    EXPECT_TRUE(Fresh->TabStop());
    EXPECT_EQ(Fresh->BevelWidth(), 1);
    EXPECT_EQ(Fresh->BorderStyle(), bsNone);
    EXPECT_EQ(Fresh->Alignment(), taCenter);
    EXPECT_EQ(Fresh->Color(), clBtnFace);
    // No outer and a raised inner bevel is why an idle button shows a single raised ring.
    EXPECT_EQ(Fresh->BevelOuter(), bvNone);
    EXPECT_EQ(Fresh->BevelInner(), bvRaised);
    EXPECT_EQ(Fresh->ControlStyle(), (TControlStyle{csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks}))
        << "everything of the panel's but holding child controls";

    EXPECT_EQ(Fresh->BevelHighlightColor(), clBtnHighlight);
    EXPECT_EQ(Fresh->BevelShadowColor(), clBtnShadow);
    EXPECT_EQ(Fresh->DisabledColor(), TColor{0x00808080});
    EXPECT_FALSE(Fresh->UseDisabledColor());
    EXPECT_EQ(Fresh->DropDownMenu(), nullptr);
    EXPECT_EQ(Fresh->DropDownDelay(), 0);
    EXPECT_FALSE(Fresh->EgnoreContClick());
    EXPECT_FALSE(Fresh->Flat());
    EXPECT_EQ(Fresh->Layout(), tlCenter);
    EXPECT_EQ(Fresh->MarginX(), -1);
    EXPECT_EQ(Fresh->MarginY(), -1);
    EXPECT_FALSE(Fresh->ShowFocusRect());
    EXPECT_TRUE(Fresh->TabFocusUp());

    // The markers are the run-time defaults.
    EXPECT_EQ(TCuteButton::DefaultBevelHighlightColor, Fresh->BevelHighlightColor());
    // A stored form omits a value equal to its marker, so a marker that strayed from the
    // constructor's value would give a loaded button a different setting.
    EXPECT_EQ(TCuteButton::DefaultBevelShadowColor, Fresh->BevelShadowColor());
    EXPECT_EQ(TCuteButton::DefaultDisabledColor, Fresh->DisabledColor());
    EXPECT_EQ(TCuteButton::DefaultDropDownDelay, Fresh->DropDownDelay());
    EXPECT_EQ(TCuteButton::DefaultLayout, Fresh->Layout());
    EXPECT_EQ(TCuteButton::DefaultMarginX, Fresh->MarginX());
    EXPECT_EQ(TCuteButton::DefaultMarginY, Fresh->MarginY());
    EXPECT_EQ(TCuteButton::DefaultTabFocusUp, Fresh->TabFocusUp());
}

TEST_F(CuteButtonTest, MarginsBelowMinusOneAreStoredAsMinusOne)
{
    B->SetMarginX(-7);
    B->SetMarginY(-100);
    EXPECT_EQ(B->MarginX(), -1);
    EXPECT_EQ(B->MarginY(), -1);
    // 0 is a real margin and must pass the clamp, which affects only values below -1.
    B->SetMarginX(0);
    EXPECT_EQ(B->MarginX(), 0);
}

TEST_F(CuteButtonTest, FlatTakesTheInnerBevelAwayAndBack)
{
    B->SetFlat(true);
    // With the inner bevel gone and no outer one at rest, an idle flat button draws no ring at
    // all.
    EXPECT_EQ(B->BevelInner(), bvNone);
    B->SetFlat(false);
    EXPECT_EQ(B->BevelInner(), bvRaised);
}

namespace {

// One property change, made on an enabled or disabled button, and whether the form has to be
// presented again because of it.
struct TChange {
    const char* Name;
    bool Disabled;
    std::function<void(TCuteButton&)> Change;
    bool Repaints;
};

void PrintTo(const TChange& Change, std::ostream* Out)
{
    *Out << Change.Name;
}

// The "Same" rows set a value the button already has, so they rely on the fixture leaving those
// properties at their defaults. -7 counts as the same because it is clamped to the stored -1. The
// disabled colour repaints a disabled button even while UseDisabledColor is off.
const TChange Changes[] = {
    {"BevelHighlightColor", false, [](TCuteButton& B) { B.SetBevelHighlightColor(clYellow); }, true},
    {"SameBevelHighlightColor", false, [](TCuteButton& B) { B.SetBevelHighlightColor(clBtnHighlight); }, false},
    {"BevelShadowColor", false, [](TCuteButton& B) { B.SetBevelShadowColor(clOlive); }, true},
    {"DisabledColorWhileEnabled", false, [](TCuteButton& B) { B.SetDisabledColor(clYellow); }, false},
    {"DisabledColorWhileDisabled", true, [](TCuteButton& B) { B.SetDisabledColor(clYellow); }, true},
    {"UseDisabledColorWhileEnabled", false, [](TCuteButton& B) { B.SetUseDisabledColor(true); }, false},
    {"UseDisabledColorWhileDisabled", true, [](TCuteButton& B) { B.SetUseDisabledColor(true); }, true},
    {"DropDownMenu", false, [](TCuteButton& B) { B.SetDropDownMenu(new TPopupMenu(&B)); }, true},
    {"DropDownDelay", false, [](TCuteButton& B) { B.SetDropDownDelay(500); }, false},
    {"EgnoreContClick", false, [](TCuteButton& B) { B.SetEgnoreContClick(true); }, false},
    {"Flat", false, [](TCuteButton& B) { B.SetFlat(true); }, true},
    {"SameFlat", false, [](TCuteButton& B) { B.SetFlat(false); }, false},
    {"Layout", false, [](TCuteButton& B) { B.SetLayout(tlTop); }, true},
    {"SameLayout", false, [](TCuteButton& B) { B.SetLayout(tlCenter); }, false},
    {"MarginX", false, [](TCuteButton& B) { B.SetMarginX(5); }, true},
    {"MarginXThatClampsToTheSame", false, [](TCuteButton& B) { B.SetMarginX(-7); }, false},
    {"MarginY", false, [](TCuteButton& B) { B.SetMarginY(5); }, true},
    {"ShowFocusRect", false, [](TCuteButton& B) { B.SetShowFocusRect(true); }, true},
    {"TabFocusUp", false, [](TCuteButton& B) { B.SetTabFocusUp(false); }, false},
    {"Color", false, [](TCuteButton& B) { B.SetColor(clOlive); }, true},
    {"Brush", false, [](TCuteButton& B) {
         // This brush is gone when the lambda returns, while painting happens later in
         // UpdateImage, so the button mustn't rely on this object afterwards.
         TBrush Brush;
         Brush.SetColor(clOlive);
         B.SetBrush(&Brush);
     }, true},
    {"BrushStyle", false, [](TCuteButton& B) { B.Brush()->SetStyle(bsClear); }, true},
    {"Enabled", false, [](TCuteButton& B) { B.SetEnabled(false); }, true},
};

class CuteButtonChange : public CuteButtonTest, public ::testing::WithParamInterface<TChange> {};

}

TEST_P(CuteButtonChange, RepaintsOnlyWhenTheChangeShows)
{
    B->SetEnabled(!GetParam().Disabled);
    // Flushes the painting still due from the setup and from SetEnabled, so that the count taken
    // next can grow only through the change under test.
    Form->UpdateImage();
    const int Before = H.Window(Form).Presents;
    GetParam().Change(*B);
    Form->UpdateImage();
    // Asks whether there was a new present, not how many, so a change may repaint in more than one
    // go.
    EXPECT_EQ(H.Window(Form).Presents > Before, GetParam().Repaints);
}

INSTANTIATE_TEST_SUITE_P(Properties, CuteButtonChange, ::testing::ValuesIn(Changes),
                         [](const auto& Info) { return std::string(Info.param.Name); });

namespace {

// Clicks B once, and while its OnClick handler runs the user clicks twice
// more; those clicks are queued. Returns how often the handler ran, then
// clicks once more to see that the handler is still in place.
std::pair<int, int> ClicksWithTwoQueuedMeanwhile(THarness& H, TCuteButton* B)
{
    // Counts handler runs. The handler and the lambda hold references to this function's locals.
    int Clicks = 0;
    const auto Click = [&H, B](TDelivery Delivery) {
        // Far enough apart to be no double click.
        H.Clock().Advance(600);
        H.Click(B, {5, 5}, mbLeft, Delivery);
    };
    B->OnClick = [&](TObject*) {
        // Only the first run queues clicks; otherwise each run would queue two more and the queue
        // would never empty.
        if (++Clicks > 1)
            return;
        Click(TDelivery::Post);
        Click(TDelivery::Post);
    };
    // Sent, so the handler runs inside this call, and the two clicks it posts are still to be
    // dealt with afterwards.
    Click(TDelivery::Send);
    H.ProcessMessages();
    const int First = Clicks;
    Click(TDelivery::Send);
    // The handler refers to locals that end with this function, so it must be taken off the button
    // before returning.
    B->OnClick = nullptr;
    return {First, Clicks - First};
}

}

TEST_F(CuteButtonTest, ClicksQueuedWhileTheHandlerRunsEachClickAfterwards)
{
    // The first click and the two queued ones make 3; the last click adds 1.
    EXPECT_EQ(ClicksWithTwoQueuedMeanwhile(H, B), std::make_pair(3, 1));
}

TEST_F(CuteButtonTest, EgnoreContClickDropsTheClicksQueuedWhileTheHandlerRuns)
{
    B->SetEgnoreContClick(true);
    // Both queued clicks are dropped, leaving 1. The second 1 shows that dropping them didn't cost
    // the button its handler.
    EXPECT_EQ(ClicksWithTwoQueuedMeanwhile(H, B), std::make_pair(1, 1));
}

// Leaving the handler unassigned after an error would make the button dead
// for good.
TEST_F(CuteButtonTest, EgnoreContClickKeepsAHandlerThatRaises)
{
    B->SetEgnoreContClick(true);
    int Calls = 0;
    B->OnClick = [&](TObject*) {
        ++Calls;
        throw std::runtime_error("The drive is not ready");
    };
    H.Click(B, {5, 5});
    // Keeps the second click from counting as a double click.
    H.Advance(600);
    H.Click(B, {5, 5});
    EXPECT_EQ(Calls, 2);
    // The exception ends up in the desktop's error list, with a full stop added, instead of
    // leaving H.Click.
    EXPECT_EQ(H.Desktop().Errors, (TLog{"The drive is not ready.", "The drive is not ready."}));
}

// Enter held on a button that opens a modal form: the activation moves to
// that form within the program, so the key stays held and its repeats do
// not click the form's focused button (which would close the form, and the
// next repeat would open it again). Only a new press there clicks.
TEST_F(CuteButtonTest, AKeyHeldIntoAModalFormStaysHeldThere)
{
    auto* Modal = new TForm(Application);
    Modal->SetBounds(150, 150, 200, 100);
    auto* Ok = new TCuteButton(Modal);
    Ok->SetParent(Modal);
    Ok->SetBounds(10, 10, 80, 25);
    Ok->OnClick = [&](TObject*) {
        Log.push_back("Ok");
        Modal->SetModalResult(mrOk);
    };
    // Replaces the fixture's handler, so this click is logged as "Open" without a bevel.
    B->OnClick = [&](TObject*) {
        Log.push_back("Open");
        Modal->ShowModal();
    };
    B->SetFocus();
    // The repeats of the held key come unflagged, as X reports them.
    H.KeyDown(Modal, VK_RETURN, "\r", false, TDelivery::Post);
    H.KeyDown(Modal, VK_RETURN, "\r", false, TDelivery::Post);
    H.KeyUp(Modal, VK_RETURN, TDelivery::Post);
    // Marks the moment of the release in the log: an "Ok" before "Released" would come from a
    // repeat, one after it from the new press.
    Application->PostCall([&] { Log.push_back("Released"); });
    H.KeyDown(Modal, VK_RETURN, "\r", false, TDelivery::Post);
    H.KeyUp(Modal, VK_RETURN, TDelivery::Post);
    // Sent last, after the other input has been queued. The click opens the modal form inside this
    // call, and that form's message loop works through the queue; the call returns once the second
    // press has closed the form.
    H.KeyDown(Form, VK_RETURN, "\r");
    EXPECT_EQ(Log, (TLog{"Enter:raised", "KeyDown(13):raised", "Open", "Released", "Ok"}));
    EXPECT_FALSE(Modal->Visible());
}

TEST_F(CuteButtonTest, AcceleratorNeedsAnEnabledButtonOnAVisibleParent)
{
    auto* Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(0, 50, 300, 50);
    // Moves B onto the panel, so that hiding the panel hides B's parent while the form stays
    // visible.
    B->SetParent(Panel);
    Panel->Hide();
    H.Type(Form, 'e');
    EXPECT_EQ(Log, TLog{}) << "parent hidden";
    Panel->Show();
    B->SetEnabled(false);
    H.Type(Form, 'e');
    EXPECT_EQ(Log, TLog{}) << "disabled";
    B->SetEnabled(true);
    H.Type(Form, 'x');
    EXPECT_EQ(Log, TLog{}) << "not the accelerator";
    H.Type(Form, 'e');
    // The log was never cleared, so this also confirms that the three earlier attempts left
    // nothing behind.
    EXPECT_EQ(Log, TLog{"Click:lowered"});
}

TEST_F(CuteButtonTest, NoHoverWhileTheFormsActiveControlIsDragged)
{
    // O must be the form's active control before the drag, since that is the control whose
    // dragging holds back the hover.
    O->SetFocus();
    O->BeginDrag(true);
    // Delivers the notice directly without moving the cursor, which is why the coordinates logged
    // below are negative.
    B->Perform(CM_MOUSEENTER);
    EXPECT_EQ(Log, TLog{});
    EXPECT_EQ(B->BevelOuter(), bvNone);
    O->EndDrag();
    B->Perform(CM_MOUSEENTER);
    // The cursor rests at the screen's origin; B's client area starts at (110, 110).
    EXPECT_EQ(Log, TLog{"MouseEnter([],-110,-110):none"});
    EXPECT_EQ(B->BevelOuter(), bvRaised);
}

TEST_F(CuteButtonTest, DropDownWithoutAMenuDoesNothing)
{
    B->DropDown();
    B->StartDropDown();
    // If the two calls above left a drop-down marked as under way, this click would be swallowed.
    // It sees "none" because no press came before it.
    B->Click();
    EXPECT_TRUE(H.Desktop().Menus.empty());
    EXPECT_EQ(Log, TLog{"Click:none"}) << "no click is swallowed";
}

// Otherwise the drop-down would stay under way and swallow a later click.
TEST_F(CuteButtonTest, AnErrorWhileTheMenuOpensLosesNoLaterClick)
{
    AttachMenu();
    Menu->OnPopup = [](TObject*) { throw std::runtime_error("No menu today"); };
    B->SetFocus();
    // With a menu and no delay, Enter opens the menu at once and so runs the handler that throws.
    H.KeyDown(Form, VK_RETURN);
    H.KeyUp(Form, VK_RETURN);
    EXPECT_EQ(H.Desktop().Errors, TLog{"No menu today."});
    // Without a menu the next press is an ordinary click; with one it would open the menu again
    // and prove nothing.
    B->SetDropDownMenu(nullptr);
    Log.clear();
    H.Click(B, {5, 5});
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Click:lowered"), 1);
}

TEST_F(CuteButtonTest, TheDelayTimerFiresOnceAndIsFreedAfterItsTick)
{
    AttachMenu();
    B->SetDropDownDelay(500);
    // -1 can't be a component count, so it would show that the menu never opened.
    int DuringMenu = -1;
    H.Desktop().ScriptMenu(std::nullopt, [&] { DuringMenu = B->ComponentCount(); });
    H.MouseDown(B, {5, 5});
    // The timer is a component owned by B, so B's component count tells whether it exists. The
    // menu isn't among them, as the final 0 shows.
    EXPECT_EQ(B->ComponentCount(), 1);
    H.Advance(500);
    EXPECT_EQ(DuringMenu, 1) << "the menu opens from inside the tick";
    EXPECT_EQ(H.Desktop().RunningTimers(), 0);
    EXPECT_EQ(B->ComponentCount(), 1) << "not freed from inside its own tick";
    // Freeing is put off to the message queue because the tick is still running in the timer's own
    // method; the timer is already stopped by then.
    H.ProcessMessages();
    EXPECT_EQ(B->ComponentCount(), 0);
    EXPECT_EQ(H.Desktop().Menus.size(), 1u);
}

TEST_F(CuteButtonTest, AReleaseFreesThePendingTimerAtOnce)
{
    AttachMenu();
    B->SetDropDownDelay(500);
    H.MouseDown(B, {5, 5});
    // An assertion, since the next line would read a component that isn't there.
    ASSERT_EQ(B->ComponentCount(), 1);
    EXPECT_EQ(dynamic_cast<TCuteButtonTimer*>(B->Components(0))->FCuteButton, B);
    H.MouseUp(B, {5, 5});
    // No messages are processed in between: outside its own tick the timer is freed directly,
    // unlike after a tick.
    EXPECT_EQ(B->ComponentCount(), 0);
    EXPECT_EQ(H.Desktop().RunningTimers(), 0);
}

TEST_F(CuteButtonTest, ADestroyedMenuIsForgotten)
{
    AttachMenu();
    // B must drop its pointer when the menu goes. The fixture's own Menu pointer stays stale until
    // the next AttachMenu.
    delete Menu;
    EXPECT_EQ(B->DropDownMenu(), nullptr);
    H.Click(B, {5, 5});

    // Destroyed while the delay runs, and while the drop-down handles the
    // messages pending before it opens.
    AttachMenu();
    B->SetDropDownDelay(500);
    H.Advance(600);
    H.MouseDown(B, {5, 5});
    delete Menu;
    // The delay runs out with the menu gone: nothing opens, and the release that follows still
    // counts as a click.
    H.Advance(500);
    H.MouseUp(B, {5, 5});
    AttachMenu();
    B->SetDropDownDelay(0);
    // Queued now and run when the press handles pending messages before opening its menu, so the
    // menu vanishes between the decision to open and the opening.
    Application->PostCall([this] { delete Menu; });
    H.Advance(600);
    H.Click(B, {5, 5});

    EXPECT_TRUE(H.Desktop().Menus.empty());
    // One click for each of the three ways the menu was lost: before the press, during the delay
    // and just before opening.
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "Click:lowered"), 3);
}

namespace {

// Arm makes a handler of B call Kill, which frees B.
using TArm = std::function<void(CuteButtonTest& T, TCuteButton& B, const std::function<void()>& Kill)>;

// Where a handler frees B, and the input that gets it there.
struct TFreeing {
    const char* Name;
    // Called once before the steps, while B still exists.
    TArm Arm;
    std::vector<std::string> Steps;
};

void PrintTo(const TFreeing& Freeing, std::ostream* Out)
{
    *Out << Freeing.Name;
}

const TArm OnClick = [](CuteButtonTest&, TCuteButton& B, const std::function<void()>& Kill) {
    // Captures Kill by value, because the argument it refers to is gone by the time the click
    // comes.
    B.OnClick = [Kill](TObject*) { Kill(); };
};

// No step names B after the one that frees it; releases that follow go to the form or the
// keyboard.
const TFreeing Freeings[] = {
    {"OnClickOfAMouseClick", OnClick, {"move B 5,5", "down B 5,5", "up B 5,5"}},
    {"OnClickOfSpace", OnClick, {"focus", "key+ 32", "key- 32"}},
    {"OnClickOfEnter", OnClick, {"focus", "key+ 13"}},
    {"OnClickOfTheAccelerator", OnClick, {"type e"}},
    {"OnClickWithEgnoreContClick",
     [](CuteButtonTest& T, TCuteButton& B, const std::function<void()>& Kill) {
         OnClick(T, B, Kill);
         // Adds work after the handler returns, since the button has to put its handler back, and
         // that must not touch a freed button.
         B.SetEgnoreContClick(true);
     },
     {"down B 5,5", "up B 5,5"}},
    {"OnEnterOfAPress",
     [](CuteButtonTest&, TCuteButton& B, const std::function<void()>& Kill) { B.OnEnter = [Kill](TObject*) { Kill(); }; },
     {"down B 5,5", "up F 5,5"}},
    {"OnExit",
     [](CuteButtonTest&, TCuteButton& B, const std::function<void()>& Kill) { B.OnExit = [Kill](TObject*) { Kill(); }; },
     {"focus", "key+ 9"}},
    {"OnMouseEnter",
     [](CuteButtonTest&, TCuteButton& B, const std::function<void()>& Kill) {
         B.OnMouseEnter = [Kill](TObject*, TShiftState, int, int) { Kill(); };
     },
     {"move B 5,5", "move F 200,80"}},
    {"OnMouseLeave",
     [](CuteButtonTest&, TCuteButton& B, const std::function<void()>& Kill) {
         B.OnMouseLeave = [Kill](TObject*, TShiftState, int, int) { Kill(); };
     },
     {"move B 5,5", "move F 200,80"}},
    {"OnMouseDown",
     [](CuteButtonTest&, TCuteButton& B, const std::function<void()>& Kill) {
         B.OnMouseDown = [Kill](TObject*, TMouseButton, TShiftState, int, int) { Kill(); };
     },
     {"down B 5,5", "up F 5,5"}},
    {"OnKeyDown",
     [](CuteButtonTest&, TCuteButton& B, const std::function<void()>& Kill) {
         B.OnKeyDown = [Kill](TObject*, WORD&, TShiftState) { Kill(); };
     },
     {"focus", "key+ 32", "key- 32"}},
    {"OnKeyUp",
     [](CuteButtonTest&, TCuteButton& B, const std::function<void()>& Kill) {
         B.OnKeyUp = [Kill](TObject*, WORD&, TShiftState) { Kill(); };
     },
     {"focus", "key+ 32", "key- 32"}},
    {"WhileTheDropDownHandlesPendingMessages",
     [](CuteButtonTest& T, TCuteButton&, const std::function<void()>& Kill) {
         T.AttachMenu();
         // Kill waits in the queue, so it runs when the press handles pending messages before
         // opening the menu.
         Application->PostCall(Kill);
     },
     {"down B 5,5"}},
    {"WhileTheMenuIsOpen",
     [](CuteButtonTest& T, TCuteButton&, const std::function<void()>& Kill) {
         T.AttachMenu();
         T.H.Desktop().ScriptMenu(std::nullopt, Kill);
     },
     {"down B 5,5"}},
    {"OnTheReplayedMouseUp",
     [](CuteButtonTest& T, TCuteButton& B, const std::function<void()>& Kill) {
         T.AttachMenu();
         // The steps hold no release, so the only mouse-up that can reach this handler is the one
         // the button plays after the menu closes.
         B.OnMouseUp = [Kill](TObject*, TMouseButton, TShiftState, int, int) { Kill(); };
     },
     {"down B 5,5"}},
    {"OnTheReplayedKeyUp",
     [](CuteButtonTest& T, TCuteButton& B, const std::function<void()>& Kill) {
         T.AttachMenu();
         B.OnKeyUp = [Kill](TObject*, WORD&, TShiftState) { Kill(); };
     },
     {"focus", "key+ 32"}},
    {"WhileTheMenuOpenedByTheDelayIsOpen",
     [](CuteButtonTest& T, TCuteButton& B, const std::function<void()>& Kill) {
         T.AttachMenu();
         B.SetDropDownDelay(500);
         // The menu opens from inside the timer's tick, so here B goes while a timer it owns is
         // still in that tick.
         T.H.Desktop().ScriptMenu(std::nullopt, Kill);
     },
     {"down B 5,5", "wait 500"}},
};

class CuteButtonFreeing : public CuteButtonTest, public ::testing::WithParamInterface<TFreeing> {};

}

TEST_P(CuteButtonFreeing, LeavesNothingDangling)
{
    // Notices B's destruction by itself, whereas B below is a plain pointer that Kill sets to
    // null.
    const TComponentRef<TCuteButton> Ref(B);
    GetParam().Arm(*this, *B, [this] {
        delete B;
        B = nullptr;
    });
    RunAll(GetParam().Steps);
    // Also proves the row works: if its input never reached the handler, B would still be alive
    // here.
    EXPECT_FALSE(Ref);
    // Whatever is still queued, and more input, find nothing of it.
    H.Advance(1000);
    H.ProcessMessages();
    // (20, 20) lies where B used to be, so a stale hover or press target would be hit.
    H.MouseMove(Form, {20, 20});
    H.Click(Form, {20, 20});
    // A press captures the mouse, so a button freed while pressed must give the capture up.
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Handlers, CuteButtonFreeing, ::testing::ValuesIn(Freeings),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(CuteBtnCurrentShiftState, ReadsTheModifierKeysAndMouseButtonsThatAreDown)
{
    // One flag per key or mouse button, used first singly and then all together.
    const std::pair<uint16_t, TShiftStateFlag> Keys[] = {
        {VK_SHIFT, ssShift}, {VK_MENU, ssAlt}, {VK_CONTROL, ssCtrl},
        {VK_LBUTTON, ssLeft}, {VK_RBUTTON, ssRight}, {VK_MBUTTON, ssMiddle},
    };
    TShiftState All;
    for (const auto& [Key, Flag] : Keys) {
        // A new harness for each key, so that no earlier key is still down.
        THarness H;
        TForm* Form = H.NewForm();
        H.Press(Form, Key);
        EXPECT_EQ(CuteBtn::CurrentShiftState(Form), TShiftState{Flag}) << Key;
        All.Include(Flag);
    }
    {
        THarness H;
        TForm* Form = H.NewForm();
        for (const auto& [Key, Flag] : Keys)
            H.Press(Form, Key);
        // Space is down as well but has no flag, so the result must still equal the six collected
        // ones.
        H.Press(Form, VK_SPACE);
        EXPECT_EQ(CuteBtn::CurrentShiftState(Form), All);
    }

    // A key that went down and up again is only toggled.
    THarness H;
    TForm* Form = H.NewForm();
    H.KeyDown(Form, VK_SHIFT);
    H.KeyUp(Form, VK_SHIFT);
    // A key state on Windows tells "down" and "toggled" apart; reading it as merely non-zero would
    // report Shift here.
    EXPECT_EQ(CuteBtn::CurrentShiftState(Form), TShiftState{});
}
