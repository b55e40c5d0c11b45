/*
 * Paints a panel from the outside in and declares its streamed properties. The setters store a
 * value and call Invalidate, so the drawing itself waits for Paint. There one rectangle is passed
 * from the border to the outer and then the inner bevel, each taking its band off the edge, and
 * what remains is filled and holds the caption.
 */
#include "classlib/controls/CustomPanel.h"

#include "classlib/controls/ControlPropertyTypes.h"
#include "classlib/graphics/ColorType.h"
#include "classlib/streaming/Properties.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Canvas.h"

#include <algorithm>

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner)
{
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csDoubleClicks});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
}

void TCustomPanel::SetBevelInner(TBevelCut Value)
{
    FBevelInner = Value;
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value)
{
    FBevelOuter = Value;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(int Value)
{
    // Clamping comes before the comparison, so setting 0 on a panel of width 1 counts as no change
    // and causes no repaint.
    Value = std::max(Value, 1);
    if (FBevelWidth == Value)
        return;
    FBevelWidth = Value;
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value)
{
    if (FBorderStyle == Value)
        return;
    FBorderStyle = Value;
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Invalidate();
}

// Frame3D shrinks R by the band it draws, so the caller's next step starts inside it; bvNone
// leaves R untouched.
void TCustomPanel::DrawBevel(TRect& R, TBevelCut Bevel)
{
    switch (Bevel) {
    case bvNone: break;
    case bvLowered: Canvas()->Frame3D(R, clBtnShadow, clBtnHighlight, FBevelWidth); break;
    case bvRaised: Canvas()->Frame3D(R, clBtnHighlight, clBtnShadow, FBevelWidth); break;
    // A bevel-wide band of the panel's own colour.
    case bvSpace: Canvas()->Frame3D(R, Color(), Color(), FBevelWidth); break;
    }
}

void TCustomPanel::PaintBorder(TRect& R)
{
    if (FBorderStyle == bsSingle)
        Canvas()->Frame3D(R, clWindowFrame, clWindowFrame, 1);
}

void TCustomPanel::Paint()
{
    TCanvas& C = *Canvas();
    TRect R = ClientRect();
    PaintBorder(R);
    DrawBevel(R, FBevelOuter);
    DrawBevel(R, FBevelInner);
    C.SetBrush(Brush());
    C.Brush()->SetColor(Color());
    C.FillRect(R);
    C.Brush()->SetStyle(bsClear);
    C.SetFont(Font());
    // Indexed by TAlignment, so the order must follow that enumeration: left, right, centre.
    static constexpr unsigned Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    const int FontHeight = C.TextHeight("W");
    // Centres one text line in what the bevels left. With R from 1 to 40 and a font height of 13,
    // Top becomes (1 + 40 - 13) / 2 = 14 and Bottom 27.
    R.Top = (R.Top + R.Bottom - FontHeight) / 2;
    R.Bottom = R.Top + FontHeight;
    C.DrawText(Caption(), R, Alignments[FAlignment] | DT_SINGLELINE);
}

// A panel sets its own colour, so it does not follow its parent's.
const TClassInfo& TCustomPanel::ClassInfo()
{
    // Color carries a condition that holds only while ParentColor is false, so a colour taken from
    // the parent is not stored as the panel's own.
    static const TClassInfo Info = TClassInfo::Of<TCustomPanel>(&TWinControl::ClassInfo(), {
        OrdinalProp("Alignment", AlignmentType(), &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, taCenter),
        OrdinalProp("BevelInner", BevelCutType(), &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, bvNone),
        OrdinalProp("BevelOuter", BevelCutType(), &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, bvRaised),
        OrdinalProp("BevelWidth", IntegerType(), &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1),
        OrdinalProp("BorderStyle", BorderStyleType(), &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, bsNone),
        OrdinalProp("Color", ColorType(), &TControl::Color, &TControl::SetColor, clBtnFace, [](const TControl& C) { return !C.ParentColor(); }),
        OrdinalProp("ParentColor", BooleanType(), &TControl::ParentColor, &TControl::SetParentColor, false),
    }).NotCreatable();
    return Info;
}
