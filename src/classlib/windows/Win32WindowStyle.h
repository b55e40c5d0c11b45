#pragma once

#include "classlib/controls/Form.h"

#include <cstdint>

// The window styles of a form's border: the frame, the title bar and the
// buttons on it.
struct TWindowStyle {
    uint32_t Style = 0;
    uint32_t ExStyle = 0;
    friend bool operator==(const TWindowStyle&, const TWindowStyle&) = default;
};

// The minimise and maximise boxes come only with the system menu, and a
// dialog frame has neither; only the sizeable borders can be resized.
TWindowStyle WindowStyleFor(TFormBorderStyle Style, TBorderIcons Icons);

bool BorderIsSizeable(TFormBorderStyle Style);
