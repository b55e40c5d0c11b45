#pragma once

#include "classlib/controls/CustomControl.h"

class TClassInfo;

// A windowed control framed by two bevels, an outer and an inner one, with
// a caption in the middle. The base of the bevel push button.
class TCustomPanel : public TCustomControl {
public:
    explicit TCustomPanel(TComponent* AOwner);
    // The published properties, in stored order.
    static const TClassInfo& ClassInfo();

    // Setting either bevel always stores it and repaints, even when the
    // value does not change.
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut Value);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut Value);
    int BevelWidth() const { return FBevelWidth; }
    // Values below 1 count as 1.
    void SetBevelWidth(int Value);
    // bsSingle draws a one-pixel line in clWindowFrame around the bevels.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

protected:
    // Border, outer bevel, inner bevel, the rest filled with Color, and the
    // caption centred vertically and placed by Alignment.
    void Paint() override;
    // Draws the single border, when the panel has one, at the edge of R and
    // shrinks R to the area inside it.
    void PaintBorder(TRect& R);

private:
    void DrawBevel(TRect& R, TBevelCut Bevel);

    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    TBorderStyle FBorderStyle = bsNone;
    TAlignment FAlignment = taCenter;
};
