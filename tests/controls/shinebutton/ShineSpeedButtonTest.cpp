// The shine button's properties and their repaints, the Down and group
// rules, and its consistency when a handler raises or frees the button.
#include "ShineButtonFixture.h"

#include "classlib/controls/InputDispatch.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/core/ComponentRef.h"
#include "classlib/graphics/Font.h"
#include "classlib/system/KeyboardState.h"

#include <functional>
#include <stdexcept>

// Checks the button from the outside: its defaults, which property changes repaint it, how a group
// shares its latch, and what is left after a handler throws or deletes the button. Single cases
// use the fixture directly, while tables of lambdas drive the parameterised tests, where each row
// arms or changes B and the test body makes the shared checks. The tables for raising and freeing
// handlers also carry input steps that must reach the handler, and the tests verify that they did.
// B, O, the log and the harness come anew with each test, so a row may leave B changed or deleted.
TEST_F(ShineButtonTest, StartsWithTheDefaultsItsStoredFormLeavesOut)
{
    // A new button is used because the fixture may have set properties on B. It gets the form as
    // owner and no parent, and the test does not delete it.
    auto* Fresh = new TShineSpeedButton(Form);
    EXPECT_EQ(Fresh->Width(), 25);
    EXPECT_EQ(Fresh->Height(), 25);
    EXPECT_EQ(Fresh->Caption(), "");
    EXPECT_EQ(Fresh->ControlStyle(), (TControlStyle{csCaptureMouse, csOpaque, csDoubleClicks}));
    EXPECT_EQ(Fresh->BtnState(), sbUp);
    EXPECT_FALSE(Fresh->MouseOver());
    EXPECT_FALSE(Fresh->MousePressed());

    EXPECT_EQ(Fresh->GroupIndex(), 0);
    EXPECT_FALSE(Fresh->Down());
    EXPECT_FALSE(Fresh->ClickDownHook());
    EXPECT_FALSE(Fresh->AccelCharDown());
    EXPECT_EQ(Fresh->FrameType(), ftNormalFrame);
    EXPECT_FALSE(Fresh->Transparent());
    EXPECT_TRUE(Fresh->ActiveFrame());
    EXPECT_TRUE(Fresh->UpFrame());
    EXPECT_TRUE(Fresh->DownFrame());
    EXPECT_EQ(Fresh->ActiveImage(), aiFrameLight);
    EXPECT_EQ(Fresh->DisabledImage(), diDefault);
    EXPECT_EQ(Fresh->DisabledHighlight(), clBtnHighlight);
    EXPECT_EQ(Fresh->DisabledShadow(), clBtnShadow);
    EXPECT_EQ(Fresh->ShineColor(), TColor{0x0000FFFF});
    EXPECT_FALSE(Fresh->AllowAllUp());
    EXPECT_EQ(Fresh->Layout(), blGlyphLeft);
    EXPECT_EQ(Fresh->Margin(), -1);
    EXPECT_EQ(Fresh->Spacing(), 4);
    EXPECT_EQ(Fresh->Colors()->Color(), clBtnFace);
    EXPECT_EQ(Fresh->PressedColors()->Color(), clBtnHighlight);
    EXPECT_EQ(Fresh->PressedColors()->DarkShadow(), clWindowFrame);
    EXPECT_EQ(Fresh->Font()->Color(), clBtnText);
    EXPECT_EQ(Fresh->ActiveFont()->Color(), clActiveCaption);
    EXPECT_NE(Fresh->Font(), Fresh->TControl::Font()) << "its own font, apart from the inherited one";
    EXPECT_TRUE(Fresh->Glyph()->Empty());
    EXPECT_EQ(Fresh->Glyph()->TransparentColor(), clOlive);

    // The markers are the run-time defaults.
    EXPECT_EQ(TShineSpeedButton::DefaultGroupIndex, Fresh->GroupIndex());
    // A stored form omits a property that equals its declared default. If a constant here differed
    // from what the constructor sets, a button saved with that value would load with another.
    EXPECT_EQ(TShineSpeedButton::DefaultFrameType, Fresh->FrameType());
    EXPECT_EQ(TShineSpeedButton::DefaultActiveImage, Fresh->ActiveImage());
    EXPECT_EQ(TShineSpeedButton::DefaultDisabledImage, Fresh->DisabledImage());
    EXPECT_EQ(TShineSpeedButton::DefaultDisabledHighlight, Fresh->DisabledHighlight());
    EXPECT_EQ(TShineSpeedButton::DefaultDisabledShadow, Fresh->DisabledShadow());
    EXPECT_EQ(TShineSpeedButton::DefaultShineColor, Fresh->ShineColor());
    EXPECT_EQ(TShineSpeedButton::DefaultLayout, Fresh->Layout());
    EXPECT_EQ(TShineSpeedButton::DefaultMargin, Fresh->Margin());
    EXPECT_EQ(TShineSpeedButton::DefaultSpacing, Fresh->Spacing());
}

namespace {

// One row of the repaint table: a single edit to B and whether the form's window must be presented
// again because of it.
struct TChange {
    const char* Name;
    // Takes the button as an argument because the table is built before any fixture, and so before
    // B exists.
    std::function<void(TShineSpeedButton&)> Change;
    // False covers two cases: setting the value that is already there, and changing something that
    // does not alter the look, such as AllowAllUp or GroupIndex.
    bool Repaints;
};

// Prints the row's name in a failure message; the std::function member has no readable form of its
// own.
void PrintTo(const TChange& Change, std::ostream* Out)
{
    *Out << Change.Name;
}

// The rows named Same depend on the defaults checked above: ftNormalFrame, a down frame,
// clBtnShadow and a margin of -1. If a default changes, its row has to change too. Null is treated
// differently by property: a null font is ignored without a repaint, while a null glyph clears the
// image and repaints.
const TChange Changes[] = {
    {"ClickDownHook", [](TShineSpeedButton& B) { B.SetClickDownHook(true); }, true},
    {"AccelCharDown", [](TShineSpeedButton& B) { B.SetAccelCharDown(true); }, true},
    {"FrameType", [](TShineSpeedButton& B) { B.SetFrameType(ftFlatFrame); }, true},
    {"SameFrameType", [](TShineSpeedButton& B) { B.SetFrameType(ftNormalFrame); }, false},
    {"Transparent", [](TShineSpeedButton& B) { B.SetTransparent(true); }, true},
    {"ActiveFrame", [](TShineSpeedButton& B) { B.SetActiveFrame(false); }, true},
    {"UpFrame", [](TShineSpeedButton& B) { B.SetUpFrame(false); }, true},
    {"DownFrame", [](TShineSpeedButton& B) { B.SetDownFrame(false); }, true},
    {"SameDownFrame", [](TShineSpeedButton& B) { B.SetDownFrame(true); }, false},
    {"ActiveImage", [](TShineSpeedButton& B) { B.SetActiveImage(aiXorLight); }, true},
    {"DisabledImage", [](TShineSpeedButton& B) { B.SetDisabledImage(diGrayscale); }, true},
    {"DisabledHighlight", [](TShineSpeedButton& B) { B.SetDisabledHighlight(clYellow); }, true},
    {"DisabledShadow", [](TShineSpeedButton& B) { B.SetDisabledShadow(clYellow); }, true},
    {"SameDisabledShadow", [](TShineSpeedButton& B) { B.SetDisabledShadow(clBtnShadow); }, false},
    {"ShineColor", [](TShineSpeedButton& B) { B.SetShineColor(clOlive); }, true},
    {"Layout", [](TShineSpeedButton& B) { B.SetLayout(blGlyphTop); }, true},
    {"Margin", [](TShineSpeedButton& B) { B.SetMargin(-7); }, true},
    {"SameMargin", [](TShineSpeedButton& B) { B.SetMargin(-1); }, false},
    {"Spacing", [](TShineSpeedButton& B) { B.SetSpacing(-2); }, true},
    {"AllowAllUp", [](TShineSpeedButton& B) { B.SetAllowAllUp(true); }, false},
    {"GroupIndex", [](TShineSpeedButton& B) { B.SetGroupIndex(3); }, false},
    {"ColorsValue", [](TShineSpeedButton& B) { B.Colors()->SetGradation(true); }, true},
    {"PressedColorsValue", [](TShineSpeedButton& B) { B.PressedColors()->SetShadow(clBlack); }, true},
    {"Colors", [](TShineSpeedButton& B) {
         // This set is gone when the lambda returns, and the repaint comes later, so the button
         // must have copied the values by then.
         TShineBtnColors Colors;
         B.SetColors(&Colors);
     }, true},
    {"FontValue", [](TShineSpeedButton& B) { B.Font()->SetHeight(-20); }, true},
    {"ActiveFontValue", [](TShineSpeedButton& B) { B.ActiveFont()->SetColor(clRed); }, true},
    {"NullFont", [](TShineSpeedButton& B) { B.SetFont(nullptr); }, false},
    {"NullActiveFont", [](TShineSpeedButton& B) { B.SetActiveFont(nullptr); }, false},
    {"InheritedFont", [](TShineSpeedButton& B) { B.TControl::Font()->SetHeight(-30); }, true},
    {"Caption", [](TShineSpeedButton& B) { B.SetCaption("Other"); }, true},
    {"GlyphEdited", [](TShineSpeedButton& B) { B.Glyph()->SetSize(4, 4); }, true},
    {"NullGlyph", [](TShineSpeedButton& B) { B.SetGlyph(nullptr); }, true},
    {"Enabled", [](TShineSpeedButton& B) { B.SetEnabled(false); }, true},
    {"SysColorChange", [](TShineSpeedButton& B) { B.Perform(CM_SYSCOLORCHANGE); }, true},
};

class ShineButtonChange : public ShineButtonTest, public ::testing::WithParamInterface<TChange> {};

}

// Measures a repaint by the number of times the form's window is presented before and after the
// edit.
TEST_P(ShineButtonChange, RepaintsOnlyWhenTheChangeShows)
{
    // Flushes what is still waiting to be painted. Otherwise the first paint of the form would be
    // counted as the result of the change, and the rows expecting false would fail.
    Form->UpdateImage();
    const int Before = H.Window(Form).Presents;
    GetParam().Change(*B);
    // A change only marks the area as needing paint, so the image is updated again before the
    // count is read.
    Form->UpdateImage();
    // Compared as a yes or no, so one present or several count alike, and a needless repaint fails
    // just as a missing one does.
    EXPECT_EQ(H.Window(Form).Presents > Before, GetParam().Repaints);
}

INSTANTIATE_TEST_SUITE_P(Properties, ShineButtonChange, ::testing::ValuesIn(Changes),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ShineButtonTest, TransparentTakesTheOpaqueStyleAwayAndBack)
{
    // csOpaque states that a control fills its whole rectangle. A transparent button does not, so
    // the style has to go while Transparent is set and return afterwards.
    B->SetTransparent(true);
    EXPECT_FALSE(B->ControlStyle().Contains(csOpaque));
    B->SetTransparent(false);
    EXPECT_TRUE(B->ControlStyle().Contains(csOpaque));
}

TEST_F(ShineButtonTest, OwnedObjectsCopyTheValueAndNeverTakeIt)
{
    TFont Font;
    Font.SetName("Times New Roman");
    Font.SetColor(clRed);
    B->SetFont(&Font);
    B->SetActiveFont(&Font);
    // The source changes after it was assigned. A button that had kept the pointer would now
    // report clBlue instead of clRed.
    Font.SetColor(clBlue);
    EXPECT_EQ(B->Font()->Name(), "Times New Roman");
    EXPECT_EQ(B->Font()->Color(), clRed);
    EXPECT_EQ(B->ActiveFont()->Color(), clRed);

    TShineBtnColors Colors;
    Colors.SetColor(clYellow);
    B->SetPressedColors(&Colors);
    Colors.SetColor(clBlue);
    EXPECT_EQ(B->PressedColors()->Color(), clYellow);
    // Unlike the font setters, which ignore null, the colour setter throws. The next line checks
    // that the failed call left the old colour in place.
    EXPECT_THROW(B->SetColors(nullptr), EConvertError);
    EXPECT_EQ(B->Colors()->Color(), clBtnFace);

    TBitmap Glyph;
    Glyph.SetSize(3, 2);
    B->SetGlyph(&Glyph);
    // The same check for the bitmap: the source grows to 5 by 5 while the button's glyph must stay
    // 3 by 2.
    Glyph.SetSize(5, 5);
    EXPECT_EQ(B->Glyph()->Width(), 3);
    EXPECT_EQ(B->Glyph()->Height(), 2);
}

TEST_F(ShineButtonTest, TheGlyphStaysAtThirtyTwoBitsPerPixelHoweverItChanges)
{
    // The source differs from the wanted result in both ways, one bit per pixel and
    // device-dependent, so the button has to convert it and not merely copy it.
    TBitmap Mono;
    Mono.SetSize(2, 2);
    Mono.SetMonochrome(true);
    Mono.SetHandleType(bmDDB);
    B->SetGlyph(&Mono);
    EXPECT_EQ(B->Glyph()->PixelFormat(), pf32bit);
    EXPECT_EQ(B->Glyph()->HandleType(), bmDIB);
    // Edits the button's own bitmap directly, without SetGlyph, so the conversion must follow from
    // the bitmap's change and not from the setter.
    B->Glyph()->SetPixelFormat(pf1bit);
    EXPECT_EQ(B->Glyph()->PixelFormat(), pf32bit);
    B->Glyph()->SetHandleType(bmDDB);
    EXPECT_EQ(B->Glyph()->PixelFormat(), pf32bit);

    // Null empties the glyph but leaves a usable bitmap object behind, which the next edit relies
    // on.
    B->SetGlyph(nullptr);
    EXPECT_TRUE(B->Glyph()->Empty());
    // Still bound: a later edit is converted too.
    B->Glyph()->SetPixelFormat(pf1bit);
    EXPECT_EQ(B->Glyph()->PixelFormat(), pf32bit);
}

TEST_F(ShineButtonTest, DownLatchesOnlyInAGroupAndGoesUpOnlyWithAllowAllUp)
{
    // With GroupIndex 0 the request is dropped without an error, and the state stays at sbUp as
    // well.
    B->SetDown(true);
    EXPECT_FALSE(B->Down()) << "ungrouped";
    EXPECT_EQ(B->BtnState(), sbUp);

    B->SetGroupIndex(1);
    B->SetDown(true);
    EXPECT_TRUE(B->Down());
    EXPECT_EQ(B->BtnState(), sbDown);
    // The only member that is down may not release itself while AllowAllUp is false, so this call
    // changes nothing.
    B->SetDown(false);
    EXPECT_TRUE(B->Down()) << "a latched member without AllowAllUp";

    // Allowing all up does not release B by itself; it only makes the following SetDown(false)
    // take effect.
    B->SetAllowAllUp(true);
    B->SetDown(false);
    EXPECT_FALSE(B->Down());
    EXPECT_EQ(B->BtnState(), sbUp);

    // Leaving the group keeps the latch until a click or an enable change.
    B->SetDown(true);
    B->SetGroupIndex(0);
    EXPECT_TRUE(B->Down());
    // Disabling clears the latch directly, where leaving the group did not.
    // DisablingALatchedButtonReleasesIt shows the same for a button still in its group.
    B->SetEnabled(false);
    EXPECT_FALSE(B->Down());
}

TEST_F(ShineButtonTest, MembersOfAGroupReleaseEachOtherAndShareAllowAllUp)
{
    auto* Third = new TShineSpeedButton(Form);
    Third->SetParent(Form);
    auto* Stranger = new TShineSpeedButton(Form);
    Stranger->SetParent(Form);
    for (TShineSpeedButton* Button : {B, O, Third})
        Button->SetGroupIndex(1);
    Stranger->SetGroupIndex(2);
    // Stranger is latched in group 2 first, so that the releases within group 1 below would show
    // up if they reached it.
    Stranger->SetDown(true);

    B->SetDown(true);
    // O going down pushes B up even though AllowAllUp is false and B would have refused its own
    // SetDown(false). The rule limits a member's own request, not a release by another member.
    O->SetDown(true);
    EXPECT_FALSE(B->Down());
    EXPECT_EQ(B->BtnState(), sbUp);
    EXPECT_TRUE(O->Down());
    Third->SetDown(true);
    EXPECT_FALSE(O->Down());
    EXPECT_TRUE(Stranger->Down()) << "another group";

    // The setting belongs to the group in effect: set on O, it reaches B and Third, but not
    // Stranger in group 2.
    O->SetAllowAllUp(true);
    EXPECT_TRUE(B->AllowAllUp());
    EXPECT_TRUE(Third->AllowAllUp());
    EXPECT_FALSE(Stranger->AllowAllUp());
    // Third was the last member down, so this leaves the group with none down, which the setting
    // just made possible.
    Third->SetDown(false);
    EXPECT_FALSE(Third->Down()) << "all up now";

    // Joining a group while down releases the member that was down.
    Stranger->SetGroupIndex(1);
    Stranger->SetDown(false);
    B->SetDown(true);
    auto* Joiner = new TShineSpeedButton(Form);
    Joiner->SetParent(Form);
    Joiner->SetGroupIndex(1);
    // A button that joined last is heard by the older members too, so B goes up.
    Joiner->SetDown(true);
    EXPECT_FALSE(B->Down());
}

TEST_F(ShineButtonTest, DisablingALatchedButtonTellsTheGroupNothing)
{
    B->SetGroupIndex(1);
    O->SetGroupIndex(1);
    O->SetAllowAllUp(true);
    B->SetDown(true);
    // The setting travels in both directions: O's true reached B before, and now B's false must
    // reach O, which the assertion below requires before the test goes on.
    B->SetAllowAllUp(false);
    ASSERT_FALSE(O->AllowAllUp());
    // Sets it once more from O, so that B holds true because of O and not because of its own last
    // call, which was false.
    O->SetAllowAllUp(true);
    B->SetEnabled(false);
    EXPECT_FALSE(B->Down());
    EXPECT_TRUE(B->AllowAllUp()) << "it heard O last";
    // Enabling does not bring the latch back: B was down before it was disabled and now rests at
    // sbUp.
    B->SetEnabled(true);
    EXPECT_EQ(B->BtnState(), sbUp);
}

TEST_F(ShineButtonTest, AcceleratorNeedsAnEnabledVisibleButtonOnAShowingParent)
{
    B->SetEnabled(false);
    // 'e' is B's accelerator. It is typed once while B is disabled and once while it is hidden,
    // with the other condition restored in between, so each one is tested alone.
    H.Type(Form, 'e');
    B->SetEnabled(true);
    B->Hide();
    H.Type(Form, 'e');
    B->Show();
    // B is enabled and visible again here, but this letter is not its accelerator, so it must not
    // click either.
    H.Type(Form, 'x');
    // Counts anew on each call. B is ungrouped and has no click hook, so a click by accelerator is
    // logged as exactly "Click:sbUp".
    const auto Clicks = [this] { return std::count(Log.begin(), Log.end(), "Click:sbUp"); };
    EXPECT_EQ(Clicks(), 0);
    // Shows that the accelerator works when nothing prevents it; without this, the count of zero
    // above would also pass if typing did nothing at all.
    H.Type(Form, 'e');
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(ShineButtonTest, APaintWhileDisabledEndsAnyPress)
{
    H.MouseMove(B, {5, 5});
    H.MouseDown(B, {5, 5});
    // Stops the test here if the press did not register, since the checks below would then pass
    // without showing anything.
    ASSERT_TRUE(B->MousePressed());
    B->SetEnabled(false);
    // No release follows, so the press and the capture must end without a mouse-up event.
    Form->UpdateImage();
    EXPECT_FALSE(B->MousePressed());
    EXPECT_EQ(B->BtnState(), sbDisabled);
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
}

TEST_F(ShineButtonTest, MouseEnterFiresOnEveryNoticeButChangesTheStateOnce)
{
    H.MouseMove(B, {5, 5});
    // Drops the two entries from the first move, so that only the notices sent directly below are
    // compared.
    Log.clear();
    B->Perform(CM_MOUSEENTER);
    B->Perform(CM_MOUSEENTER);
    // The messages carry no point, so 5,5 comes from where the cursor was left. Both entries read
    // sbUpActive because B was hovered already.
    EXPECT_EQ(Log, (TLog{"MouseEnter([],5,5):sbUpActive", "MouseEnter([],5,5):sbUpActive"}));
    // Not while dragged automatically.
    B->Perform(CM_MOUSELEAVE);
    // B has to be left first, so that it stands at sbUp and a wrong change to sbUpActive by the
    // next notice would be visible.
    B->SetDragMode(dmAutomatic);
    B->Perform(CM_MOUSEENTER);
    EXPECT_EQ(B->BtnState(), sbUp);
}

namespace {

// Where a handler raises, the input that gets it there, and the state B
// should rest in afterwards.
struct TRaising {
    // Names the handler that raises and the situation, and serves as the test's name.
    const char* Name;
    // Runs before the steps. It hooks Raise into one handler and may set the properties that the
    // steps need to reach it.
    std::function<void(TShineSpeedButton& B, const std::function<void()>& Raise)> Arm;
    std::vector<std::string> Steps;
    // The state after the last step, which depends on whether the cursor ended over B and on
    // whether the click latched it.
    TShineButtonState Rest;
    // Checked separately against MouseOver(), because the hover flag and the drawn state could
    // disagree after an interrupted handler.
    bool Hovered;
};

void PrintTo(const TRaising& Raising, std::ostream* Out)
{
    *Out << Raising.Name;
}

// Raise is captured by copy: the parameter is a reference that ends with the call to Arm, while
// the handler runs later, during the steps.
const auto OnClick = [](TShineSpeedButton& B, const std::function<void()>& Raise) {
    B.OnClick = [Raise](TObject*) { Raise(); };
};
const auto OnMouseLeave = [](TShineSpeedButton& B, const std::function<void()>& Raise) {
    B.OnMouseLeave = [Raise](TObject*, TShiftState, int, int) { Raise(); };
};

// A row's resting state shows how far the button gets before the handler runs.
// OnClickOfALatchingClick rests at sbDownActive, so the latch survives an OnClick that throws,
// while the ungrouped OnClick rows end at sbUpActive or sbUp.
const TRaising Raisings[] = {
    {"OnMouseDown",
     [](TShineSpeedButton& B, const std::function<void()>& Raise) {
         B.OnMouseDown = [Raise](TObject*, TMouseButton, TShiftState, int, int) { Raise(); };
     },
     {"move B 5,5", "down B 5,5"}, sbUpActive, true},
    {"OnMouseMoveWhilePressed",
     [](TShineSpeedButton& B, const std::function<void()>& Raise) {
         B.OnMouseMove = [Raise, &B](TObject*, TShiftState, int, int) {
             // The first move comes before the press and must pass quietly; only the move to 6,6
             // with the button held raises.
             if (B.MousePressed())
                 Raise();
         };
     },
     {"move B 5,5", "down B 5,5", "move B 6,6"}, sbUpActive, true},
    {"OnMouseUp",
     [](TShineSpeedButton& B, const std::function<void()>& Raise) {
         B.OnMouseUp = [Raise](TObject*, TMouseButton, TShiftState, int, int) { Raise(); };
     },
     {"move B 5,5", "down B 5,5", "up B 5,5"}, sbUpActive, true},
    {"OnMouseUpOutside",
     [](TShineSpeedButton& B, const std::function<void()>& Raise) {
         // B gets this event although the release is over the form, because the press gave it the
         // mouse capture.
         B.OnMouseUp = [Raise](TObject*, TMouseButton, TShiftState, int, int) { Raise(); };
     },
     {"move B 5,5", "down B 5,5", "move F 200,80", "up F 200,80"}, sbUp, false},
    {"OnClick", OnClick, {"move B 5,5", "down B 5,5", "up B 5,5"}, sbUpActive, true},
    {"OnClickWithClickDownHook",
     [](TShineSpeedButton& B, const std::function<void()>& Raise) {
         OnClick(B, Raise);
         B.SetClickDownHook(true);
     },
     {"move B 5,5", "down B 5,5", "up B 5,5"}, sbUpActive, true},
    {"OnClickOfALatchingClick",
     [](TShineSpeedButton& B, const std::function<void()>& Raise) {
         OnClick(B, Raise);
         // In a group the click latches B, so this row tests a throw after the button has gone
         // down for good.
         B.SetGroupIndex(1);
     },
     {"move B 5,5", "down B 5,5", "up B 5,5"}, sbDownActive, true},
    {"OnClickOfTheAcceleratorWithClickDownHook",
     [](TShineSpeedButton& B, const std::function<void()>& Raise) {
         OnClick(B, Raise);
         B.SetClickDownHook(true);
     },
     {"type e"}, sbUp, false},
    {"OnDblClick",
     [](TShineSpeedButton& B, const std::function<void()>& Raise) {
         B.OnDblClick = [Raise](TObject*) { Raise(); };
         // B reports a double click only if it is down at the second press, so the first click
         // must latch it, and that takes a group.
         B.SetGroupIndex(1);
     },
     {"move B 5,5", "down B 5,5", "up B 5,5", "down B 5,5", "up B 5,5"}, sbDownActive, true},
    {"OnMouseEnter",
     [](TShineSpeedButton& B, const std::function<void()>& Raise) {
         // Raises at the very first notice. The second move checks that B still settles into the
         // hovered state.
         B.OnMouseEnter = [Raise](TObject*, TShiftState, int, int) { Raise(); };
     },
     {"move B 5,5", "move B 6,6"}, sbUpActive, true},
    {"OnMouseLeaveAfterAReleaseOutside", OnMouseLeave, {"move B 5,5", "down B 5,5", "move F 200,80", "up F 200,80"},
     sbUp, false},
    {"OnMouseLeaveOfAGroupedReleaseOutside",
     [](TShineSpeedButton& B, const std::function<void()>& Raise) {
         OnMouseLeave(B, Raise);
         // On a grouped release outside, OnMouseLeave runs while the state still reads sbUpActive.
         // After the throw this row makes one more move over the form, and B must then be at sbUp.
         B.SetGroupIndex(1);
     },
     {"move B 5,5", "down B 5,5", "move F 200,80", "up F 200,80", "move F 201,80"}, sbUp, false},
};

class ShineButtonRaising : public ShineButtonTest, public ::testing::WithParamInterface<TRaising> {};

}

TEST_P(ShineButtonRaising, LeavesTheButtonAtRest)
{
    int Raised = 0;
    // The count is held by reference in the test body, which outlives the steps, so it can tell
    // whether the handler was reached.
    GetParam().Arm(*B, [&Raised] {
        ++Raised;
        throw std::runtime_error("No disc");
    });
    // The exception does not come out of this call: the input dispatch catches it and it turns up
    // in the desktop's error list, checked below.
    RunAll(GetParam().Steps);
    // Without this a row whose steps missed the handler would pass for the wrong reason.
    EXPECT_GT(Raised, 0);
    EXPECT_FALSE(H.Desktop().Errors.empty());
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    EXPECT_FALSE(B->MousePressed());
    // Compares the names of the states, so that a failure shows sbUpActive and not a number.
    EXPECT_EQ(StateText(B->BtnState()), StateText(GetParam().Rest));
    EXPECT_EQ(B->MouseOver(), GetParam().Hovered);

    // And the button works on.
    B->OnMouseDown = nullptr;
    // The raising handlers are taken off before the button is used again. OnClick is not cleared
    // but replaced by one that logs, which the final check looks for.
    B->OnMouseMove = nullptr;
    B->OnMouseUp = nullptr;
    B->OnMouseEnter = nullptr;
    B->OnMouseLeave = nullptr;
    B->OnClick = [this](TObject*) { Log.push_back("Clicked"); };
    Log.clear();
    // Lets time pass so that the next click is not joined to an earlier press as a double click.
    H.Advance(1000);
    H.Click(B, {7, 7});
    EXPECT_NE(std::find(Log.begin(), Log.end(), "Clicked"), Log.end());
}

INSTANTIATE_TEST_SUITE_P(Handlers, ShineButtonRaising, ::testing::ValuesIn(Raisings),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(ShineButtonTest, AColourNoticeThatRaisesStillStoresTheValues)
{
    TShineBtnColors Colors;
    // Throws from the change notice itself, so the checks that follow show whether the value was
    // stored before the notice went out.
    Colors.OnColorsChange = [](TObject*) { throw std::runtime_error("No"); };
    EXPECT_THROW(Colors.SetColor(clYellow), std::runtime_error);
    EXPECT_EQ(Colors.Color(), clYellow);
    TShineBtnColors Source;
    Source.SetShadow(clRed);
    // Source has no handler and could be set quietly; the throw comes from the target's notice,
    // after the shadow has been copied.
    EXPECT_THROW(Colors.Assign(&Source), std::runtime_error);
    EXPECT_EQ(Colors.Shadow(), clRed);

    // The button's own sets: a raising notice leaves the values and the button whole.
    B->Colors()->OnColorsChange = Colors.OnColorsChange;
    EXPECT_THROW(B->SetColors(&Source), std::runtime_error);
    EXPECT_EQ(B->Colors()->Shadow(), clRed);
    EXPECT_EQ(B->BtnState(), sbUp);
    // Has no result to compare: it only has to paint without throwing after the interrupted
    // assignment.
    Form->UpdateImage();
}

namespace {

// Where a handler frees B, and the input that gets it there.
struct TFreeing {
    const char* Name;
    // Kill deletes the button, and with it the handler stored there, so a handler must do nothing
    // more after calling it.
    std::function<void(TShineSpeedButton& B, const std::function<void()>& Kill)> Arm;
    // Once the handler has run there is no B to aim at, so rows that still need a release send it
    // to the form, as in "up F 5,5" after OnMouseDown.
    std::vector<std::string> Steps;
};

void PrintTo(const TFreeing& Freeing, std::ostream* Out)
{
    *Out << Freeing.Name;
}

// Copies Kill for the same reason as the raising handlers copy Raise: the reference is gone when
// the click comes.
const auto KillOnClick = [](TShineSpeedButton& B, const std::function<void()>& Kill) {
    B.OnClick = [Kill](TObject*) { Kill(); };
};

const TFreeing Freeings[] = {
    {"OnClickOfAMouseClick", KillOnClick, {"move B 5,5", "down B 5,5", "up B 5,5"}},
    {"OnClickWithClickDownHook",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         KillOnClick(B, Kill);
         B.SetClickDownHook(true);
     },
     {"move B 5,5", "down B 5,5", "up B 5,5"}},
    {"OnClickOfALatchingClick",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         KillOnClick(B, Kill);
         B.SetGroupIndex(1);
     },
     {"move B 5,5", "down B 5,5", "up B 5,5"}},
    {"OnClickOfTheAccelerator",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         KillOnClick(B, Kill);
         B.SetAccelCharDown(true);
         // With a group and AccelCharDown the accelerator latches B as well as clicking it, so the
         // button is freed in the longer of the two paths.
         B.SetGroupIndex(1);
     },
     {"type e"}},
    {"OnMouseDown",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         B.OnMouseDown = [Kill](TObject*, TMouseButton, TShiftState, int, int) { Kill(); };
     },
     {"down B 5,5", "up F 5,5"}},
    {"OnMouseMove",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         B.OnMouseMove = [Kill](TObject*, TShiftState, int, int) { Kill(); };
     },
     {"move B 5,5"}},
    {"OnMouseUp",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         B.OnMouseUp = [Kill](TObject*, TMouseButton, TShiftState, int, int) { Kill(); };
     },
     {"down B 5,5", "up B 5,5"}},
    {"OnMouseEnter",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         B.OnMouseEnter = [Kill](TObject*, TShiftState, int, int) { Kill(); };
     },
     {"move B 5,5"}},
    {"OnMouseEnterAfterTheClick",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         // OnMouseEnter is armed only during the click, because the press already raises it once.
         // This way the button is freed by the notice that follows the click.
         B.OnClick = [&B, Kill](TObject*) {
             B.OnMouseEnter = [Kill](TObject*, TShiftState, int, int) { Kill(); };
         };
     },
     {"down B 5,5", "up B 5,5"}},
    {"OnMouseLeaveAfterAReleaseOutside",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         // Arms OnMouseLeave during the release, so that the leave notice sent after OnMouseUp is
         // the one that frees B.
         B.OnMouseUp = [&B, Kill](TObject*, TMouseButton, TShiftState, int, int) {
             B.OnMouseLeave = [Kill](TObject*, TShiftState, int, int) { Kill(); };
         };
     },
     {"down B 5,5", "up F 200,80"}},
    {"OnDblClick",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         B.OnDblClick = [Kill](TObject*) { Kill(); };
         // The group keeps B down after the first click, which the double click needs. B is gone
         // after the second press, so the last release goes to the form at 15,15, the place of B's
         // point 5,5.
         B.SetGroupIndex(1);
     },
     {"down B 5,5", "up B 5,5", "down B 5,5", "up F 15,15"}},
    {"OnMouseEnterWhenEnabled",
     [](TShineSpeedButton& B, const std::function<void()>& Kill) {
         // Frees B only when the notice comes from enabling, not from one that might arrive while
         // it is disabled.
         B.OnMouseEnter = [&B, Kill](TObject*, TShiftState, int, int) {
             if (B.Enabled())
                 Kill();
         };
         // The move to the form's 15,15 then puts the cursor over the disabled B, at its point
         // 5,5, and enabling finds it there and raises OnMouseEnter.
         B.SetEnabled(false);
     },
     {"move F 15,15", "enable"}},
};

class ShineButtonFreeing : public ShineButtonTest, public ::testing::WithParamInterface<TFreeing> {};

}

TEST_P(ShineButtonFreeing, LeavesNothingDangling)
{
    // Turns null when the button is destroyed, so the test can ask about it without touching freed
    // memory.
    const TComponentRef<TShineSpeedButton> Ref(B);
    GetParam().Arm(*B, [this] {
        // B is set to null as well, so that the fixture does not keep a pointer to the deleted
        // button.
        delete B;
        B = nullptr;
    });
    for (const std::string& Step : GetParam().Steps) {
        // Goes through Ref because Kill clears B while SetEnabled is still running.
        if (Step == "enable")
            Ref->SetEnabled(true);
        else
            Run(Step);
    }
    // Proves that the steps reached the handler; a row that missed it would fail here.
    EXPECT_FALSE(Ref);
    // Time, queued messages, a move and a click follow where the button used to be. A hover,
    // capture or pending click still pointing to it would be used now.
    H.Advance(1000);
    H.ProcessMessages();
    H.MouseMove(Form, {20, 20});
    H.Click(Form, {20, 20});
    EXPECT_EQ(ProgramInput().CaptureControl(), nullptr);
    // Freeing a button from its own handler must also not end in a reported exception.
    EXPECT_TRUE(H.Desktop().Errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Handlers, ShineButtonFreeing, ::testing::ValuesIn(Freeings),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(ShineSpdBtnCurrentShiftState, ReadsTheModifierKeysAndMouseButtonsThatAreDown)
{
    // The mouse buttons are read by their virtual key codes like the modifiers, so one table
    // serves for both.
    const std::pair<uint16_t, TShiftStateFlag> Keys[] = {
        {VK_SHIFT, ssShift}, {VK_MENU, ssAlt}, {VK_CONTROL, ssCtrl},
        {VK_LBUTTON, ssLeft}, {VK_RBUTTON, ssRight}, {VK_MBUTTON, ssMiddle},
    };
    TShiftState All;
    for (const auto& [Key, Flag] : Keys) {
        // A new harness for each key keeps the keys pressed before from showing in the state, so
        // each result must hold exactly one flag.
        THarness H;
        TForm* Form = H.NewForm();
        H.Press(Form, Key);
        EXPECT_EQ(ShineSpdBtn::CurrentShiftState(Form), TShiftState{Flag}) << Key;
        // Gathers the six flags as the expected value for the second part, where the keys are held
        // together.
        All.Include(Flag);
    }
    THarness H;
    TForm* Form = H.NewForm();
    for (const auto& [Key, Flag] : Keys)
        H.Press(Form, Key);
    // A key that is neither a modifier nor a mouse button is held too and must add nothing to the
    // result.
    H.Press(Form, VK_SPACE);
    EXPECT_EQ(ShineSpdBtn::CurrentShiftState(Form), All);
}
