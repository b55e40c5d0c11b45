#include "classlib/controls/GraphicControl.h"

#include "classlib/graphics/Canvas.h"

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}

TGraphicControl::~TGraphicControl() = default;

TCanvas* TGraphicControl::Canvas() const
{
    return ControlCanvas(FCanvas, FPainting);
}

void TGraphicControl::Paint() {}

void TGraphicControl::PaintTo(const TRect& FormClip)
{
    const TRect Area = IntersectRect(FormClip, VisibleFormRect());
    if (Area.IsEmpty())
        return;
    // Pointed at the area being painted only: not at the whole control first.
    PrepareCanvas(*ControlCanvas(FCanvas, true), Area);
    const TFlagScope Painting(FPainting);
    Paint();
}
