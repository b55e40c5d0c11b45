#pragma once

#include <array>
#include <cstdint>

// Virtual key codes: mouse buttons, the keys the controls act on, and the
// letters and digits, whose codes are their upper-case ASCII characters.
inline constexpr uint16_t VK_LBUTTON = 0x01;
inline constexpr uint16_t VK_RBUTTON = 0x02;
inline constexpr uint16_t VK_MBUTTON = 0x04;
inline constexpr uint16_t VK_BACK = 0x08;
inline constexpr uint16_t VK_TAB = 0x09;
inline constexpr uint16_t VK_RETURN = 0x0D;
inline constexpr uint16_t VK_SHIFT = 0x10;
inline constexpr uint16_t VK_CONTROL = 0x11;
inline constexpr uint16_t VK_MENU = 0x12;
inline constexpr uint16_t VK_PAUSE = 0x13;
inline constexpr uint16_t VK_CAPITAL = 0x14;
inline constexpr uint16_t VK_ESCAPE = 0x1B;
inline constexpr uint16_t VK_SPACE = 0x20;
inline constexpr uint16_t VK_PRIOR = 0x21;
inline constexpr uint16_t VK_NEXT = 0x22;
inline constexpr uint16_t VK_END = 0x23;
inline constexpr uint16_t VK_HOME = 0x24;
inline constexpr uint16_t VK_LEFT = 0x25;
inline constexpr uint16_t VK_UP = 0x26;
inline constexpr uint16_t VK_RIGHT = 0x27;
inline constexpr uint16_t VK_DOWN = 0x28;
inline constexpr uint16_t VK_INSERT = 0x2D;
inline constexpr uint16_t VK_DELETE = 0x2E;
inline constexpr uint16_t VK_APPS = 0x5D;
inline constexpr uint16_t VK_F1 = 0x70;

// The state of every key and mouse button: 0x80 while down, 0x01 toggled by
// each press.
class TKeyboardState {
public:
    // High bit (0x8000) set while the key is down; low bit toggled by each press.
    int16_t KeyState(int VirtualKey) const;
    bool Pressed(int VirtualKey) const { return (KeyState(VirtualKey) & 0x8000) != 0; }
    // 256 entries.
    void CopyTo(uint8_t KeyState[256]) const;

    // Records a press or release; a press of a key already down (a repeat)
    // does not toggle it again.
    void SetPressed(int VirtualKey, bool Down);

private:
    std::array<uint8_t, 256> FKeys{};
};
