#pragma once

#include "classlib/controls/ControlTypes.h"
#include "classlib/core/Types.h"

#include <cstdint>
#include <string>

enum class TRawEventKind { MouseDown, MouseUp, MouseMove, KeyDown, KeyUp };

// One piece of input as a form's desktop window receives it, before the
// control tree has seen it.
struct TRawEvent {
    TRawEventKind Kind = TRawEventKind::MouseMove;
    TMouseButton Button = mbLeft;
    // Mouse events: the point in the form's client coordinates (it may lie
    // outside the client area while a button is held).
    TPoint Pos;
    // Milliseconds on any steady clock; compares the presses of a double click.
    int64_t Time = 0;
    // Key events: the virtual key, and for a key-down the text it typed.
    WORD Key = 0;
    std::string Text;
    // The platform flags the key-down as a repeat of a held key; the
    // dispatcher tells repeats by itself as well.
    bool Repeat = false;
    // The modifier keys (ssShift, ssAlt, ssCtrl) the desktop saw held with
    // this event, so that a Shift pressed while another window had the focus
    // still counts. The press or release of a modifier key itself is told by
    // its own key event.
    TShiftState Modifiers;
};
