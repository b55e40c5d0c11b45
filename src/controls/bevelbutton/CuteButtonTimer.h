#pragma once

#include "classlib/controls/Timer.h"

class TCuteButton;

// The one-shot delay of a bevel button's drop-down menu. The button that
// armed it owns it and handles its tick.
class TCuteButtonTimer : public TTimer {
public:
    using TTimer::TTimer;

    TCuteButton* FCuteButton = nullptr;
};
