#include "classlib/linux/QtKeyMap.h"

#include "classlib/system/KeyboardState.h"

#include <Qt>

#include <X11/keysym.h>

#include <array>
#include <string_view>

uint16_t VirtualKeyOf(int QtKey)
{
    if ((QtKey >= Qt::Key_A && QtKey <= Qt::Key_Z) || (QtKey >= Qt::Key_0 && QtKey <= Qt::Key_9))
        return static_cast<uint16_t>(QtKey);
    if (QtKey >= Qt::Key_F1 && QtKey <= Qt::Key_F24)
        return static_cast<uint16_t>(VK_F1 + (QtKey - Qt::Key_F1));
    switch (QtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Menu: return VK_APPS;
    default: return 0;
    }
}

uint16_t VirtualKeyOf(int QtKey, uint32_t ScanCode)
{
    const uint16_t Key = VirtualKeyOf(QtKey);
    return Key ? Key : VirtualKeyAt(ScanCode);
}

uint16_t VirtualKeyAt(uint32_t ScanCode)
{
    // The main block row by row, each from the evdev code of its first key.
    struct TRow {
        uint32_t First;
        std::string_view Keys;
    };
    static constexpr std::array<TRow, 5> Rows{{
        {2, "1234567890\xBD\xBB"},
        {16, "QWERTYUIOP\xDB\xDD"},
        {30, "ASDFGHJKL\xBA\xDE\xC0"},
        {43, "\xDCZXCVBNM\xBC\xBE\xBF"},
        {86, "\xE2"},
    }};
    constexpr uint32_t EvdevOffset = 8;
    for (const TRow& Row : Rows)
        if (ScanCode >= Row.First + EvdevOffset && ScanCode - Row.First - EvdevOffset < Row.Keys.size())
            return static_cast<unsigned char>(Row.Keys[ScanCode - Row.First - EvdevOffset]);
    return 0;
}

uint16_t VirtualKeyOfKeysym(uint32_t Keysym)
{
    if ((Keysym >= XK_0 && Keysym <= XK_9) || (Keysym >= XK_A && Keysym <= XK_Z))
        return static_cast<uint16_t>(Keysym);
    if (Keysym >= XK_a && Keysym <= XK_z)
        return static_cast<uint16_t>(Keysym - XK_a + 'A');
    if (Keysym >= XK_KP_0 && Keysym <= XK_KP_9)
        return static_cast<uint16_t>('0' + (Keysym - XK_KP_0));
    if (Keysym >= XK_F1 && Keysym <= XK_F24)
        return static_cast<uint16_t>(VK_F1 + (Keysym - XK_F1));
    switch (Keysym) {
    case XK_BackSpace: return VK_BACK;
    case XK_Tab:
    case XK_ISO_Left_Tab: return VK_TAB;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Shift_L:
    case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L:
    case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R: return VK_MENU;
    case XK_Pause: return VK_PAUSE;
    case XK_Caps_Lock: return VK_CAPITAL;
    case XK_Escape: return VK_ESCAPE;
    case XK_space: return VK_SPACE;
    case XK_Prior:
    case XK_KP_Prior: return VK_PRIOR;
    case XK_Next:
    case XK_KP_Next: return VK_NEXT;
    case XK_End:
    case XK_KP_End: return VK_END;
    case XK_Home:
    case XK_KP_Home: return VK_HOME;
    case XK_Left:
    case XK_KP_Left: return VK_LEFT;
    case XK_Up:
    case XK_KP_Up: return VK_UP;
    case XK_Right:
    case XK_KP_Right: return VK_RIGHT;
    case XK_Down:
    case XK_KP_Down: return VK_DOWN;
    case XK_Insert:
    case XK_KP_Insert: return VK_INSERT;
    case XK_Delete:
    case XK_KP_Delete: return VK_DELETE;
    case XK_Menu: return VK_APPS;
    default: return 0;
    }
}

std::bitset<256> VirtualKeysDown(std::span<const uint8_t, 32> KeyCodesDown,
                                 const std::function<uint32_t(uint32_t KeyCode, int Level)>& KeysymOf)
{
    std::bitset<256> Down;
    for (uint32_t KeyCode = 0; KeyCode < 256; ++KeyCode) {
        if (!(KeyCodesDown[KeyCode / 8] & (1u << (KeyCode % 8))))
            continue;
        // A key event names the key by the level the modifiers chose, or by
        // its place.
        for (const uint16_t Key : {VirtualKeyOfKeysym(KeysymOf(KeyCode, 0)), VirtualKeyOfKeysym(KeysymOf(KeyCode, 1)),
                                   VirtualKeyAt(KeyCode)})
            if (Key)
                Down.set(Key);
    }
    return Down;
}
