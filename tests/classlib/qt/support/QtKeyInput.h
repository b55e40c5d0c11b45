#pragma once

#include <cstdint>

class TFormWindow;

// Hands Qt's window of a form a key event of Space as the desktop delivers
// it: a press or a release with its timestamp, flagged as Qt's own
// auto-repeat or not.
void SendSpaceKeyEvent(TFormWindow& Window, bool Press, uint64_t Time, bool QtAutoRepeat);

// Tells the program, as Qt does, that another program has taken the
// keyboard (Active false) or that the program has it back.
void SendApplicationState(bool Active);
