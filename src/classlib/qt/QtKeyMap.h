#pragma once

#include <cstdint>

// The virtual key of a Qt key code, 0 for keys the control layer does not know.
uint16_t VirtualKeyOf(int QtKey);
