/*
 * Measures and draws text for the canvas through the shared text engine. Layout is worked out in
 * logical pixels with the font resource taken without a ratio, and only the drawing step converts
 * to device pixels, so line positions don't depend on the bitmap's ratio. Both drawing methods
 * call Realize before reading the colours and background mode, since a changed font or brush may
 * replace them, and fill the background before the glyphs go over it. DrawText splits its input
 * into lines and measures them all before placing any.
 */
#include "classlib/graphics/Canvas.h"

#include "classlib/graphics/PixelSurface.h"
#include "classlib/graphics/TextEngine.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One line of DrawText: the text as drawn, the byte ranges of the
// characters that a single '&' marks for underlining, and its advance.
struct TTextLine {
    std::string Text;
    std::vector<std::pair<size_t, size_t>> Accelerators;
    int Width = 0;
};

// Goes by the lead byte alone: 0xE2 gives 3. ASCII and stray continuation bytes count as 1, so a
// caller always moves forward.
size_t Utf8Length(unsigned char Lead)
{
    if (Lead >= 0xF0)
        return 4;
    if (Lead >= 0xE0)
        return 3;
    if (Lead >= 0xC0)
        return 2;
    return 1;
}

// Text in Font at Ratio device pixels per logical pixel, its cell's top-left
// at At (device pixels), from the engine's recent runs.
void DrawRun(const TPixelSurface& Surface, TPoint At, const TFont& Font, double Ratio, std::string_view Text, uint32_t Ink)
{
    if (Text.empty() || Surface.Clip.IsEmpty())
        return;
    // The shared pointer keeps the run alive until the blit is done.
    const std::shared_ptr<TTextRun> Run = TextEngine().TextRuns().Run(Font.Resource(Ratio), Text, Ink);
    BlitTextRun(Surface, At.X, At.Y, *Run);
}

int AdvanceOf(const TFont& Font, std::string_view Text)
{
    return TextEngine().TextRuns().Advance(Font.Resource(), Text);
}

// With Prefix, "&File" becomes "File" with the range (0, 1), and "A&&B" becomes "A&B" with no
// range. Ranges count bytes of the stripped text, not of the input.
TTextLine ParseLine(std::string_view Text, bool Prefix)
{
    TTextLine Line;
    for (size_t I = 0; I < Text.size(); ++I) {
        if (Prefix && Text[I] == '&') {
            ++I;
            // A trailing '&' has no character to mark and is dropped.
            if (I == Text.size())
                break;
            if (Text[I] != '&') {
                // Takes in a whole multi-byte character, or just the bytes left when the text ends
                // inside one.
                const size_t Length = std::min(Utf8Length(static_cast<unsigned char>(Text[I])), Text.size() - I);
                Line.Accelerators.emplace_back(Line.Text.size(), Length);
                Line.Text.append(Text.substr(I, Length));
                I += Length - 1;
                continue;
            }
        }
        Line.Text += Text[I];
    }
    return Line;
}

// Lines break at CR LF, CR or LF; a single line drops the break characters.
std::vector<TTextLine> ParseLines(std::string_view Text, bool SingleLine, bool Prefix)
{
    std::vector<TTextLine> Lines;
    std::string Current;
    for (size_t I = 0; I < Text.size(); ++I) {
        const char C = Text[I];
        if (C != '\r' && C != '\n') {
            Current += C;
            continue;
        }
        if (C == '\r' && I + 1 < Text.size() && Text[I + 1] == '\n')
            ++I;
        if (!SingleLine) {
            Lines.push_back(ParseLine(Current, Prefix));
            Current.clear();
        }
    }
    // Runs even when Current is empty, so there is at least one line: empty text is one line high,
    // and "a\n" gives two lines.
    Lines.push_back(ParseLine(Current, Prefix));
    return Lines;
}

}

TSize TCanvas::TextExtent(std::string_view Text)
{
    const TFontMetricsInfo Metrics = FFont->Resource().Metrics();
    return {AdvanceOf(*FFont, Text), Metrics.Ascent + Metrics.Descent};
}

int TCanvas::TextWidth(std::string_view Text)
{
    return TextExtent(Text).cx;
}

int TCanvas::TextHeight(std::string_view Text)
{
    return TextExtent(Text).cy;
}

void TCanvas::TextOut(int X, int Y, std::string_view Text)
{
    Realize();
    const TSize Extent = TextExtent(Text);
    const TPixelSurface S = Surface();
    const TPixelScale Scaled = Scale();
    const TPoint P = ToBitmap(X, Y);
    if (FBkMode == OPAQUE)
        FillPixels(S, Scaled.Rect(Bounds(P.X, P.Y, Extent.cx, Extent.cy)), PixelOfColor(FBkColor));
    DrawRun(S, Scaled.Point(P), *FFont, Scaled.Ratio, Text, PixelOfColor(FTextColor));
    // Kept in local coordinates, so the origin in P is left out.
    FPenPos = {X + Extent.cx, Y};
    Changed();
}

int TCanvas::DrawText(std::string_view Text, TRect& R, unsigned Format)
{
    Realize();
    const bool SingleLine = (Format & DT_SINGLELINE) != 0;
    std::vector<TTextLine> Lines = ParseLines(Text, SingleLine, (Format & DT_NOPREFIX) == 0);
    const TFontMetricsInfo Metrics = FFont->Resource().Metrics();
    const int LineHeight = Metrics.Ascent + Metrics.Descent;
    int Widest = 0;
    for (TTextLine& Line : Lines) {
        Line.Width = AdvanceOf(*FFont, Line.Text);
        Widest = std::max(Widest, Line.Width);
    }
    const int BlockHeight = LineHeight * static_cast<int>(Lines.size());
    if ((Format & DT_CALCRECT) != 0) {
        R.Right = R.Left + Widest;
        R.Bottom = R.Top + BlockHeight;
        return BlockHeight;
    }

    int Top = R.Top;
    // A height of 20 with a 13-pixel line starts (20 - 13) / 2 = 3 below the top. DT_VCENTER wins
    // when DT_BOTTOM is also set.
    if (SingleLine && (Format & DT_VCENTER) != 0)
        Top = R.Top + (R.Height() - LineHeight) / 2;
    else if (SingleLine && (Format & DT_BOTTOM) != 0)
        Top = R.Bottom - LineHeight;

    TPixelSurface S = Surface();
    const TPixelScale Scaled = Scale();
    // Narrows the clip of the local surface only; the canvas keeps its own for later calls.
    if ((Format & DT_NOCLIP) == 0) {
        TRect Box = R;
        OffsetRect(Box, FOrigin.X, FOrigin.Y);
        S.Clip = IntersectRect(S.Clip, Scaled.Rect(Box));
    }
    const uint32_t Ink = PixelOfColor(FTextColor);
    for (size_t I = 0; I < Lines.size(); ++I) {
        int Left = R.Left;
        // A line wider than R gets a negative offset here and sticks out on both sides.
        if ((Format & DT_CENTER) != 0)
            Left = R.Left + (R.Width() - Lines[I].Width) / 2;
        else if ((Format & DT_RIGHT) != 0)
            Left = R.Right - Lines[I].Width;
        const TPoint P = ToBitmap(Left, Top + LineHeight * static_cast<int>(I));
        if (FBkMode == OPAQUE)
            FillPixels(S, Scaled.Rect(Bounds(P.X, P.Y, Lines[I].Width, LineHeight)), PixelOfColor(FBkColor));
        DrawRun(S, Scaled.Point(P), *FFont, Scaled.Ratio, Lines[I].Text, Ink);
        for (const auto& [Start, Length] : Lines[I].Accelerators) {
            // The underline starts after the advance of the text before the marked character,
            // measured in logical pixels like the rest of the layout.
            const int X = P.X + AdvanceOf(*FFont, std::string_view(Lines[I].Text).substr(0, Start));
            const int Width = AdvanceOf(*FFont, std::string_view(Lines[I].Text).substr(Start, Length));
            const int Y = P.Y + Metrics.Ascent + Metrics.UnderlineOffset;
            FillPixels(S, Scaled.Rect(Bounds(X, Y, Width, Metrics.UnderlineThickness)), Ink);
        }
    }
    Changed();
    return BlockHeight;
}
