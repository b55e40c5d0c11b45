#pragma once

#include "controls/shinebutton/ShineBtnColors.h"
#include "controls/shinebutton/ShineButtonTypes.h"
#include "classlib/controls/GraphicControl.h"

#include <memory>

class TBitmap;
class TCanvas;
class TClassInfo;
class TFont;
class TInputDispatch;

// A windowless speed button. It clicks like a push button, latches down in
// a group of shine buttons that share a parent and a non-zero GroupIndex (one
// member down at a time, optionally all up), and shows a hover look (called
// active) with its own font, frame and glyph effect, a pressed look with its
// own colour set and a one-pixel shift, and a disabled look. Its one glyph
// gives every state's picture through the effects of CreateStateGlyph.
class TShineSpeedButton : public TGraphicControl {
public:
    // Stored-default markers: a stored form leaves out a property that still
    // holds its marker.
    static constexpr int DefaultGroupIndex = 0;
    static constexpr bool DefaultDown = false;
    static constexpr bool DefaultClickDownHook = false;
    static constexpr bool DefaultAccelCharDown = false;
    static constexpr TFrameType DefaultFrameType = ftNormalFrame;
    static constexpr bool DefaultTransparent = false;
    static constexpr bool DefaultActiveFrame = true;
    static constexpr bool DefaultUpFrame = true;
    static constexpr bool DefaultDownFrame = true;
    static constexpr TActiveImageType DefaultActiveImage = aiFrameLight;
    static constexpr TDisabledImageType DefaultDisabledImage = diDefault;
    static constexpr TColor DefaultDisabledHighlight = clBtnHighlight;
    static constexpr TColor DefaultDisabledShadow = clBtnShadow;
    static constexpr TColor DefaultShineColor = clYellow;
    static constexpr bool DefaultAllowAllUp = false;
    static constexpr TButtonLayout DefaultLayout = blGlyphLeft;
    static constexpr int DefaultMargin = -1;
    static constexpr int DefaultSpacing = 4;

    explicit TShineSpeedButton(TComponent* AOwner);
    ~TShineSpeedButton() override;

    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int Value);
    // Latched down; only a member of a group latches.
    bool Down() const { return FDown; }
    void SetDown(bool Value);
    // The pressed look shows while OnClick runs.
    bool ClickDownHook() const { return FClickDownHook; }
    void SetClickDownHook(bool Value);
    // The accelerator toggles Down before it clicks.
    bool AccelCharDown() const { return FAccelCharDown; }
    void SetAccelCharDown(bool Value);
    TFrameType FrameType() const { return FFrameType; }
    void SetFrameType(TFrameType Value);
    // No face: the parent shows through.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // Which states get a frame.
    bool ActiveFrame() const { return FActiveFrame; }
    void SetActiveFrame(bool Value);
    bool UpFrame() const { return FUpFrame; }
    void SetUpFrame(bool Value);
    bool DownFrame() const { return FDownFrame; }
    void SetDownFrame(bool Value);
    TActiveImageType ActiveImage() const { return FActiveImage; }
    void SetActiveImage(TActiveImageType Value);
    TDisabledImageType DisabledImage() const { return FDisabledImage; }
    void SetDisabledImage(TDisabledImageType Value);
    // The embossed disabled glyph and caption: the highlight one pixel right
    // and down under the shadow.
    TColor DisabledHighlight() const { return FDisabledHighlight; }
    void SetDisabledHighlight(TColor Value);
    TColor DisabledShadow() const { return FDisabledShadow; }
    void SetDisabledShadow(TColor Value);
    // The face and frame of the up, active-up and disabled states; the owned
    // set copies Value.
    TShineBtnColors* Colors() const { return FColors.get(); }
    void SetColors(const TShineBtnColors* Value);
    // The face and frame of the two down states.
    TShineBtnColors* PressedColors() const { return FPressedColors.get(); }
    void SetPressedColors(const TShineBtnColors* Value);
    // The light of the active glyph effects.
    TColor ShineColor() const { return FShineColor; }
    void SetShineColor(TColor Value);
    // The caption font outside the active states: the button's own, apart
    // from the control's inherited font and the parent's. Null is ignored.
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value);
    // The caption font in the two active states.
    TFont* ActiveFont() const { return FActiveFont.get(); }
    void SetActiveFont(const TFont* Value);
    // Copied to every member of the group.
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool Value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout Value);
    // The block's distance from the edge on the glyph's side; negative centres it.
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    // Between glyph and caption; negative overlaps them.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value);
    // The picture, kept at 32 bits per pixel; the owned bitmap copies Value,
    // and null empties it.
    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* Value);

    TShineButtonState BtnState() const { return FBtnState; }
    bool MouseOver() const { return FMouseOver; }
    bool MousePressed() const { return FMousePressed; }

    // Stores Value as GroupIndex and tells the other controls of the parent,
    // which take this button's AllowAllUp and, when it is down, go up.
    void NotifyGroup(int Value);
    // Brings the hover flag and the active states in line with the cursor.
    void CheckMouseOver();
    // The glyph as it looks in the current state; null without a glyph.
    std::unique_ptr<TBitmap> CreateStateGlyph() const;
    // Where glyph and caption go in the client area, the caption measured in
    // Canvas's current font.
    void CalcLayout(TCanvas& Canvas, TPoint& GlyphPos, TRect& TextRect) const;

    // OnClick; with ClickDownHook in the pressed look.
    void Click() override;
    // Held by the mouse, or latched down.
    bool AccessiblePressed() const override { return IsPressedState(); }

    // A colour as a pixel 0x00RRGGBB, system colours resolved.
    static uint32_t ColorToPixel(TColor Value);

    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    TMouseMoveEvent OnMouseEnter;
    TMouseMoveEvent OnMouseLeave;

protected:
    void Paint() override;
    void PaintFace(TCanvas& Canvas);
    void PaintGlyphAndCaption(TCanvas& Canvas);
    void PaintFrame(TCanvas& Canvas);

    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    virtual void MouseEnter(TShiftState Shift, int X, int Y);
    virtual void MouseLeave(TShiftState Shift, int X, int Y);

    // A handler that raises leaves the button at rest: no press under way,
    // no capture, the hover as the cursor has it.
    void WndProc(TMessage& Message) override;
    void WMLButtonDblClk(TMessage& Message) override;
    void CMMouseEnter(TMessage& Message) override;
    void CMMouseLeave(TMessage& Message) override;
    void CMEnabledChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMSysColorChange(TMessage& Message) override;
    void CMDialogChar(TMessage& Message) override;
    void CMButtonPressed(TMessage& Message) override;

private:
    // The input state of the application that runs the button.
    TInputDispatch& Input() const;
    void AppearanceChanged();
    void GlyphChanged();
    template <class T>
    void Store(T& Field, T Value);
    // The state of a button that no press holds, hovered or not.
    TShineButtonState RestingState(bool Over) const;
    // Ends a press without a click, letting the capture go.
    void EndPress();
    // Ends any press and takes up the resting state that the cursor's place
    // gives, raising no event.
    void Settle();
    // Where a release clicks.
    bool IsInside(int X, int Y) const;
    bool IsActiveState() const { return FBtnState == sbDownActive || FBtnState == sbUpActive; }
    bool IsPressedState() const { return FBtnState == sbDownActive || FBtnState == sbDown; }
    const TShineBtnColors& StateColors() const;
    void PaintGradient(TCanvas& Canvas, const TShineBtnColors& Colors);
    const TBitmap& GradientRamp(uint32_t Start, uint32_t End, bool Vertical);
    void StampEdgeMask(TCanvas& Canvas, const TBitmap& Mask, TPoint Pos);

    int FGroupIndex = DefaultGroupIndex;
    bool FDown = DefaultDown;
    bool FClickDownHook = DefaultClickDownHook;
    bool FAccelCharDown = DefaultAccelCharDown;
    TFrameType FFrameType = DefaultFrameType;
    bool FAllowAllUp = DefaultAllowAllUp;
    TButtonLayout FLayout = DefaultLayout;
    int FMargin = DefaultMargin;
    int FSpacing = DefaultSpacing;
    bool FTransparent = DefaultTransparent;
    bool FActiveFrame = DefaultActiveFrame;
    bool FUpFrame = DefaultUpFrame;
    bool FDownFrame = DefaultDownFrame;
    TActiveImageType FActiveImage = DefaultActiveImage;
    TDisabledImageType FDisabledImage = DefaultDisabledImage;
    TColor FDisabledShadow = DefaultDisabledShadow;
    TColor FDisabledHighlight = DefaultDisabledHighlight;
    std::unique_ptr<TShineBtnColors> FColors;
    std::unique_ptr<TShineBtnColors> FPressedColors;
    TColor FShineColor = DefaultShineColor;
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TFont> FActiveFont;
    std::unique_ptr<TBitmap> FGlyph;
    // The last gradient's ramp, kept for the paints that follow.
    std::unique_ptr<TBitmap> FRamp;
    // The off-screen picture, kept from paint to paint: the face covers all
    // of it each time, so it needs no clearing.
    std::unique_ptr<TBitmap> FImage;
    // The state of input; the table at the top of ShineSpeedButton.cpp says
    // which trigger sets and clears each.

    // The button shows the hover: an enter notice while it is set, or a
    // leave notice while it is not, changes nothing but the event.
    bool FMouseOver = false;
    // A left press that began on the enabled button is under way: the next
    // release of any mouse button ends it, and clicks when inside.
    bool FMousePressed = false;
    // The look: painting picks colours, font, frame and glyph effect by it.
    TShineButtonState FBtnState = sbUp;
};

namespace ShineSpdBtn {

// The keys and mouse buttons held now, as the input dispatch of the
// application that runs Control reads them; never ssDouble. The enter and
// leave notices carry the same reading.
TShiftState CurrentShiftState(const TControl* Control);

}
