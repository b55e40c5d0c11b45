#include "controls/shinebutton/ShineSpeedButton.h"

#include "controls/shinebutton/GlyphEffects.h"
#include "classlib/controls/Accelerator.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/ControlPropertyTypes.h"
#include "classlib/controls/InputDispatch.h"
#include "classlib/controls/WinControl.h"
#include "classlib/core/ComponentRef.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/ColorType.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/PixelSurface.h"
#include "classlib/streaming/Properties.h"
#include "classlib/system/KeyboardState.h"

#include <utility>

// The state table. FBtnState is what the user sees: sbUp, sbDown (latched),
// their active (hovered or pressed) forms sbUpActive and sbDownActive, and
// sbDisabled; "resting" is the state no press holds, by Down and the hover.
// Each row names the row of ShineSpeedButtonSequenceTest.cpp that pins it
// (other suites are named).
//
// Trigger           When                        Effect                                 Test row
// ----------------  --------------------------  -------------------------------------  ---------------------------------------
// cursor moves on   no press, FMouseOver off    CheckMouseOver: the dispatcher's       HoverAndLeave
//                                               control under the cursor decides the
//                                               enter or leave operation below
// enter notice                                  OnMouseEnter; then, if FMouseOver is   HoverAndLeave, ReleaseInsideLatches,
//                                               off, enabled, no automatic drag and    ShineButtonTest.MouseEnterFiresOn-
//                                               no capture: FMouseOver, the active     EveryNoticeButChangesTheStateOnce
//                                               form of sbUp or sbDown
// leave notice                                  OnMouseLeave; then, if FMouseOver,     HoverAndLeave, ReleaseInsideLatches
//                                               enabled and no press: FMouseOver off,
//                                               the plain form of the active state
// left press        enabled                     sbDownActive, FMousePressed            ReleaseInside
// right press                                   nothing                                RightPressIsNoPress
// move              FMousePressed               sbDownActive inside, else sbDown or    ReleaseOutside, DragOutAndBackIn,
//                                               sbUp by Down                           ReleaseJustPastTheRightEdge
// release of any    ungrouped                   sbUp, FMouseOver and Down off; inside  ReleaseInside, ReleaseInsideOnTheFirstPixel,
//   button, with                                a click                                ReleaseOutside, RightReleaseEndsTheLeftPress
//   FMousePressed   grouped, inside             Down toggles (SetDown's rules), then   ReleaseInsideLatches, LatchedWithoutAllUpStaysDown,
//                                               a click                                LatchedWithAllUpGoesUp
//                   grouped, outside            the active form of Down's state        GroupedReleaseOutside, LatchedReleaseOutsideStaysDown
//                   then                        FMousePressed off; the hover is        ReleaseInside
//                                               checked again (CheckMouseOver)
// click             ClickDownHook               sbDownActive while OnClick runs, the   ClickDownHookShowsThePressedLookDuringTheClick,
//                                               state before it afterwards             ClickDownHookOnALatchingClick,
//                                                                                      AcceleratorWithClickDownHook
// double click      Down                        DblClick                               DoubleClickWhenDown, NoDoubleClickWhenUp,
//                                                                                      NoDoubleClickOnTheReleasingPress
// the accelerator   enabled, visible, parent    with AccelCharDown Down toggles        AcceleratorClicks, AcceleratorWithAccelCharDown-
//                   showing                     (SetDown's rules); a click             Latches, AcceleratorWithAccelCharDownAndAllUp-
//                                                                                      Toggles, AcceleratorWithoutAccelCharDownKeepsDown
// another member    same group, both down       Down off, sbUp; its AllowAllUp taken   AnotherMemberGoingDownReleasesB,
//   goes down                                                                          AMemberOfAnotherGroupLeavesBDown
// disabled                                      the press ends unclicked, Down off,    DisablingALatchedButtonReleasesIt,
//                                               sbDisabled                             DisabledDuringThePressDoesNotClick
// enabled                                       Down off, sbUp; the hover is checked   EnablingUnderTheCursorShowsTheHover,
//                                               again                                  DisabledAndEnabledAgainDuringThePressDoesNotClick
// hidden                                        the press ends unclicked, FMouseOver   HiddenDuringThePressDoesNotClick
//                                               off, resting
// a handler raises                              the press ends; FMouseOver and the     ShineButtonRaising.*
//                                               resting state from the cursor
//
// Every handler below may run user code (an event, a click) that frees the
// button; Self is checked after each such call.

namespace ShineSpdBtn {

TShiftState CurrentShiftState(const TControl* Control)
{
    return ApplicationOf(Control)->Input().ShiftState();
}

}

TShineSpeedButton::TShineSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FColors(std::make_unique<TShineBtnColors>()),
      FPressedColors(std::make_unique<TShineBtnColors>()), FFont(std::make_unique<TFont>()),
      FActiveFont(std::make_unique<TFont>()), FGlyph(std::make_unique<TBitmap>())
{
    // Without csClickEvents the class library never clicks by itself: the
    // button decides on its own release.
    SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks});
    SetAccessibleRole(arPushButton);
    FColors->SetColor(clBtnFace);
    FColors->OnColorsChange = [this](TObject*) { AppearanceChanged(); };
    FPressedColors->SetColor(clBtnHighlight);
    FPressedColors->OnColorsChange = [this](TObject*) { AppearanceChanged(); };
    FFont->SetColor(clBtnText);
    FFont->OnChange = [this](TObject*) { AppearanceChanged(); };
    FActiveFont->SetColor(clActiveCaption);
    FActiveFont->OnChange = [this](TObject*) { AppearanceChanged(); };
    FGlyph->OnChange = [this](TObject*) { GlyphChanged(); };
    FGlyph->SetTransparentColor(clOlive);
    SetBounds(Left(), Top(), 25, 25);
}

TShineSpeedButton::~TShineSpeedButton() = default;

template <class T>
void TShineSpeedButton::Store(T& Field, T Value)
{
    if (Field == Value)
        return;
    Field = Value;
    Invalidate();
}

void TShineSpeedButton::SetClickDownHook(bool Value)
{
    Store(FClickDownHook, Value);
}

void TShineSpeedButton::SetAccelCharDown(bool Value)
{
    Store(FAccelCharDown, Value);
}

void TShineSpeedButton::SetFrameType(TFrameType Value)
{
    Store(FFrameType, Value);
}

void TShineSpeedButton::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    TControlStyle Style = ControlStyle();
    SetControlStyle(Value ? Style.Exclude(csOpaque) : Style.Include(csOpaque));
    Invalidate();
}

void TShineSpeedButton::SetActiveFrame(bool Value)
{
    Store(FActiveFrame, Value);
}

void TShineSpeedButton::SetUpFrame(bool Value)
{
    Store(FUpFrame, Value);
}

void TShineSpeedButton::SetDownFrame(bool Value)
{
    Store(FDownFrame, Value);
}

void TShineSpeedButton::SetActiveImage(TActiveImageType Value)
{
    Store(FActiveImage, Value);
}

void TShineSpeedButton::SetDisabledImage(TDisabledImageType Value)
{
    Store(FDisabledImage, Value);
}

void TShineSpeedButton::SetDisabledHighlight(TColor Value)
{
    Store(FDisabledHighlight, Value);
}

void TShineSpeedButton::SetDisabledShadow(TColor Value)
{
    Store(FDisabledShadow, Value);
}

void TShineSpeedButton::SetShineColor(TColor Value)
{
    Store(FShineColor, Value);
}

void TShineSpeedButton::SetLayout(TButtonLayout Value)
{
    Store(FLayout, Value);
}

void TShineSpeedButton::SetMargin(int Value)
{
    Store(FMargin, Value);
}

void TShineSpeedButton::SetSpacing(int Value)
{
    Store(FSpacing, Value);
}

// The owned objects copy the value; their own notices repaint.

void TShineSpeedButton::SetColors(const TShineBtnColors* Value)
{
    FColors->Assign(Value);
}

void TShineSpeedButton::SetPressedColors(const TShineBtnColors* Value)
{
    FPressedColors->Assign(Value);
}

void TShineSpeedButton::SetFont(const TFont* Value)
{
    if (Value)
        FFont->Assign(Value);
}

void TShineSpeedButton::SetActiveFont(const TFont* Value)
{
    if (Value)
        FActiveFont->Assign(Value);
}

void TShineSpeedButton::AppearanceChanged()
{
    Invalidate();
}

uint32_t TShineSpeedButton::ColorToPixel(TColor Value)
{
    return PixelOfColor(Value);
}

std::unique_ptr<TBitmap> TShineSpeedButton::CreateStateGlyph() const
{
    const TStateGlyphLook Look{FBtnState, FActiveImage, FDisabledImage, ColorToPixel(FShineColor),
                               ColorToPixel(FColors->Color())};
    return ::CreateStateGlyph(*FGlyph, Look);
}

// Grouping. The notice goes to every control of the parent with this button
// as its sender; the receivers read Down and AllowAllUp from it.

void TShineSpeedButton::SetGroupIndex(int Value)
{
    if (FGroupIndex == Value)
        return;
    NotifyGroup(Value);
}

void TShineSpeedButton::SetAllowAllUp(bool Value)
{
    if (FAllowAllUp == Value)
        return;
    FAllowAllUp = Value;
    NotifyGroup(FGroupIndex);
}

void TShineSpeedButton::SetDown(bool Value)
{
    if (FDown == Value || FGroupIndex == 0)
        return;
    // Without AllowAllUp a latched member goes up only when another goes down.
    if (FDown && !FAllowAllUp)
        return;
    FDown = Value;
    NotifyGroup(FGroupIndex);
    FBtnState = Value ? sbDown : sbUp;
    Repaint();
}

void TShineSpeedButton::NotifyGroup(int Value)
{
    FGroupIndex = Value;
    if (FGroupIndex == 0 || !Parent())
        return;
    TMessage Message{CM_BUTTONPRESSED, FGroupIndex, reinterpret_cast<intptr_t>(this), 0};
    Parent()->Broadcast(Message);
}

void TShineSpeedButton::CMButtonPressed(TMessage& Message)
{
    if (Message.WParam != FGroupIndex)
        return;
    const auto* Sender = dynamic_cast<const TShineSpeedButton*>(reinterpret_cast<TControl*>(Message.LParam));
    if (!Sender || Sender == this)
        return;
    if (Sender->FDown && FDown) {
        FDown = false;
        FBtnState = sbUp;
        Invalidate();
    }
    FAllowAllUp = Sender->FAllowAllUp;
}

// The visual state, one function per trigger.

TShineButtonState TShineSpeedButton::RestingState(bool Over) const
{
    if (!Enabled())
        return sbDisabled;
    if (FDown)
        return Over ? sbDownActive : sbDown;
    return Over ? sbUpActive : sbUp;
}

bool TShineSpeedButton::IsInside(int X, int Y) const
{
    return X >= 0 && X < ClientWidth() && Y >= 0 && Y < ClientHeight();
}

TInputDispatch& TShineSpeedButton::Input() const
{
    return ApplicationOf(this)->Input();
}

void TShineSpeedButton::EndPress()
{
    FMousePressed = false;
    if (MouseCapture())
        SetMouseCapture(false);
}

void TShineSpeedButton::Settle()
{
    EndPress();
    FMouseOver = Enabled() && Input().ControlUnderCursor() == this;
    FBtnState = RestingState(FMouseOver);
    Invalidate();
}

void TShineSpeedButton::WndProc(TMessage& Message)
{
    const TComponentRef<TShineSpeedButton> Self(this);
    try {
        TGraphicControl::WndProc(Message);
    } catch (...) {
        if (Self)
            Settle();
        throw;
    }
}

// The hover is the dispatcher's: it tells the control under the cursor, as
// it tells every control its enter and leave notices.
void TShineSpeedButton::CheckMouseOver()
{
    if (!Enabled())
        return;
    const TPoint P = ScreenToClient(Input().CursorPos());
    // The flag starts opposite to the truth, so that the hover operation does
    // not stop at its hover test.
    if (Input().ControlUnderCursor() == this) {
        FMouseOver = false;
        MouseEnter(ShineSpdBtn::CurrentShiftState(this), P.X, P.Y);
    } else {
        FMouseOver = true;
        MouseLeave(ShineSpdBtn::CurrentShiftState(this), P.X, P.Y);
    }
}

void TShineSpeedButton::CMMouseEnter(TMessage& Message)
{
    const TPoint P = ScreenToClient(Input().CursorPos());
    MouseEnter(TShiftState::FromBits(static_cast<uint32_t>(Message.WParam)), P.X, P.Y);
}

void TShineSpeedButton::CMMouseLeave(TMessage& Message)
{
    const TPoint P = ScreenToClient(Input().CursorPos());
    MouseLeave(TShiftState::FromBits(static_cast<uint32_t>(Message.WParam)), P.X, P.Y);
}

void TShineSpeedButton::MouseEnter(TShiftState Shift, int X, int Y)
{
    const TComponentRef<TShineSpeedButton> Self(this);
    FireEvent(OnMouseEnter, this, Shift, X, Y);
    if (!Self || FMouseOver || !Enabled() || DragMode() == dmAutomatic || Input().CaptureControl())
        return;
    FMouseOver = true;
    if (FBtnState == sbUp)
        FBtnState = sbUpActive;
    else if (FBtnState == sbDown)
        FBtnState = sbDownActive;
    Repaint();
}

void TShineSpeedButton::MouseLeave(TShiftState Shift, int X, int Y)
{
    const TComponentRef<TShineSpeedButton> Self(this);
    FireEvent(OnMouseLeave, this, Shift, X, Y);
    if (!Self || !FMouseOver || !Enabled() || FMousePressed)
        return;
    FMouseOver = false;
    if (FBtnState == sbUpActive)
        FBtnState = sbUp;
    else if (FBtnState == sbDownActive)
        FBtnState = sbDown;
    Repaint();
}

void TShineSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TComponentRef<TShineSpeedButton> Self(this);
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (!Self || Button != mbLeft || !Enabled())
        return;
    FBtnState = sbDownActive;
    if (!FDown)
        Invalidate();
    FMousePressed = true;
}

void TShineSpeedButton::MouseMove(TShiftState Shift, int X, int Y)
{
    const TComponentRef<TShineSpeedButton> Self(this);
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!Self)
        return;
    if (FMousePressed) {
        const TShineButtonState State = IsInside(X, Y) ? sbDownActive : FDown ? sbDown : sbUp;
        if (State != FBtnState) {
            FBtnState = State;
            Invalidate();
        }
    } else if (!FMouseOver) {
        CheckMouseOver();
    }
}

void TShineSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    const TComponentRef<TShineSpeedButton> Self(this);
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    // Any button ends the press.
    if (!Self || !FMousePressed)
        return;
    const bool Inside = IsInside(X, Y);
    if (FGroupIndex == 0) {
        FBtnState = sbUp;
        FMouseOver = false;
        FDown = false;
        if (Inside)
            Repaint();
    } else if (Inside) {
        SetDown(!FDown);
        if (FDown)
            Repaint();
    } else {
        FBtnState = FDown ? sbDownActive : sbUpActive;
        Repaint();
    }
    FMousePressed = false;
    if (Inside) {
        Click();
        if (!Self)
            return;
    }
    CheckMouseOver();
}

void TShineSpeedButton::Click()
{
    if (!FClickDownHook) {
        TGraphicControl::Click();
        return;
    }
    // The state before the click comes back on every way out, errors included.
    struct TRestore {
        const TComponentRef<TShineSpeedButton> Button;
        const TShineButtonState State;
        ~TRestore()
        {
            if (Button) {
                Button->FBtnState = State;
                Button->Invalidate();
            }
        }
    };
    const TComponentRef<TShineSpeedButton> Self(this);
    {
        const TRestore Restore{Self, FBtnState};
        FBtnState = sbDownActive;
        Repaint();
        TGraphicControl::Click();
    }
    if (Self)
        Update();
}

void TShineSpeedButton::WMLButtonDblClk(TMessage& Message)
{
    const TComponentRef<TShineSpeedButton> Self(this);
    TGraphicControl::WMLButtonDblClk(Message);
    if (Self && FDown)
        DblClick();
}

void TShineSpeedButton::CMDialogChar(TMessage& Message)
{
    const bool Ready = Enabled() && Visible() && Parent() && Parent()->Showing();
    if (!Ready || !IsAccel(static_cast<int>(Message.WParam), Caption())) {
        TGraphicControl::CMDialogChar(Message);
        return;
    }
    if (FAccelCharDown)
        SetDown(!FDown);
    Message.Result = 1;
    Click();
}

void TShineSpeedButton::CMEnabledChanged(TMessage&)
{
    // A press under way ends here: the release of a button disabled under
    // the held mouse must not click.
    if (!Enabled())
        EndPress();
    FDown = false;
    FBtnState = Enabled() ? sbUp : sbDisabled;
    const TComponentRef<TShineSpeedButton> Self(this);
    CheckMouseOver();
    if (Self)
        Invalidate();
}

void TShineSpeedButton::CMVisibleChanged(TMessage& Message)
{
    TGraphicControl::CMVisibleChanged(Message);
    // Hidden under the held mouse, the button gives up the press unclicked.
    if (Visible())
        return;
    EndPress();
    FMouseOver = false;
    FBtnState = RestingState(false);
}

void TShineSpeedButton::CMSysColorChange(TMessage&)
{
    Invalidate();
}

namespace {

const TEnumType FrameTypeType({"ftFlatFrame", "ftNormalFrame", "ftEnclosedFrame"});
const TEnumType ActiveImageType({"aiNormal", "aiXorLight", "aiHalfLight", "aiQuaterLight", "aiAddLight",
    "aiFrameLight", "aiFrameLight2", "aiMaskLight"});
const TEnumType DisabledImageType({"diDefault", "diGrayscale", "diAlphaHalfTrans", "diAlphaQuaterTrans", "diMaskTrans"});
const TEnumType ButtonLayoutType({"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"});

[[maybe_unused]] const bool Registered = RegisterStreamedClass(TShineSpeedButton::ClassInfo());

}

// What the control's base classes already publish keeps their place; then
// this class's own properties in declared order, then the inherited ones it
// publishes again. The colour sets and fonts are the button's own objects,
// always written whole; the glyph is written as its picture when it has one.
const TClassInfo& TShineSpeedButton::ClassInfo()
{
    using B = TShineSpeedButton;
    static const TClassInfo Info = TClassInfo::Of<B>(&TControl::ClassInfo(), {
        Inherited("Tag"),
        Inherited("Left"),
        Inherited("Top"),
        Inherited("Width"),
        Inherited("Height"),
        Inherited("Cursor"),
        Inherited("Hint"),
        OrdinalProp("GroupIndex", IntegerType(), &B::GroupIndex, &B::SetGroupIndex, DefaultGroupIndex),
        OrdinalProp("Down", BooleanType(), &B::Down, &B::SetDown, DefaultDown),
        OrdinalProp("ClickDownHook", BooleanType(), &B::ClickDownHook, &B::SetClickDownHook, DefaultClickDownHook),
        OrdinalProp("AccelCharDown", BooleanType(), &B::AccelCharDown, &B::SetAccelCharDown, DefaultAccelCharDown),
        OrdinalProp("FrameType", FrameTypeType, &B::FrameType, &B::SetFrameType, DefaultFrameType),
        OrdinalProp("Transparent", BooleanType(), &B::Transparent, &B::SetTransparent, DefaultTransparent),
        OrdinalProp("ActiveFrame", BooleanType(), &B::ActiveFrame, &B::SetActiveFrame, DefaultActiveFrame),
        OrdinalProp("UpFrame", BooleanType(), &B::UpFrame, &B::SetUpFrame, DefaultUpFrame),
        OrdinalProp("DownFrame", BooleanType(), &B::DownFrame, &B::SetDownFrame, DefaultDownFrame),
        OrdinalProp("ActiveImage", ActiveImageType, &B::ActiveImage, &B::SetActiveImage, DefaultActiveImage),
        OrdinalProp("DisabledImage", DisabledImageType, &B::DisabledImage, &B::SetDisabledImage, DefaultDisabledImage),
        OrdinalProp("DisabledHighlight", ColorType(), &B::DisabledHighlight, &B::SetDisabledHighlight, DefaultDisabledHighlight),
        OrdinalProp("DisabledShadow", ColorType(), &B::DisabledShadow, &B::SetDisabledShadow, DefaultDisabledShadow),
        ObjectProp("Colors", &B::Colors, TShineBtnColors::ClassInfo()),
        ObjectProp("PressedColors", &B::PressedColors, TShineBtnColors::ClassInfo()),
        OrdinalProp("ShineColor", ColorType(), &B::ShineColor, &B::SetShineColor, DefaultShineColor),
        ObjectProp("Font", &B::Font, TFont::ClassInfo()),
        ObjectProp("ActiveFont", &B::ActiveFont, TFont::ClassInfo()),
        OrdinalProp("AllowAllUp", BooleanType(), &B::AllowAllUp, &B::SetAllowAllUp, DefaultAllowAllUp),
        OrdinalProp("Layout", ButtonLayoutType, &B::Layout, &B::SetLayout, DefaultLayout),
        OrdinalProp("Margin", IntegerType(), &B::Margin, &B::SetMargin, DefaultMargin),
        OrdinalProp("Spacing", IntegerType(), &B::Spacing, &B::SetSpacing, DefaultSpacing),
        ObjectProp("Glyph", &B::Glyph, TBitmap::ClassInfo()),
        Inherited("Caption"),
        Inherited("Enabled"),
        Inherited("ParentShowHint"),
        Inherited("ShowHint"),
        Inherited("Visible"),
    });
    return Info;
}
