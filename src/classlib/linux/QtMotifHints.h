#pragma once

#include "classlib/controls/Form.h"

#include <cstdint>

class QWidget;

// What an X11 window manager is asked to draw around a window and to offer
// for it. Qt derives these from its window flags but always adds resizing,
// so a fixed-size form would get resize handles and, from some window
// managers, a maximise box that its border icons do not have.
struct TMotifHints {
    uint32_t Functions = 0;
    uint32_t Decorations = 0;
    friend bool operator==(const TMotifHints&, const TMotifHints&) = default;
};

TMotifHints MotifHintsFor(TFormBorderStyle Style, TBorderIcons Icons);

// Sets the hints of Window (created by now) to exactly Hints; on a desktop
// other than X11 it does nothing.
void ApplyMotifHints(QWidget& Window, const TMotifHints& Hints);
