#pragma once

#include "classlib/controls/ControlTypes.h"
#include "classlib/controls/RawEvent.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>

// How the window procedure reads Windows input messages; free of windows.h,
// so that tests check it with the message numbers spelled out.

// The key the control layer knows for a key message's virtual key, 0 for keys
// it does not know. The keypad's digits count as the digits.
uint16_t ControlKeyOf(unsigned VirtualKey);

// The keys the control layer knows that are down, by its names, from
// whether each of Windows' virtual keys is down.
std::bitset<256> ControlKeysDown(const std::function<bool(unsigned VirtualKey)>& Down);

TShiftState ModifiersOf(bool Shift, bool Ctrl, bool Alt);

struct TMouseMessage {
    TRawEventKind Kind = TRawEventKind::MouseMove;
    TMouseButton Button = mbLeft;
};

// What a client-area mouse message stands for; nothing for other messages.
// Double-click messages are presses: the control layer tells double clicks
// by itself.
std::optional<TMouseMessage> MouseMessageOf(unsigned Message);

// The client point packed into a mouse message's lParam, signed: it lies
// left of or above the window while the mouse is captured there.
TPoint MousePointOf(intptr_t LParam);
