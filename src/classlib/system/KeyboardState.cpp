/*
 * Keeps one state byte per virtual key, changed by SetPressed and read back singly or as a whole
 * table; codes outside 0 to 255 are ignored and read as up.
 */
#include "classlib/system/KeyboardState.h"

#include <algorithm>

namespace {

constexpr uint8_t DownBit = 0x80;
constexpr uint8_t ToggleBit = 0x01;

bool ValidKey(int VirtualKey)
{
    return VirtualKey >= 0 && VirtualKey < 256;
}

}

int16_t TKeyboardState::KeyState(int VirtualKey) const
{
    if (!ValidKey(VirtualKey))
        return 0;
    const uint8_t State = FKeys[static_cast<size_t>(VirtualKey)];
    return static_cast<int16_t>(((State & DownBit) ? 0x8000 : 0) | (State & ToggleBit));
}

void TKeyboardState::CopyTo(uint8_t KeyState[256]) const
{
    std::copy(FKeys.begin(), FKeys.end(), KeyState);
}

void TKeyboardState::SetPressed(int VirtualKey, bool Down)
{
    if (!ValidKey(VirtualKey))
        return;
    uint8_t& State = FKeys[static_cast<size_t>(VirtualKey)];
    // The old state is tested before it is overwritten: from 0x00 a press gives 0x81, the release
    // 0x01, the next press 0x80.
    if (Down && !(State & DownBit))
        State ^= ToggleBit;
    State = static_cast<uint8_t>(Down ? (State | DownBit) : (State & ~DownBit));
}
