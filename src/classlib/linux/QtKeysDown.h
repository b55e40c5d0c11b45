#pragma once

#include <bitset>

// The keys down on the desktop's keyboard now, by virtual key, whichever
// program they went to: the X server's own map of its keys. Without X
// (off-screen, Wayland) none are known down.
std::bitset<256> KeysDownOnDesktop();
