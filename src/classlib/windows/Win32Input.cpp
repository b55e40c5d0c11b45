/*
 * Translates Windows' key and mouse message values into the control layer's own, without keeping
 * any state. ControlKeyOf decides which keys are known and under what number, and ControlKeysDown
 * builds its set through it, so single keys and the whole keyboard state agree. MouseMessageOf and
 * MousePointOf split a mouse message into its kind and button, and its place.
 */
#include "classlib/windows/Win32Input.h"

#include "classlib/system/KeyboardState.h"
#include "classlib/windows/Win32Api.h"

uint16_t ControlKeyOf(unsigned VirtualKey)
{
    // Windows numbers these keys by their ASCII codes, so the character ranges can be compared
    // directly.
    if ((VirtualKey >= 'A' && VirtualKey <= 'Z') || (VirtualKey >= '0' && VirtualKey <= '9'))
        return static_cast<uint16_t>(VirtualKey);
    // VK_NUMPAD7 is 0x67, 7 above VK_NUMPAD0, and becomes '7', 0x37.
    if (VirtualKey >= VK_NUMPAD0 && VirtualKey <= VK_NUMPAD9)
        return static_cast<uint16_t>('0' + (VirtualKey - VK_NUMPAD0));
    if (VirtualKey >= VK_F1 && VirtualKey <= VK_F24)
        return static_cast<uint16_t>(VirtualKey);
    switch (VirtualKey) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_PAUSE:
    case VK_CAPITAL:
    case VK_ESCAPE:
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_APPS:
    // The keys that type punctuation or a national letter, named by their
    // place on a US keyboard.
    case VK_OEM_1:
    case VK_OEM_PLUS:
    case VK_OEM_COMMA:
    case VK_OEM_MINUS:
    case VK_OEM_PERIOD:
    case VK_OEM_2:
    case VK_OEM_3:
    case VK_OEM_4:
    case VK_OEM_5:
    case VK_OEM_6:
    case VK_OEM_7:
    case VK_OEM_8:
    case VK_OEM_102: return static_cast<uint16_t>(VirtualKey);
    default: return 0;
    }
}

std::bitset<256> ControlKeysDown(const std::function<bool(unsigned VirtualKey)>& Down)
{
    std::bitset<256> Keys;
    // The bit set is that of the translated key, so keypad 7 and the upper 7 share one bit, which
    // is set when either is down. Left and right variants such as VK_LSHIFT translate to 0 and are
    // skipped; VK_SHIFT covers both.
    for (unsigned VirtualKey = 1; VirtualKey < 256; ++VirtualKey)
        if (const uint16_t Key = ControlKeyOf(VirtualKey); Key && Down(VirtualKey))
            Keys.set(Key);
    return Keys;
}

TShiftState ModifiersOf(bool Shift, bool Ctrl, bool Alt)
{
    TShiftState State;
    if (Shift)
        State.Include(ssShift);
    if (Ctrl)
        State.Include(ssCtrl);
    if (Alt)
        State.Include(ssAlt);
    return State;
}

std::optional<TMouseMessage> MouseMessageOf(unsigned Message)
{
    using enum TRawEventKind;
    switch (Message) {
    // A move has no button of its own; mbLeft only fills the field.
    case WM_MOUSEMOVE: return TMouseMessage{MouseMove, mbLeft};
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return TMouseMessage{MouseDown, mbLeft};
    case WM_LBUTTONUP: return TMouseMessage{MouseUp, mbLeft};
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: return TMouseMessage{MouseDown, mbRight};
    case WM_RBUTTONUP: return TMouseMessage{MouseUp, mbRight};
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: return TMouseMessage{MouseDown, mbMiddle};
    case WM_MBUTTONUP: return TMouseMessage{MouseUp, mbMiddle};
    default: return std::nullopt;
    }
}

TPoint MousePointOf(intptr_t LParam)
{
    const auto Packed = static_cast<uint32_t>(LParam);
    // The casts to 16 bits bring the sign back: 0x0014FFFB gives X = -5 and Y = 20. Without them X
    // would be 65531.
    return {static_cast<int16_t>(Packed & 0xFFFF), static_cast<int16_t>(Packed >> 16)};
}
