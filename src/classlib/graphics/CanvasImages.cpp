#include "classlib/graphics/Canvas.h"

#include "classlib/graphics/PixelSurface.h"
#include "classlib/graphics/RasterOp.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint8_t RopCode(uint32_t Rop)
{
    return static_cast<uint8_t>(Rop >> 16);
}

// For each destination index in [First, Last) of a span Size long, the
// source index it takes: floor(index * SourceSize / Size).
std::vector<int> SourceIndexes(int First, int Last, int Size, int SourceSize)
{
    std::vector<int> Indexes;
    Indexes.reserve(static_cast<size_t>(std::max(0, Last - First)));
    for (int I = First; I < Last; ++I)
        Indexes.push_back(static_cast<int>(static_cast<long long>(I) * SourceSize / Size));
    return Indexes;
}

}

void TCanvas::Draw(int X, int Y, const TBitmap* Graphic)
{
    if (!Graphic)
        return;
    const TPixelScale Own{Graphic->PixelRatio()};
    StretchDraw(Bounds(X, Y, Own.Logical(Graphic->Width()), Own.Logical(Graphic->Height())), Graphic);
}

void TCanvas::StretchDraw(const TRect& Rect, const TBitmap* Graphic)
{
    if (!Graphic || Graphic->Empty() || Rect.IsEmpty())
        return;
    const TPixelSurface S = Surface();
    TRect Dest = Rect;
    OffsetRect(Dest, FOrigin.X, FOrigin.Y);
    Dest = Scale().Rect(Dest);
    const TRect Area = IntersectRect(Dest, S.Clip);
    if (Area.IsEmpty())
        return;
    const std::vector<int> Columns = SourceIndexes(Area.Left - Dest.Left, Area.Right - Dest.Left, Dest.Width(), Graphic->Width());
    const std::vector<int> Rows = SourceIndexes(Area.Top - Dest.Top, Area.Bottom - Dest.Top, Dest.Height(), Graphic->Height());
    const bool Keyed = Graphic->Transparent();
    const uint32_t Key = Keyed ? PixelOfColor(Graphic->TransparentColor()) : 0;
    const bool OneToOne = Dest.Width() == Graphic->Width();
    for (size_t RowIndex = 0; RowIndex < Rows.size(); ++RowIndex) {
        const uint32_t* Source = Graphic->ScanLine(Rows[RowIndex]);
        uint32_t* Target = S.Row(Area.Top + static_cast<int>(RowIndex)) + Area.Left;
        if (OneToOne && !Keyed) {
            std::copy_n(Source + Columns.front(), Columns.size(), Target);
            continue;
        }
        for (size_t C = 0; C < Columns.size(); ++C) {
            const uint32_t Pixel = Source[Columns[C]];
            if (!Keyed || (Pixel & RgbMask) != Key)
                Target[C] = Pixel;
        }
    }
    Changed();
}

void TCanvas::BitBlt(int X, int Y, int W, int H, const TBitmap* Source, int SX, int SY, uint32_t Rop)
{
    Realize();
    const uint8_t Code = RopCode(Rop);
    const bool UsesSource = RopUsesSource(Code);
    if (UsesSource && !Source)
        return;
    const TPixelSurface S = Surface();
    const TPixelScale Scaled = Scale();
    const TPixelScale SourceScale{UsesSource ? Source->PixelRatio() : Scaled.Ratio};
    TRect Dest = Bounds(X, Y, W, H);
    OffsetRect(Dest, FOrigin.X, FOrigin.Y);
    TRect Area = IntersectRect(Scaled.Rect(Dest), S.Clip);
    if (UsesSource) {
        // Only the part that the source covers is drawn.
        const TRect Covered = Bounds(Dest.Left - SX, Dest.Top - SY, SourceScale.Logical(Source->Width()),
                                     SourceScale.Logical(Source->Height()));
        Area = IntersectRect(Area, Scaled.Rect(Covered));
    }
    if (Area.IsEmpty())
        return;
    // The source pixel under each device pixel of the area: one for one at
    // the same ratio, else the nearest one, unblended.
    const bool SameRatio = SourceScale.Ratio == Scaled.Ratio;
    const auto SourceIndex = [&](int Device, int DestEdge, int SourceEdge, int SourceSize) {
        const int Offset = Device - DestEdge;
        const int Index = SourceEdge + (SameRatio ? Offset : static_cast<int>(Offset * SourceScale.Ratio / Scaled.Ratio));
        return std::min(Index, SourceSize - 1);
    };
    std::vector<int> Columns;
    if (UsesSource) {
        for (int DX = Area.Left; DX < Area.Right; ++DX)
            Columns.push_back(SourceIndex(DX, Scaled.Edge(Dest.Left), SourceScale.Edge(SX), Source->Width()));
    }
    const uint32_t Pattern = PixelOfColor(FBrush->Color());
    const bool Expand = UsesSource && Source->Monochrome();
    const uint32_t Zeros = PixelOfColor(FTextColor);
    const uint32_t Ones = PixelOfColor(FBkColor);
    for (int DY = Area.Top; DY < Area.Bottom; ++DY) {
        uint32_t* Target = S.Row(DY);
        const uint32_t* From = UsesSource
            ? Source->ScanLine(SourceIndex(DY, Scaled.Edge(Dest.Top), SourceScale.Edge(SY), Source->Height()))
            : nullptr;
        if (Code == RopCode(SRCCOPY) && !Expand && SameRatio) {
            std::copy_n(From + Columns.front(), Area.Width(), Target + Area.Left);
            continue;
        }
        for (int DX = Area.Left; DX < Area.Right; ++DX) {
            uint32_t Pixel = From ? From[Columns[DX - Area.Left]] : 0;
            if (Expand)
                Pixel = (Pixel & RgbMask) != 0 ? Ones : Zeros;
            Target[DX] = ApplyRop3(Code, Pattern, Pixel, Target[DX]);
        }
    }
    Changed();
}
