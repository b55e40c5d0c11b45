#pragma once

#include "classlib/graphics/Pen.h"

#include <array>
#include <cstdint>

// A ternary raster operation: Code is the truth table over pattern (bit 2 of
// the table index), source (bit 1) and destination (bit 0), applied bit by
// bit to the colour channels.
constexpr uint32_t ApplyRop3(uint8_t Code, uint32_t P, uint32_t S, uint32_t D)
{
    uint32_t Result = 0;
    for (int I = 0; I < 8; ++I) {
        if ((Code >> I & 1) != 0)
            Result |= ((I & 4) != 0 ? P : ~P) & ((I & 2) != 0 ? S : ~S) & ((I & 1) != 0 ? D : ~D);
    }
    return Result & 0x00FFFFFF;
}

// True when the operation reads the source at all.
constexpr bool RopUsesSource(uint8_t Code)
{
    return ((Code >> 2) & 0x33) != (Code & 0x33);
}

// The pen mode as a raster operation over pen (as pattern) and destination.
constexpr uint8_t PenModeRop(TPenMode Mode)
{
    // The binary truth tables over pen (bit 1) and destination (bit 0).
    constexpr std::array<uint8_t, 16> Binary{
        0x0, 0xF, 0xA, 0x5, 0xC, 0x3, 0xD, 0x4, 0xB, 0x2, 0xE, 0x1, 0x8, 0x7, 0x6, 0x9};
    const uint8_t Table = Binary[Mode];
    uint8_t Code = 0;
    for (int I = 0; I < 8; ++I) {
        const int Index = (I >> 2) << 1 | (I & 1);
        if ((Table >> Index & 1) != 0)
            Code |= static_cast<uint8_t>(1 << I);
    }
    return Code;
}
