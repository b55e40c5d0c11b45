/*
 * Holds the attributes lines are drawn with and reports changes: a setter stores a differing value
 * and calls Changed, which runs OnChange if one is set.
 */
#include "classlib/graphics/Pen.h"

#include <algorithm>

void TPen::SetColor(TColor Value)
{
    if (FColor == Value)
        return;
    FColor = Value;
    Changed();
}

void TPen::SetWidth(int Value)
{
    // Clamped before the comparison, so setting 0 on a pen of width 1 sends no notice.
    Value = std::max(1, Value);
    if (FWidth == Value)
        return;
    FWidth = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value)
{
    if (FStyle == Value)
        return;
    FStyle = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value)
{
    if (FMode == Value)
        return;
    FMode = Value;
    Changed();
}

void TPen::Assign(const TPersistent* Source)
{
    const auto* Pen = dynamic_cast<const TPen*>(Source);
    if (!Pen) {
        TPersistent::Assign(Source);
        return;
    }
    FColor = Pen->FColor;
    FWidth = Pen->FWidth;
    FStyle = Pen->FStyle;
    FMode = Pen->FMode;
    Changed();
}

void TPen::Changed()
{
    if (OnChange)
        OnChange(this);
}
