#pragma once

#include "classlib/controls/Control.h"

#include <memory>

class TCanvas;

// A control without a window of its own: it paints on its parent's area,
// after the parent and below the parent's windowed children.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;

    // Draws in the control's client coordinates, clipped to the control.
    TCanvas* Canvas() const;

protected:
    virtual void Paint();
    void PaintTo(const TRect& FormClip) override;

private:
    mutable std::unique_ptr<TCanvas> FCanvas;
    bool FPainting = false;
};
