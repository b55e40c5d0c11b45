#pragma once

#include "classlib/controls/AccessibleTypes.h"
#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/Messages.h"
#include "classlib/controls/PassKey.h"
#include "classlib/core/Component.h"
#include "classlib/core/Types.h"
#include "classlib/graphics/Color.h"

#include <memory>
#include <string>

class TClassInfo;
class TCanvas;
class TControlHost;
class TFont;
class TInputDispatch;
class TPopupMenu;
class TWinControl;

// A control: a rectangle of its parent's client area with a caption, font,
// colour, hint and cursor, that takes mouse input. Every message reaches it
// through WndProc, which routes it to a virtual handler; a descendant
// overrides the handler and calls the inherited one where the class
// library's default handling should still happen.
class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;
    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    // Linking a control to its parent is the parent's work: these two are
    // defined with TWinControl, in WinControl.cpp. The control itself knows
    // its parent only as a control.
    TWinControl* Parent() const;
    void SetParent(TWinControl* AParent);

    int Left() const { return FLeft; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    int Top() const { return FTop; }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    int Width() const { return FWidth; }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    int Height() const { return FHeight; }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    // The client area is the whole control, in its own coordinates.
    TRect ClientRect() const { return Rect(0, 0, FWidth, FHeight); }
    int ClientWidth() const { return FWidth; }
    void SetClientWidth(int Value) { SetWidth(Value); }
    int ClientHeight() const { return FHeight; }
    void SetClientHeight(int Value) { SetHeight(Value); }
    // The screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint P) const;
    TPoint ScreenToClient(TPoint P) const;

    bool Visible() const { return FVisible; }
    // Hiding or disabling a control lets go of a press in progress on it or
    // inside it: the mouse capture goes and the release clicks nothing.
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so is every parent up to a visible form.
    virtual bool Showing() const;
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& Value);

    TFont* Font() const { return FFont.get(); }
    // Copies Value into the control's own font.
    void SetFont(const TFont* Value);
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool Value);

    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool Value);

    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor Value);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode Value) { FDragMode = Value; }
    // True while this control is being dragged.
    bool Dragging() const;
    // Starts dragging this control: at once, or once the mouse has moved
    // Threshold pixels (negative: the usual distance) with the left button held.
    void BeginDrag(bool Immediate, int Threshold = -1);
    void EndDrag();

    // Shown by a right-button release on the control (or on a child without
    // a menu of its own). Not owned; cleared when the menu is destroyed.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* Value);

    bool MouseCapture() const;
    void SetMouseCapture(bool Value);

    // Schedules a repaint of the control's area; painting happens when the
    // application next processes messages, or at Update.
    virtual void Invalidate();
    // Paints whatever is scheduled on the control's form now.
    void Update();
    // Invalidate, then Update: the control is painted before this returns.
    void Repaint();

    // Delivers a message to WndProc at once and returns its Result.
    intptr_t Perform(unsigned Msg, intptr_t WParam = 0, intptr_t LParam = 0);
    virtual void WndProc(TMessage& Message);

    // Raise OnClick and OnDblClick.
    virtual void Click();
    virtual void DblClick();

    // The control's rectangle within its form's client area, or within
    // itself when it has no form.
    TRect FormRect() const;
    // The form the control lies on, as the control sees it, or null.
    TControlHost* Host() const;

    // What assistive technology is told the control is, and a name that
    // replaces the one its caption or hint gives (empty: none).
    TAccessibleRole AccessibleRole() const { return FAccessibleRole; }
    void SetAccessibleRole(TAccessibleRole Value) { FAccessibleRole = Value; }
    const std::string& AccessibleName() const { return FAccessibleName; }
    void SetAccessibleName(const std::string& Value) { FAccessibleName = Value; }
    // The control shows itself held down.
    virtual bool AccessiblePressed() const { return false; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

    // The windowed control that takes this control in or lets it go links it.
    void SetParentLink(TControl* AParent, TPassKey<TWinControl>) { FParent = AParent; }
    // What a control asks of its parent, which it knows only as a control:
    // take a control read from a stream in (false: this control holds none),
    // and let go of one being destroyed. TWinControl holds controls.
    virtual bool AdoptControl(TControl* Child, TPassKey<TControl>);
    virtual void ReleaseControl(TControl* Child, TPassKey<TControl>);
    // The windowed control that holds the control has it paint (PaintTo).
    void PaintChild(const TRect& FormClip, TPassKey<TWinControl>) { PaintTo(FormClip); }
    // The windowed control the control leaves marks its area for repainting.
    void InvalidateLeftArea(TPassKey<TWinControl>) { InvalidateArea(false); }
    // A popup menu took the release: the dispatcher disarms the click.
    void DisarmClick(TPassKey<TInputDispatch>) { FClicked = false; }

protected:

    virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    virtual void MouseMove(TShiftState Shift, int X, int Y);
    virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    // Message handlers, in the order WndProc lists them.
    virtual void WMMouseMove(TMessage& Message);
    virtual void WMLButtonDown(TMessage& Message);
    virtual void WMLButtonUp(TMessage& Message);
    virtual void WMLButtonDblClk(TMessage& Message);
    virtual void WMRButtonDown(TMessage& Message);
    virtual void WMRButtonUp(TMessage& Message);
    virtual void WMRButtonDblClk(TMessage& Message);
    virtual void WMMButtonDown(TMessage& Message);
    virtual void WMMButtonUp(TMessage& Message);
    virtual void WMMButtonDblClk(TMessage& Message);
    // Passes the notice on to the parent, with LParam naming the control it
    // is about.
    virtual void CMMouseEnter(TMessage& Message);
    virtual void CMMouseLeave(TMessage& Message);
    virtual void CMEnabledChanged(TMessage& Message);
    virtual void CMVisibleChanged(TMessage& Message);
    virtual void CMFontChanged(TMessage& Message);
    virtual void CMColorChanged(TMessage& Message);
    virtual void CMTextChanged(TMessage& Message);
    virtual void CMCursorChanged(TMessage& Message);
    virtual void CMParentFontChanged(TMessage& Message);
    virtual void CMParentColorChanged(TMessage& Message);
    virtual void CMShowHintChanged(TMessage& Message);
    virtual void CMParentShowHintChanged(TMessage& Message);
    virtual void CMSysColorChange(TMessage& Message);
    virtual void CMDialogKey(TMessage& Message);
    virtual void CMDialogChar(TMessage& Message);
    virtual void CMButtonPressed(TMessage& Message);
    // Every message without a handler of its own; does nothing.
    virtual void DefaultHandler(TMessage& Message);

    // Draws the control on its form's image, limited to FormClip (form
    // client coordinates); the form calls it while it repaints an area.
    virtual void PaintTo(const TRect& FormClip);
    // The host a control is when it is a form: none for any other. A virtual
    // call, as Host runs on every paint and a cross-cast costs far more.
    virtual TControlHost* OwnHost() const { return nullptr; }
    // Points Canvas at the form's image with the control's client origin and
    // Clip (form coordinates) as its clip rectangle.
    void PrepareCanvas(TCanvas& Canvas, const TRect& Clip) const;
    // The part of FormRect that no parent cuts off.
    TRect VisibleFormRect() const;
    // The canvas in Holder, made on first use. Outside painting it is pointed
    // at the control's visible area, so that drawing on it goes straight to
    // the form's image; while painting, PaintTo has pointed it already.
    TCanvas* ControlCanvas(std::unique_ptr<TCanvas>& Holder, bool Painting) const;

    void Notification(TComponent* AComponent, TOperation Operation) override;

    // True once a left press inside has armed a click for the release.
    bool FClicked = false;

private:
    void DoMouseDown(const TMessage& Message, TMouseButton Button, TShiftState Extra);
    void DoMouseUp(const TMessage& Message, TMouseButton Button);
    void ButtonDown(TMessage& Message, TShiftState Extra);
    void ShowContextMenu();
    void LetGoOfTheMouse();
    void FontChanged();
    void InvalidateArea(bool EvenHidden);

    // The parent, a TWinControl, set by it.
    TControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    std::string FCaption;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::string FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TControlStyle FControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks};
    TDragMode FDragMode = dmManual;
    TPopupMenu* FPopupMenu = nullptr;
    TAccessibleRole FAccessibleRole = arDefault;
    std::string FAccessibleName;
};
