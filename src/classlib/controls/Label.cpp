/*
 * Draws one line of caption text and, with AutoSize on, fits the control's bounds to it.
 * DrawCaption both measures, when DT_CALCRECT is passed, and draws, taking its flags from
 * DrawFlags, so the size AdjustBounds sets and the text Paint shows follow the same settings. A
 * new caption, font or ShowAccelChar can alter the text's extent and goes through AdjustBounds;
 * alignment, layout and transparency only need a repaint.
 */
#include "classlib/controls/Label.h"

#include "classlib/controls/ControlPropertyTypes.h"
#include "classlib/streaming/Properties.h"
#include "classlib/graphics/Canvas.h"

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner)
{
    // Agrees with FTransparent starting as false; SetTransparent keeps this flag the opposite of
    // that field.
    SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAutoSize(bool Value)
{
    if (FAutoSize == Value)
        return;
    FAutoSize = Value;
    AdjustBounds();
}

void TLabel::SetAlignment(TAlignment Value)
{
    if (FAlignment == Value)
        return;
    FAlignment = Value;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout Value)
{
    if (FLayout == Value)
        return;
    FLayout = Value;
    Invalidate();
}

void TLabel::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    TControlStyle Style = ControlStyle();
    SetControlStyle(Value ? Style.Exclude(csOpaque) : Style.Include(csOpaque));
    Invalidate();
}

void TLabel::SetShowAccelChar(bool Value)
{
    if (FShowAccelChar == Value)
        return;
    FShowAccelChar = Value;
    // An '&' taken as a prefix has no width of its own, so the switch can change the measured
    // size. With AutoSize off this call does nothing, and the repaint below still shows the
    // change.
    AdjustBounds();
    Invalidate();
}

unsigned TLabel::DrawFlags() const
{
    // Indexed by TAlignment, so the entries must stay in that enum's order.
    static constexpr unsigned Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    return Alignments[FAlignment] | DT_SINGLELINE | (FShowAccelChar ? 0 : DT_NOPREFIX);
}

void TLabel::DrawCaption(TRect& R, unsigned Flags)
{
    TCanvas& C = *Canvas();
    C.SetFont(Font());
    // Measuring takes this path for a disabled label too, so the one pixel shift of the embossing
    // does not enter the size.
    if (Enabled() || (Flags & DT_CALCRECT)) {
        C.DrawText(Caption(), R, Flags);
        return;
    }
    // Disabled: embossed, a highlight copy one pixel down and right under
    // the text in the shadow colour.
    OffsetRect(R, 1, 1);
    C.Font()->SetColor(clBtnHighlight);
    C.DrawText(Caption(), R, Flags);
    OffsetRect(R, -1, -1);
    C.Font()->SetColor(clBtnShadow);
    C.DrawText(Caption(), R, Flags);
}

void TLabel::Paint()
{
    TCanvas& C = *Canvas();
    if (!FTransparent) {
        C.Brush()->SetColor(Color());
        C.Brush()->SetStyle(bsSolid);
        C.FillRect(ClientRect());
    }
    C.Brush()->SetStyle(bsClear);
    TRect R = ClientRect();
    if (FLayout != tlTop) {
        TRect Measured = R;
        DrawCaption(Measured, DrawFlags() | DT_CALCRECT);
        // With a height of 40 and text 16 high, Space is 24: bottom layout moves the text down 24,
        // centred layout 12. Text taller than the label gives a negative Space and moves up.
        const int Space = Height() - Measured.Bottom;
        OffsetRect(R, 0, FLayout == tlBottom ? Space : Space / 2);
    }
    DrawCaption(R, DrawFlags());
}

void TLabel::AdjustBounds()
{
    if (!FAutoSize)
        return;
    TRect R = ClientRect();
    DrawCaption(R, DrawFlags() | DT_CALCRECT);
    // A right-aligned label keeps its right edge where it was.
    const int NewLeft = FAlignment == taRightJustify ? Left() + Width() - R.Right : Left();
    // With Left 100, Width 65 and a measured width of 40, a right-aligned label moves to 125 and
    // its right edge stays at 165.
    SetBounds(NewLeft, Top(), R.Right, R.Bottom);
}

void TLabel::CMTextChanged(TMessage& Message)
{
    TGraphicControl::CMTextChanged(Message);
    AdjustBounds();
}

void TLabel::CMFontChanged(TMessage& Message)
{
    TGraphicControl::CMFontChanged(Message);
    AdjustBounds();
}

namespace {

[[maybe_unused]] const bool Registered = RegisterStreamedClass(TLabel::ClassInfo());

}

const TClassInfo& TLabel::ClassInfo()
{
    // Built on the first call, so the registration above can use it during static initialization.
    // The last argument of each OrdinalProp equals the field's initializer in the class; change
    // the two together.
    static const TClassInfo Info = TClassInfo::Of<TLabel>(&TControl::ClassInfo(), {
        Inherited("Tag"),
        Inherited("Left"),
        Inherited("Top"),
        Inherited("Width"),
        Inherited("Height"),
        Inherited("Cursor"),
        Inherited("Hint"),
        OrdinalProp("Alignment", AlignmentType(), &TLabel::Alignment, &TLabel::SetAlignment, taLeftJustify),
        OrdinalProp("AutoSize", BooleanType(), &TLabel::AutoSize, &TLabel::SetAutoSize, true),
        Inherited("Caption"),
        Inherited("Color"),
        Inherited("DragMode"),
        Inherited("Enabled"),
        Inherited("Font"),
        OrdinalProp("Layout", TextLayoutType(), &TLabel::Layout, &TLabel::SetLayout, tlTop),
        Inherited("ParentColor"),
        Inherited("ParentFont"),
        Inherited("ParentShowHint"),
        Inherited("PopupMenu"),
        OrdinalProp("ShowAccelChar", BooleanType(), &TLabel::ShowAccelChar, &TLabel::SetShowAccelChar, true),
        Inherited("ShowHint"),
        OrdinalProp("Transparent", BooleanType(), &TLabel::Transparent, &TLabel::SetTransparent, false),
        Inherited("Visible"),
    });
    return Info;
}
