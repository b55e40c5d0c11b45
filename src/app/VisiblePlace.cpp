#include "app/VisiblePlace.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// A generous title bar and border, so the title bar is reckoned no smaller
// than the desktop draws it.
constexpr int64_t TitleBarHeight = 32;
constexpr int64_t BorderWidth = 4;

// A rectangle in 64 bits: stored coordinates may lie anywhere in the int
// range, and the window's size added to them must not overflow.
struct TBox {
    int64_t Left, Top, Right, Bottom;
    bool Empty() const { return Right <= Left || Bottom <= Top; }
};

TBox BoxOf(const TRect& R)
{
    return {R.Left, R.Top, R.Right, R.Bottom};
}

// The parts of Box outside Area: up to four boxes.
void AddOutside(const TBox& Box, const TBox& Area, std::vector<TBox>& Parts)
{
    const TBox Inner{std::max(Box.Left, Area.Left), std::max(Box.Top, Area.Top), std::min(Box.Right, Area.Right),
        std::min(Box.Bottom, Area.Bottom)};
    if (Inner.Empty()) {
        Parts.push_back(Box);
        return;
    }
    const TBox Pieces[] = {{Box.Left, Box.Top, Box.Right, Inner.Top}, {Box.Left, Inner.Bottom, Box.Right, Box.Bottom},
        {Box.Left, Inner.Top, Inner.Left, Inner.Bottom}, {Inner.Right, Inner.Top, Box.Right, Inner.Bottom}};
    for (const TBox& Piece : Pieces)
        if (!Piece.Empty())
            Parts.push_back(Piece);
}

// Box lies within the union of Areas, spanning adjacent screens included.
bool Covered(const TBox& Box, const std::vector<TRect>& Areas)
{
    std::vector<TBox> Uncovered{Box};
    for (const TRect& Area : Areas) {
        std::vector<TBox> Rest;
        for (const TBox& Part : Uncovered)
            AddOutside(Part, BoxOf(Area), Rest);
        Uncovered = std::move(Rest);
    }
    return Uncovered.empty();
}

// The least move of a span of Length starting at Start into [AreaStart,
// AreaEnd); a span longer than the area keeps its start on the area's, where
// the title bar and the window's corner are.
int64_t Into(int64_t Start, int64_t Length, int64_t AreaStart, int64_t AreaEnd)
{
    return std::max(AreaStart, std::min(Start, AreaEnd - Length));
}

}

TPoint VisiblePlace(TPoint Stored, TSize Client, const std::vector<TRect>& WorkAreas)
{
    const int64_t Width = Client.cx + 2 * BorderWidth;
    const int64_t Height = TitleBarHeight + Client.cy + BorderWidth;
    const TBox TitleBar{Stored.X, Stored.Y, Stored.X + Width, Stored.Y + TitleBarHeight};
    if (Covered(TitleBar, WorkAreas))
        return Stored;
    TPoint Best = Stored;
    double BestDistance = std::numeric_limits<double>::infinity();
    for (const TRect& Area : WorkAreas) {
        if (Area.IsEmpty())
            continue;
        const int64_t X = Into(Stored.X, Width, Area.Left, Area.Right);
        const int64_t Y = Into(Stored.Y, Height, Area.Top, Area.Bottom);
        const double DX = static_cast<double>(X - Stored.X);
        const double DY = static_cast<double>(Y - Stored.Y);
        if (DX * DX + DY * DY < BestDistance) {
            BestDistance = DX * DX + DY * DY;
            Best = {static_cast<int>(X), static_cast<int>(Y)};
        }
    }
    return Best;
}
