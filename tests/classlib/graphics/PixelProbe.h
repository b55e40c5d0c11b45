#pragma once

#include "classlib/core/Types.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/Color.h"
#include "classlib/graphics/Font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// The bounding box of the pixels whose colour (low 24 bits) differs from
// Background; an empty rectangle when there are none.
inline TRect InkBox(const TBitmap& Bitmap, uint32_t Background)
{
    TRect Box{Bitmap.Width(), Bitmap.Height(), 0, 0};
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        for (int X = 0; X < Bitmap.Width(); ++X) {
            if (Bitmap.Pixel(X, Y) != Background) {
                Box.Left = std::min(Box.Left, X);
                Box.Top = std::min(Box.Top, Y);
                Box.Right = std::max(Box.Right, X + 1);
                Box.Bottom = std::max(Box.Bottom, Y + 1);
            }
        }
    }
    return Box.IsEmpty() ? TRect{} : Box;
}

// How many pixels inside Area have exactly the colour Pixel.
inline int CountPixels(const TBitmap& Bitmap, uint32_t Pixel, const TRect& Area)
{
    int Count = 0;
    for (int Y = Area.Top; Y < Area.Bottom; ++Y) {
        for (int X = Area.Left; X < Area.Right; ++X)
            Count += Bitmap.Pixel(X, Y) == Pixel ? 1 : 0;
    }
    return Count;
}

// A white bitmap with its canvas. The test program's platform gives the
// classic system colours and a 96 pixels-per-inch screen, so that every
// expected pixel is fixed.
class CanvasTest : public ::testing::Test {
protected:
    static constexpr uint32_t White = 0x00FFFFFF;
    static constexpr uint32_t Black = 0x00000000;

    void SetUp() override
    {
        Bitmap.SetSize(60, 40);
        Canvas = Bitmap.Canvas();
    }

    void TearDown() override
    {
        if (HasFailure())
            Bitmap.SaveToFile(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-failed.png");
    }

    TBitmap Bitmap;
    TCanvas* Canvas = nullptr;
};
