#pragma once

#include "classlib/controls/Control.h"

#include <memory>
#include <vector>

class TClassInfo;
class TBrush;
class TCanvas;
class TForm;

// A control that can hold child controls and take the keyboard focus.
// Windowed children lie above the windowless ones; each group keeps the
// order in which its controls were inserted.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    // Frees every child control first, while this control is still whole.
    ~TWinControl() override;
    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    // The windowless children first, then the windowed ones.
    int ControlCount() const { return static_cast<int>(FControls.size() + FWinControls.size()); }
    TControl* Controls(int Index) const;
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);
    // True for this control and every control inside it.
    bool ContainsControl(const TControl* Control) const;
    // The topmost visible child under P (client coordinates), or null.
    TControl* ControlAtPos(TPoint P, bool AllowDisabled) const;

    // Delivers Message to every child in order, stopping early only when a
    // receiver sets a non-zero Result.
    void Broadcast(TMessage& Message);

    // The background brush; its colour follows Color.
    TBrush* Brush() const { return FBrush.get(); }

    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value) { FTabStop = Value; }
    // The position among the parent's windowed children in tab order.
    int TabOrder() const;
    void SetTabOrder(int Value);
    // The windowed controls inside this one in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& List) const;
    // The next (or previous) focusable control after CurControl among the
    // controls inside this one, wrapping around; null when there is none.
    TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop, bool CheckParent) const;
    void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);

    // Visible and enabled up to a visible form.
    bool CanFocus() const;
    // Raises EInvalidOperation when the control cannot take the focus.
    virtual void SetFocus();
    // Holds the focus of its form, and the form's window is active.
    bool Focused() const;

    void WndProc(TMessage& Message) override;
    bool AdoptControl(TControl* Child, TPassKey<TControl>) override;
    void ReleaseControl(TControl* Child, TPassKey<TControl>) override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // The focus notices, which the form sends as its focus moves.
    void FocusEntered(TPassKey<TForm>) { DoEnter(); }
    void FocusLeft(TPassKey<TForm>) { DoExit(); }

protected:

    virtual void DoEnter();
    virtual void DoExit();
    virtual void KeyDown(WORD& Key, TShiftState Shift);
    virtual void KeyUp(WORD& Key, TShiftState Shift);
    virtual void KeyPress(char& Key);

    virtual void WMKeyDown(TMessage& Message);
    virtual void WMKeyUp(TMessage& Message);
    virtual void WMChar(TMessage& Message);
    // The keys the control handles itself (DLGC_ flags); none by default.
    virtual void WMGetDlgCode(TMessage& Message);
    void CMColorChanged(TMessage& Message) override;
    void CMFontChanged(TMessage& Message) override;
    void CMShowHintChanged(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMSysColorChange(TMessage& Message) override;
    void CMDialogKey(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;

    // Paints the control on its canvas, after the background has been filled
    // with the brush (unless the control is opaque); nothing by default.
    virtual void PaintWindow();
    void PaintTo(const TRect& FormClip) override;
    TCanvas* WindowCanvas() const;

    // Frees the child controls; a descendant whose destructor must not see
    // its children go after its own part is gone calls it first.
    void DestroyChildren();

private:
    void NotifyControls(unsigned Msg);
    // Moves the form's focus away when it lies inside this control.
    void RemoveFocus();

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FWinControls;
    std::vector<TWinControl*> FTabList;
    std::unique_ptr<TBrush> FBrush;
    mutable std::unique_ptr<TCanvas> FCanvas;
    bool FTabStop = false;
    bool FPainting = false;
};
