#include "MainWindowLook.h"

#include <gtest/gtest.h>

#include <cmath>

int TMainWindowShot::Device(int Logical) const
{
    return static_cast<int>(std::floor(Logical * Scale + 0.5));
}

uint32_t TMainWindowShot::Pixel(int X, int Y) const
{
    const uint32_t First = Shot.Pixel(ClientX + Device(X), ClientY + Device(Y));
    for (int DY = Device(Y); DY < Device(Y + 1); ++DY)
        for (int DX = Device(X); DX < Device(X + 1); ++DX)
            if (Shot.Pixel(ClientX + DX, ClientY + DY) != First)
                return Mixed;
    return First;
}

void ExpectMainWindowLook(const TMainWindowShot& Window)
{
    const uint32_t Highlight = TrayButtonHighlight, Face = TrayButtonFace;
    // "CD  IN" is idle: one raised ring two pixels wide, highlight on the top
    // and left, shadow on the bottom and right, the top-right and bottom-left
    // corners in shadow.
    auto In = [&](int X, int Y) { return Window.Pixel(153 + X, Y); };
    const uint32_t Shadow = In(112, 24);
    EXPECT_NE(Shadow, Face);
    EXPECT_NE(Shadow, Highlight);
    for (int Y = 0; Y <= 23; ++Y)
        EXPECT_EQ(In(0, Y), Highlight) << Y;
    for (int Y = 1; Y <= 22; ++Y)
        EXPECT_EQ(In(1, Y), Highlight) << Y;
    for (int X = 0; X <= 111; ++X)
        EXPECT_EQ(In(X, 0), Highlight) << X;
    for (int Y = 0; Y <= 24; ++Y)
        EXPECT_EQ(In(112, Y), Shadow) << Y;
    for (int Y = 1; Y <= 23; ++Y)
        EXPECT_EQ(In(111, Y), Shadow) << Y;
    for (int X = 0; X <= 112; ++X)
        EXPECT_EQ(In(X, 24), Shadow) << X;
    EXPECT_EQ(In(2, 2), Face);

    // "CD  OUT" has the focus from the start, so it stands raised twice as wide.
    EXPECT_EQ(Window.Pixel(3, 3), Highlight);
    EXPECT_EQ(Window.Pixel(4, 4), Face);

    for (int X = 113; X <= 152; ++X)
        EXPECT_EQ(Window.Pixel(X, 24), 0x000000u) << X;

    // The caption of "CD  OUT" is there: white ink on the face.
    int Inked = 0;
    for (int Y = 4; Y < 21; ++Y)
        for (int X = 4; X < 109; ++X)
            Inked += Window.Pixel(X, Y) != Face ? 1 : 0;
    EXPECT_GT(Inked, 20);
}

void ExpectCaptionAtScreenResolution(const TMainWindowShot& Window)
{
    // Its ink has edge pixels of partial coverage, and at a larger scale it
    // is not made of blocks.
    int Partial = 0;
    int MixedPixels = 0;
    for (int Y = 4; Y < 21; ++Y) {
        for (int X = 4; X < 109; ++X) {
            const uint32_t P = Window.Shot.Pixel(Window.ClientX + Window.Device(X), Window.ClientY + Window.Device(Y));
            Partial += P != TrayButtonFace && P != 0xFFFFFF ? 1 : 0;
            MixedPixels += Window.Pixel(X, Y) == TMainWindowShot::Mixed ? 1 : 0;
        }
    }
    EXPECT_GT(Partial, 10);
    if (Window.Scale > 1) {
        EXPECT_GT(MixedPixels, 10);
    }
}
