#pragma once

#include "classlib/controls/CustomPanel.h"
#include "classlib/controls/PopupMenu.h"
#include "classlib/core/ComponentRef.h"

class TClassInfo;
class TBrush;
class TCuteButtonTimer;

// A focusable push button made of the panel's two bevels. The outer bevel is
// the button's state: none when idle, raised when hovered (or focused, with
// TabFocusUp), lowered while pressed. The inner bevel is a fixed raised
// frame, or nothing when Flat. A drop-down menu opens below the button on a
// press, at once or once the button has been held for DropDownDelay.
class TCuteButton : public TCustomPanel {
public:
    // Stored-default markers: a stored form leaves out a property that still
    // holds its marker. EgnoreContClick, Flat, ShowFocusRect and
    // UseDisabledColor have none and are always stored.
    static constexpr TColor DefaultBevelHighlightColor = clBtnHighlight;
    static constexpr TColor DefaultBevelShadowColor = clBtnShadow;
    static constexpr TColor DefaultDisabledColor = 0x00808080;
    static constexpr int DefaultDropDownDelay = 0;
    static constexpr TTextLayout DefaultLayout = tlCenter;
    static constexpr int DefaultMarginX = -1;
    static constexpr int DefaultMarginY = -1;
    static constexpr bool DefaultTabFocusUp = true;

    explicit TCuteButton(TComponent* AOwner);
    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    TColor BevelHighlightColor() const { return FBevelHighlightColor; }
    void SetBevelHighlightColor(TColor Value);
    TColor BevelShadowColor() const { return FBevelShadowColor; }
    void SetBevelShadowColor(TColor Value);
    // The background of a disabled button, when UseDisabledColor is on.
    TColor DisabledColor() const { return FDisabledColor; }
    void SetDisabledColor(TColor Value);
    bool UseDisabledColor() const { return FUseDisabledColor; }
    void SetUseDisabledColor(bool Value);
    // Not owned; forgotten when the menu is destroyed.
    TPopupMenu* DropDownMenu() const { return FDropDownMenu.Get(); }
    void SetDropDownMenu(TPopupMenu* Value);
    // Milliseconds the button must be held before the menu opens; 0 or less
    // opens it at once.
    int DropDownDelay() const { return FDropDownDelay; }
    void SetDropDownDelay(int Value) { FDropDownDelay = Value; }
    // Drops the clicks that pile up while the OnClick handler runs.
    bool EgnoreContClick() const { return FEgnoreContClick; }
    void SetEgnoreContClick(bool Value) { FEgnoreContClick = Value; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    // The caption's distance from the edge it is aligned to; -1 for none.
    // Lower values count as -1.
    int MarginX() const { return FMarginX; }
    void SetMarginX(int Value);
    int MarginY() const { return FMarginY; }
    void SetMarginY(int Value);
    bool ShowFocusRect() const { return FShowFocusRect; }
    void SetShowFocusRect(bool Value);
    // Focus raises the outer bevel, and keeps it while the cursor is away.
    bool TabFocusUp() const { return FTabFocusUp; }
    void SetTabFocusUp(bool Value) { FTabFocusUp = Value; }
    // Copies Value into the background brush.
    void SetBrush(const TBrush* Value);

    // OnClick, unless the click is the swallowed release of the press that
    // opened the drop-down menu.
    void Click() override;
    // The lowered outer bevel is the press.
    bool AccessiblePressed() const override { return BevelOuter() == bvLowered; }
    // Opens the drop-down menu now or arms the delay.
    virtual void StartDropDown();
    // Opens the drop-down menu below the button; returns once it has closed.
    virtual void DropDown();

    TMouseMoveEvent OnMouseEnter;
    TMouseMoveEvent OnMouseLeave;

protected:
    // The bevels are the button's state, not settings of its users.
    using TCustomPanel::SetBevelInner;
    using TCustomPanel::SetBevelOuter;

    void Paint() override;

    void DoEnter() override;
    void DoExit() override;
    void CMMouseEnter(TMessage& Message) override;
    virtual void MouseEnter(TShiftState Shift, int X, int Y);
    void CMMouseLeave(TMessage& Message) override;
    virtual void MouseLeave(TShiftState Shift, int X, int Y);
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WMKeyDown(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyUp(WORD& Key, TShiftState Shift) override;
    void CMDialogChar(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // Below -1 counts as -1, "no margin".
    void SetMargin(int& Margin, int Value);
    void TimerExpired(TObject* Sender);
    void BrushChanged();
    // Enter and the accelerator: a press and release in one go.
    void KeyClick();
    void SpaceDown();
    // A Space press ends without a click.
    void CancelSpace();
    // Plays the release of the mouse button or key that the menu consumed.
    void ReplayRelease();
    // The menu did not open, so it took no release: the release of the press
    // that opened it, still to come, is to click nothing, as after a menu.
    void CancelPendingRelease();
    void CancelDelay();
    // The outer bevel once a press is over and the cursor is not known to be
    // on the button.
    TBevelCut RestingBevel() const { return FTabFocusUp ? bvRaised : bvNone; }
    TPoint CursorClientPos() const;
    void FrameBevel(TRect& R, TBevelCut Cut);
    TRect CaptionRect() const;
    unsigned CaptionFormat() const;

    TColor FBevelHighlightColor = DefaultBevelHighlightColor;
    TColor FBevelShadowColor = DefaultBevelShadowColor;
    TColor FDisabledColor = DefaultDisabledColor;
    bool FUseDisabledColor = false;
    TComponentRef<TPopupMenu> FDropDownMenu;
    int FDropDownDelay = DefaultDropDownDelay;
    bool FEgnoreContClick = false;
    bool FFlat = false;
    TTextLayout FLayout = DefaultLayout;
    int FMarginX = DefaultMarginX;
    int FMarginY = DefaultMarginY;
    bool FShowFocusRect = false;
    bool FTabFocusUp = DefaultTabFocusUp;
    // The state of a press; the table at the top of CuteButton.cpp says
    // which trigger sets and clears each. A left mouse press has no flag of
    // its own: it is the control's FClicked, set by the dispatcher, and the
    // capture.

    // The key-down being handled repeats a held key: KeyDown, which the
    // platform's message reaches without the repeat bit, reads it here.
    bool FKeyRepeat = false;
    // DropDown runs: the next Click is the release of the press that opened
    // the menu, and is swallowed.
    bool FInDropDown = false;
    // A Space press is under way: its release clicks, unless another key,
    // the focus leaving or the menu ends it first.
    bool FSpaceDown = false;
    // The last drop-down was started by Space, not by the mouse: the delay
    // then opens the menu without the capture, and the menu plays back a
    // Space release instead of a mouse release. Enter leaves it as it is.
    bool FKeyDropDown = false;
    // The running DropDownDelay, owned by the button; null when none runs.
    TCuteButtonTimer* FTimer = nullptr;
};

namespace CuteBtn {

// The keys and mouse buttons held now, as the input dispatch of the
// application that runs Control reads them; never ssDouble. The enter and
// leave notices carry the same reading.
TShiftState CurrentShiftState(const TControl* Control);

}
