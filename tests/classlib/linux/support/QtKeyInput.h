#pragma once

#include <cstdint>
#include <string>

class TFormWindow;

// Hands Qt's window of a form a key event of Space as the desktop delivers
// it: a press or a release with its timestamp, flagged as Qt's own
// auto-repeat or not.
void SendSpaceKeyEvent(TFormWindow& Window, bool Press, uint64_t Time, bool QtAutoRepeat);

// Hands Qt's window of a form a key event as X delivers it: Qt's key code,
// the X key code, the text the key types, whether Alt is held, and the
// timestamp.
void SendKeyEvent(TFormWindow& Window, bool Press, int QtKey, uint32_t ScanCode, const std::string& Text, bool Alt,
                  uint64_t Time);

// Tells the program, as Qt does, that another program has taken the
// keyboard (Active false) or that the program has it back.
void SendApplicationState(bool Active);

// Once the next popup menu has opened, hands it Input and then dismisses it:
// for each character in turn, Space pressed ('+') or released ('-'), the
// left mouse button released ('r'), as the desktop delivers them to the
// menu that holds the keyboard and the mouse.
void DismissNextPopupMenuAfter(const std::string& Input);
