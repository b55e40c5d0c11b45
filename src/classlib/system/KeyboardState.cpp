#include "classlib/system/KeyboardState.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint8_t DownBit = 0x80;
constexpr uint8_t ToggleBit = 0x01;

std::array<uint8_t, 256> Keys{};

bool ValidKey(int VirtualKey)
{
    return VirtualKey >= 0 && VirtualKey < 256;
}

}

int16_t GetKeyState(int VirtualKey)
{
    if (!ValidKey(VirtualKey))
        return 0;
    const uint8_t State = Keys[static_cast<size_t>(VirtualKey)];
    return static_cast<int16_t>(((State & DownBit) ? 0x8000 : 0) | (State & ToggleBit));
}

void GetKeyboardState(uint8_t KeyState[256])
{
    std::copy(Keys.begin(), Keys.end(), KeyState);
}

void SetKeyPressed(int VirtualKey, bool Down)
{
    if (!ValidKey(VirtualKey))
        return;
    uint8_t& State = Keys[static_cast<size_t>(VirtualKey)];
    if (Down && !(State & DownBit))
        State ^= ToggleBit;
    State = static_cast<uint8_t>(Down ? (State | DownBit) : (State & ~DownBit));
}

bool KeyPressed(int VirtualKey)
{
    return (GetKeyState(VirtualKey) & 0x8000) != 0;
}

void ResetKeyboardState()
{
    Keys.fill(0);
}
