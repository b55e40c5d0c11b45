#pragma once

#include "classlib/controls/WinControl.h"

// A windowed control that paints itself on its canvas.
class TCustomControl : public TWinControl {
public:
    using TWinControl::TWinControl;

    // Draws in the control's client coordinates, clipped to the control.
    TCanvas* Canvas() const { return WindowCanvas(); }

protected:
    virtual void Paint();
    void PaintWindow() override;
};
