#include "CreditsScreen.h"

#include <stdexcept>

namespace {

// Where the image lies in the box's client area, and its credit lines' tops.
constexpr int ImageLeft = 32 + 2;
constexpr int ImageTop = 6 + 2;
constexpr int ImageWidth = 349;
constexpr int LineTops[] = {15, 40, 65, 90};
constexpr int LineHeight = 17;

}

std::string CreditsPicture(const TScreenshot& Box)
{
    std::string Lines;
    for (const int Top : LineTops) {
        bool HasWhite = false, HasBlack = false;
        for (int Y = ImageTop + Top; Y < ImageTop + Top + LineHeight; ++Y)
            for (int X = ImageLeft; X < ImageLeft + ImageWidth; ++X) {
                HasWhite |= Box.Pixel(X, Y) == 0xFFFFFF;
                HasBlack |= Box.Pixel(X, Y) == 0x000000;
            }
        Lines += HasBlack ? 'B' : HasWhite ? 'W' : '.';
    }
    return Lines;
}

std::vector<std::string> WatchCreditsRun(const TDesktopSession& Session, const std::string& BoxWindow,
    std::chrono::milliseconds Limit)
{
    std::vector<std::string> Seen;
    bool BlackBlock = false;
    const auto Deadline = std::chrono::steady_clock::now() + Limit;
    while (std::chrono::steady_clock::now() < Deadline) {
        const std::string Now = CreditsPicture(ParseXwd(Session.Run({"xwd", "-silent", "-id", BoxWindow})));
        if (Seen.empty() || Seen.back() != Now)
            Seen.push_back(Now);
        BlackBlock |= Now == "BBBB";
        if (BlackBlock && Now == "WWWW")
            break;
    }
    return Seen;
}
