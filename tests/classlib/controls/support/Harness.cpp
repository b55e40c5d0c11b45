/*
 * Turns a test's calls into raw input events and hands them to the application's dispatcher or its
 * queue. The mouse and keyboard helpers fill in an event and end in Deliver, which stamps the
 * modifier state and keeps the desktop's keyboard in step. Times come from the manual clock, so
 * they change only when the clock is moved. Forms made here belong to the application and go away
 * with it.
 */
#include "classlib/controls/support/Harness.h"

#include "classlib/controls/Control.h"
#include "classlib/controls/Form.h"
#include "classlib/graphics/DesktopPalette.h"
#include "classlib/graphics/ImageFiles.h"
#include "classlib/graphics/TextEngine.h"
#include "classlib/system/KeyboardState.h"

#include <cctype>
#include <optional>
#include <stdexcept>

// FClock and FDesktop are declared before the two scopes, so they exist when the platform is
// installed and outlive it. Destruction runs the other way: the application scope ends first,
// while its desktop is still in place.
THarness::THarness()
    : FPlatform({&TextEngine(), &ImageFiles(), &DesktopPalette(), &FDesktop, &FClock, &FDesktop})
{
}

TForm* THarness::NewForm(int ClientWidth, int ClientHeight)
{
    auto* Form = new TForm(Application);
    Form->SetBounds(100, 100, ClientWidth, ClientHeight);
    Form->Show();
    return Form;
}

THeadlessWindow& THarness::Window(TForm* Form)
{
    auto* Window = dynamic_cast<THeadlessWindow*>(Form->Window());
    // A form with no window yet gives a null pointer, and the cast keeps it null, so that case
    // ends here too.
    if (!Window)
        throw std::logic_error("The form has not been shown yet");
    return *Window;
}

namespace {

// The modifier flag of a modifier key, else none.
std::optional<TShiftStateFlag> ModifierOf(WORD Key)
{
    switch (Key) {
    case VK_SHIFT: return ssShift;
    case VK_CONTROL: return ssCtrl;
    case VK_MENU: return ssAlt;
    default: return std::nullopt;
    }
}

}

void THarness::Deliver(TForm& Form, TRawEvent Event, TDelivery Delivery)
{
    // Stamped when made, as a desktop does; the press or release of a
    // modifier key itself carries the state from before it.
    Event.Modifiers = FModifiers;
    // Mouse events leave KeysDown alone, and the size test keeps a key code of 256 or more from
    // making set throw.
    const bool KeyEvent = Event.Kind == TRawEventKind::KeyDown || Event.Kind == TRawEventKind::KeyUp;
    if (KeyEvent && Event.Key < FDesktop.KeysDown.size())
        FDesktop.KeysDown.set(Event.Key, Event.Kind == TRawEventKind::KeyDown);
    // Changing FModifiers after the stamp means that Shift down carries no ssShift, the next key
    // does, and Shift up still does.
    if (const auto Modifier = ModifierOf(Event.Key)) {
        if (Event.Kind == TRawEventKind::KeyDown)
            FModifiers.Include(*Modifier);
        else if (Event.Kind == TRawEventKind::KeyUp)
            FModifiers.Exclude(*Modifier);
    }
    // Keyboard state has already changed by now, even for a posted event that is handled later.
    // The event keeps the modifiers it was stamped with.
    if (Delivery == TDelivery::Post)
        Application->PostInput(Form, Event);
    else
        Application->Input().Dispatch(Form, Event);
}

void THarness::Mouse(TRawEventKind Kind, TControl* Control, TPoint Pos, TMouseButton Button, TDelivery Delivery)
{
    TForm* Form = GetParentForm(Control);
    if (!Form)
        throw std::logic_error("The control is on no form");
    TRawEvent Event;
    Event.Kind = Kind;
    Event.Button = Button;
    // Goes through screen coordinates because the dispatcher is given positions relative to the
    // form. For a control at (10, 20) on the form, (5, 5) becomes (15, 25).
    Event.Pos = Form->ScreenToClient(Control->ClientToScreen(Pos));
    // Two clicks with no Advance between them carry the same time.
    Event.Time = FClock.Elapsed();
    Deliver(*Form, Event, Delivery);
}

void THarness::MouseDown(TControl* Control, TPoint Pos, TMouseButton Button, TDelivery Delivery)
{
    Mouse(TRawEventKind::MouseDown, Control, Pos, Button, Delivery);
}

void THarness::MouseUp(TControl* Control, TPoint Pos, TMouseButton Button, TDelivery Delivery)
{
    Mouse(TRawEventKind::MouseUp, Control, Pos, Button, Delivery);
}

void THarness::MouseMove(TControl* Control, TPoint Pos, TDelivery Delivery)
{
    Mouse(TRawEventKind::MouseMove, Control, Pos, mbLeft, Delivery);
}

void THarness::Click(TControl* Control, TPoint Pos, TMouseButton Button, TDelivery Delivery)
{
    MouseDown(Control, Pos, Button, Delivery);
    MouseUp(Control, Pos, Button, Delivery);
}

void THarness::KeyDown(TForm* Form, WORD Key, const std::string& Text, bool Repeat, TDelivery Delivery)
{
    TRawEvent Event;
    Event.Kind = TRawEventKind::KeyDown;
    Event.Key = Key;
    Event.Text = Text;
    Event.Repeat = Repeat;
    Event.Time = FClock.Elapsed();
    Deliver(*Form, Event, Delivery);
}

void THarness::KeyUp(TForm* Form, WORD Key, TDelivery Delivery)
{
    TRawEvent Event;
    Event.Kind = TRawEventKind::KeyUp;
    Event.Key = Key;
    Event.Time = FClock.Elapsed();
    Deliver(*Form, Event, Delivery);
}

void THarness::Type(TForm* Form, char Char, TDelivery Delivery)
{
    // The character functions are undefined for negative values, which a plain char can hold.
    const auto C = static_cast<unsigned char>(Char);
    const bool Capital = std::isupper(C) != 0;
    // Both 'a' and 'A' give key 65; only the text and the Shift around it differ. 'A' becomes
    // Shift down, 65 down with text "A", 65 up, Shift up.
    const WORD Key = Char == '\r' ? VK_RETURN : static_cast<WORD>(std::toupper(C));
    if (Capital)
        KeyDown(Form, VK_SHIFT, {}, false, Delivery);
    KeyDown(Form, Key, std::string(1, Char), false, Delivery);
    KeyUp(Form, Key, Delivery);
    if (Capital)
        KeyUp(Form, VK_SHIFT, Delivery);
}

void THarness::SwitchToOtherProgram(TKeysAway Keys)
{
    // The keys are cleared before the forms hear of the switch, and no KeyUp is delivered for
    // them. With Held both records stay, so SwitchBackTo reports the keys as still down.
    if (Keys == TKeysAway::Released) {
        FModifiers = {};
        FDesktop.KeysDown.reset();
    }
    FDesktop.SwitchToOtherProgram();
}

void THarness::Press(TForm* Form, WORD VirtualKey)
{
    const std::pair<WORD, TMouseButton> Buttons[] = {{VK_LBUTTON, mbLeft}, {VK_RBUTTON, mbRight}, {VK_MBUTTON, mbMiddle}};
    for (const auto& [ButtonKey, Button] : Buttons)
        if (VirtualKey == ButtonKey) {
            // The form itself is the target control, so (5, 5) needs no offset.
            MouseDown(Form, {5, 5}, Button);
            return;
        }
    KeyDown(Form, VirtualKey);
}

uint32_t THarness::Pixel(TForm* Form, int X, int Y)
{
    Form->UpdateImage();
    return Form->Image().Pixel(X, Y);
}
