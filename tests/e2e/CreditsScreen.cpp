/*
 * Judges the credits by the colours found at fixed places in a screenshot. CreditsPicture boils a
 * shot down to four letters, WatchCreditsRun collects those strings from repeated shots, and
 * ExpectCreditsAtScreenResolution looks at single pixels within scaled blocks. Positions are in
 * logical pixels and are multiplied by Scale before a pixel is read.
 */
#include "CreditsScreen.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Where the image lies in the box's client area, and its credit lines' tops.
constexpr int ImageLeft = 32 + 2;
constexpr int ImageTop = 6 + 2;
constexpr int ImageWidth = 349;
constexpr int ImageHeight = 117;
constexpr uint32_t ScreenColour = 0x8297A2;
constexpr int LineTops[] = {15, 40, 65, 90};
constexpr int LineHeight = 17;

}

std::string CreditsPicture(const TScreenshot& Box, int Scale)
{
    std::string Lines;
    for (const int Top : LineTops) {
        bool HasWhite = false, HasBlack = false;
        // The first line covers rows 23 to 39 at Scale 1, and 46 to 79 at Scale 2.
        for (int Y = (ImageTop + Top) * Scale; Y < (ImageTop + Top + LineHeight) * Scale; ++Y)
            for (int X = ImageLeft * Scale; X < (ImageLeft + ImageWidth) * Scale; ++X) {
                HasWhite |= Box.Pixel(X, Y) == 0xFFFFFF;
                HasBlack |= Box.Pixel(X, Y) == 0x000000;
            }
        Lines += HasBlack ? 'B' : HasWhite ? 'W' : '.';
    }
    return Lines;
}

std::vector<std::string> WatchCreditsRun(const TDesktopSession& Session, const std::string& BoxWindow, int Scale,
    std::chrono::milliseconds Limit)
{
    std::vector<std::string> Seen;
    bool BlackBlock = false;
    const auto Deadline = std::chrono::steady_clock::now() + Limit;
    while (std::chrono::steady_clock::now() < Deadline) {
        const std::string Now = CreditsPicture(ParseXwd(Session.Run({"xwd", "-silent", "-id", BoxWindow})), Scale);
        // Only neighbours are compared, so a picture that comes back later is listed again.
        if (Seen.empty() || Seen.back() != Now)
            Seen.push_back(Now);
        BlackBlock |= Now == "BBBB";
        // A white block seen before the black one does not end the watch.
        if (BlackBlock && Now == "WWWW")
            break;
    }
    return Seen;
}

void ExpectCreditsAtScreenResolution(const TScreenshot& Box, int Scale)
{
    // A block of one pixel can never be mixed.
    if (Scale == 1)
        return;
    int Ink = 0;
    int MixedBlocks = 0;
    for (int Y = ImageTop; Y < ImageTop + ImageHeight; ++Y)
        for (int X = ImageLeft; X < ImageLeft + ImageWidth; ++X) {
            const uint32_t Corner = Box.Pixel(X * Scale, Y * Scale);
            bool Mixed = false;
            for (int DY = 0; DY < Scale; ++DY)
                for (int DX = 0; DX < Scale; ++DX)
                    Mixed |= Box.Pixel(X * Scale + DX, Y * Scale + DY) != Corner;
            // A block whose corner shows the background may still hold ink, so a mixed one counts
            // too.
            Ink += Corner != ScreenColour || Mixed ? 1 : 0;
            MixedBlocks += Mixed ? 1 : 0;
        }
    EXPECT_GT(Ink, 100) << "the credits show";
    EXPECT_GT(MixedBlocks, 100);
}
