#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <span>

// The virtual key of a Qt key code, 0 for keys the control layer does not know.
uint16_t VirtualKeyOf(int QtKey);

// The virtual key of a key event: by the key Qt names, else by the place
// of the key (VirtualKeyAt).
uint16_t VirtualKeyOf(int QtKey, uint32_t ScanCode);

// The virtual key of the key at this place on the keyboard, for the keys Qt
// names by what they type (national letters, punctuation): ScanCode is the
// X key code (the evdev code plus 8), and the name is the one Windows gives
// the key at that place on a US keyboard. 0 elsewhere.
uint16_t VirtualKeyAt(uint32_t ScanCode);

// The virtual key of an X keysym, 0 for keys the control layer does not know.
uint16_t VirtualKeyOfKeysym(uint32_t Keysym);

// The virtual keys down, from the X server's map of the key codes down (one
// bit a key code) and the keysyms of each key code's first two levels.
std::bitset<256> VirtualKeysDown(std::span<const uint8_t, 32> KeyCodesDown,
                                 const std::function<uint32_t(uint32_t KeyCode, int Level)>& KeysymOf);
