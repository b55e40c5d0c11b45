/*
 * Keeps a fill colour and style and sends OnChange when a setter alters one. TCanvas refreshes its
 * background colour and mode from its brush only after such a notice.
 */
#include "classlib/graphics/Brush.h"

#include "classlib/graphics/ColorType.h"
#include "classlib/streaming/Properties.h"

void TBrush::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Changed();
}

void TBrush::Assign(const TPersistent* Source)
{
    const auto* Brush = dynamic_cast<const TBrush*>(Source);
    // A null source ends up here too.
    if (!Brush) {
        TPersistent::Assign(Source);
        return;
    }
    // Setting the fields directly avoids a notice from each setter.
    FColor = Brush->FColor;
    FStyle = Brush->FStyle;
    Changed();
}

void TBrush::Changed()
{
    if (OnChange)
        OnChange(this);
}

namespace {

const TEnumType BrushStyleType({"bsSolid", "bsClear"});

}

const TClassInfo& TBrush::ClassInfo()
{
    // The defaults given here equal the initial FColor and FStyle.
    static const TClassInfo Info = TClassInfo::Of<TBrush>(nullptr, {
        OrdinalProp("Color", ColorType(), &TBrush::Color, &TBrush::SetColor, clWhite),
        OrdinalProp("Style", BrushStyleType, &TBrush::Style, &TBrush::SetStyle, bsSolid),
    });
    return Info;
}
