#pragma once

#include "classlib/controls/Application.h"
#include "classlib/controls/InputDispatch.h"
#include "classlib/controls/Platform.h"
#include "classlib/controls/support/HeadlessDesktop.h"
#include "classlib/controls/support/ManualClock.h"

#include <cstdint>
#include <string>

class TControl;
class TForm;

// The input state of the program's application, for a test that holds no
// control to ask.
inline TInputDispatch& ProgramInput()
{
    return Application->Input();
}

// How synthetic input reaches the controls: handled at once, or queued and
// handled at the next ProcessMessages (or inside a modal loop), as input
// that arrives while a handler runs.
enum class TDelivery { Send, Post };

// What becomes of the keys held when the user turns to another program.
enum class TKeysAway { Released, Held };

// The headless test harness. For its lifetime it puts a fresh application
// (and with it a fresh keyboard, mouse and capture state) on a headless
// desktop with a manual clock, and records error boxes and shell opens.
// Input goes through the same dispatch as the desktop's, carrying the
// modifier keys the harness has pressed, as a desktop reports them, and
// goes down or up on the desktop's keyboard.
// Everything the application owns is freed when the harness ends, and every
// platform part it installed is put back. Text, image files and the system
// colours are the test program's: it links Qt's
// (classlib/linux/support/QtTestPlatform.cpp) or headless ones
// (layering/HeadlessPlatform.cpp).
class THarness {
public:
    THarness();
    THarness(const THarness&) = delete;
    THarness& operator=(const THarness&) = delete;

    THeadlessDesktop& Desktop() { return FDesktop; }
    TManualClock& Clock() { return FClock; }

    // A form owned by the application, with this client size, at (100, 100), shown.
    TForm* NewForm(int ClientWidth = 200, int ClientHeight = 100);
    THeadlessWindow& Window(TForm* Form);

    // Mouse input at Pos in Control's client coordinates.
    void MouseDown(TControl* Control, TPoint Pos, TMouseButton Button = mbLeft, TDelivery Delivery = TDelivery::Send);
    void MouseUp(TControl* Control, TPoint Pos, TMouseButton Button = mbLeft, TDelivery Delivery = TDelivery::Send);
    void MouseMove(TControl* Control, TPoint Pos, TDelivery Delivery = TDelivery::Send);
    // Press and release at the same point.
    void Click(TControl* Control, TPoint Pos, TMouseButton Button = mbLeft, TDelivery Delivery = TDelivery::Send);
    // Keyboard input to Form's focused control. Text is what the key types
    // (Type derives it for letters, digits, space and Enter).
    void KeyDown(TForm* Form, WORD Key, const std::string& Text = {}, bool Repeat = false,
                 TDelivery Delivery = TDelivery::Send);
    void KeyUp(TForm* Form, WORD Key, TDelivery Delivery = TDelivery::Send);
    // Key down and up of the key that types Char (with Shift for capitals).
    void Type(TForm* Form, char Char, TDelivery Delivery = TDelivery::Send);
    // Presses a key, or a mouse button (VK_LBUTTON, VK_RBUTTON, VK_MBUTTON)
    // at Form's client point (5, 5), and leaves it down.
    void Press(TForm* Form, WORD VirtualKey);

    // The user turns to another program and releases there the keys held
    // here, or keeps holding them until coming back (see
    // THeadlessDesktop::SwitchToOtherProgram).
    void SwitchToOtherProgram(TKeysAway Keys = TKeysAway::Released);

    // Moves the clock, firing the timers that fall due.
    void Advance(int64_t Milliseconds) { FDesktop.Advance(Milliseconds); }
    void ProcessMessages() { Application->ProcessMessages(); }

    // The pixel at (X, Y) of Form's image (0x00RRGGBB), after painting
    // whatever is pending.
    uint32_t Pixel(TForm* Form, int X, int Y);

private:
    void Deliver(TForm& Form, TRawEvent Event, TDelivery Delivery);
    void Mouse(TRawEventKind Kind, TControl* Control, TPoint Pos, TMouseButton Button, TDelivery Delivery);

    // The modifier keys pressed through KeyDown and not yet released.
    TShiftState FModifiers;
    TManualClock FClock;
    THeadlessDesktop FDesktop{FClock};
    const TPlatformScope FPlatform;
    const TApplicationScope FApplication;
};
