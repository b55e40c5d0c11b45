// Ink over a pixel, all four bytes at once, against the rounding worked out
// byte by byte: every byte value under every coverage, in each byte position.
#include "classlib/graphics/TextRun.h"

#include <gtest/gtest.h>

namespace {

// Byte B of the old pixel under ink of coverage A: B * (255 - A) / 255 rounded.
uint32_t LeftOver(uint32_t B, uint32_t A)
{
    const uint32_t T = B * (255 - A);
    return (T + (T >> 8) + 0x80) >> 8;
}

}

TEST(InkOver, EveryByteUnderEveryCoverageRoundsOnItsOwn)
{
    for (uint32_t A = 0; A < 256; ++A) {
        // Ink premultiplied: no channel above its coverage.
        const uint32_t Ink = A << 24 | (A / 2) << 16 | A << 8 | (A / 3);
        for (uint32_t B = 0; B < 256; ++B) {
            const uint32_t Others = 255 - B;
            for (int Shift = 0; Shift < 32; Shift += 8) {
                const uint32_t Old = (B << Shift) | ((Others * 0x01010101u) & ~(0xFFu << Shift));
                uint32_t Expected = 0;
                for (int K = 0; K < 32; K += 8)
                    Expected |= ((Ink >> K & 0xFF) + LeftOver(Old >> K & 0xFF, A)) << K;
                ASSERT_EQ(InkOver(Ink, Old), Expected) << "coverage " << A << " byte " << B << " at " << Shift;
            }
        }
    }
}
