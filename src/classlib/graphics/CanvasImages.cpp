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

// floor(I * SourceSize / Size) for I = First, First + 1, ... in turn: the
// source index under each destination index, stepped without a division.
class TSourceIndex {
public:
    TSourceIndex(int First, int Size, int SourceSize)
        : FIndex(static_cast<int>(static_cast<long long>(First) * SourceSize / Size)),
          FRemainder(static_cast<int>(static_cast<long long>(First) * SourceSize % Size)),
          FWhole(SourceSize / Size), FPart(SourceSize % Size), FSize(Size)
    {
    }

    int operator*() const { return FIndex; }

    void Next()
    {
        FIndex += FWhole;
        FRemainder += FPart;
        if (FRemainder >= FSize) {
            FRemainder -= FSize;
            ++FIndex;
        }
    }

private:
    int FIndex;
    int FRemainder;
    int FWhole;
    int FPart;
    int FSize;
};

// Count pixels into Target, each from the column of Source that Column has
// reached, leaving out Key when Keyed.
void StretchRow(uint32_t* Target, int Count, const uint32_t* Source, TSourceIndex Column, bool Keyed, uint32_t Key)
{
    for (int C = 0; C < Count; ++C, Column.Next()) {
        const uint32_t Pixel = Source[*Column];
        if (!Keyed || (Pixel & RgbMask) != Key)
            Target[C] = Pixel;
    }
}

// Count pixels of Source into Target, leaving out Key: by a mask rather than
// a branch, so that the loop vectorises.
void CopyKeyed(uint32_t* Target, const uint32_t* Source, int Count, uint32_t Key)
{
    for (int C = 0; C < Count; ++C) {
        const uint32_t Keep = 0u - static_cast<uint32_t>((Source[C] & RgbMask) == Key);
        Target[C] = (Target[C] & Keep) | (Source[C] & ~Keep);
    }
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
    const TSourceIndex Columns(Area.Left - Dest.Left, Dest.Width(), Graphic->Width());
    TSourceIndex Row(Area.Top - Dest.Top, Dest.Height(), Graphic->Height());
    const bool Keyed = Graphic->Transparent();
    const uint32_t Key = Keyed ? PixelOfColor(Graphic->TransparentColor()) : 0;
    const bool OneToOne = Dest.Width() == Graphic->Width();
    const int Count = Area.Width();
    const uint32_t* Previous = nullptr;
    for (int Y = Area.Top; Y < Area.Bottom; ++Y, Row.Next()) {
        const uint32_t* Source = Graphic->ScanLine(*Row);
        uint32_t* Target = S.Row(Y) + Area.Left;
        // A gradient stretched along one axis repeats its rows: an unkeyed
        // row from the same source row is the one just drawn.
        if (!Keyed && Source == Previous)
            std::copy_n(Target - S.Width, Count, Target);
        else if (!OneToOne)
            StretchRow(Target, Count, Source, Columns, Keyed, Key);
        else if (Keyed)
            CopyKeyed(Target, Source + *Columns, Count, Key);
        else
            std::copy_n(Source + *Columns, Count, Target);
        Previous = Source;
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
