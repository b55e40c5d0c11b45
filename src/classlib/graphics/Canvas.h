#pragma once

#include "classlib/core/Persistent.h"
#include "classlib/core/Types.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Color.h"
#include "classlib/graphics/Font.h"
#include "classlib/graphics/Pen.h"
#include "classlib/graphics/PixelSurface.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Text layout flags of DrawText.
inline constexpr unsigned DT_LEFT = 0x0000;
inline constexpr unsigned DT_CENTER = 0x0001;
inline constexpr unsigned DT_RIGHT = 0x0002;
inline constexpr unsigned DT_TOP = 0x0000;
inline constexpr unsigned DT_VCENTER = 0x0004;
inline constexpr unsigned DT_BOTTOM = 0x0008;
inline constexpr unsigned DT_SINGLELINE = 0x0020;
inline constexpr unsigned DT_NOCLIP = 0x0100;
inline constexpr unsigned DT_CALCRECT = 0x0400;
inline constexpr unsigned DT_NOPREFIX = 0x0800;

// Raster operations of BitBlt: the truth table over pattern (brush), source
// and destination in bits 16 to 23, as the Windows codes carry it.
inline constexpr uint32_t SRCCOPY = 0x00CC0020;
inline constexpr uint32_t SRCPAINT = 0x00EE0086;
inline constexpr uint32_t SRCAND = 0x008800C6;
inline constexpr uint32_t SRCINVERT = 0x00660046;
inline constexpr uint32_t DSTINVERT = 0x00550009;
inline constexpr uint32_t PATCOPY = 0x00F00021;
inline constexpr uint32_t BLACKNESS = 0x00000042;
inline constexpr uint32_t WHITENESS = 0x00FF0062;
// Where the source is 1 the brush, elsewhere the destination: a stencil.
inline constexpr uint32_t ROP_DSPDXAX = 0x00E20746;

// Background modes of text output.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Draws on a bitmap. Coordinates are local: SetOrigin moves them, and every
// operation (text included) is clipped to the clip rectangle and the bitmap.
//
// On a bitmap whose PixelRatio is not 1 every coordinate stays logical: fills
// and lines cover the device pixels of the logical ones they touch, text is
// rendered at device resolution, and images of another ratio are scaled to it
// without blending.
//
// Like a device context, the canvas keeps a text colour, a background colour
// and a background mode. A change of Font makes the next operation take the
// font's colour as the text colour; a change of Brush makes it take the brush
// colour as the background colour and the brush style as the mode (bsClear:
// transparent). SetTextColor, SetBkColor and SetBkMode override them until the
// next such change.
class TCanvas : public TPersistent {
public:
    // Draws on Bitmap, which must outlive the canvas (null: nothing to draw on).
    explicit TCanvas(TBitmap* Bitmap);
    ~TCanvas() override;

    TBitmap* Bitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* Value);

    TBrush* Brush() const { return FBrush.get(); }
    void SetBrush(const TBrush* Value) { FBrush->Assign(Value); }
    TPen* Pen() const { return FPen.get(); }
    void SetPen(const TPen* Value) { FPen->Assign(Value); }
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* Value) { FFont->Assign(Value); }

    // Local (0, 0) sits at Origin of the bitmap.
    TPoint Origin() const { return FOrigin; }
    void SetOrigin(TPoint Value) { FOrigin = Value; }
    // Limits every operation to Rect (local coordinates).
    void SetClipRect(const TRect& Rect) { FClip = Rect; }
    void ResetClipRect() { FClip.reset(); }
    // The clip in local coordinates: the clip rectangle within the bitmap.
    TRect ClipRect() const;

    void SetTextColor(TColor Color);
    void SetBkColor(TColor Color);
    void SetBkMode(int Mode);
    TColor TextColor();
    TColor BkColor();
    int BkMode();

    // Fills Rect with the brush; nothing with bsClear.
    void FillRect(const TRect& Rect);
    // Lines from the pen position to (X, Y), leaving out (X, Y) itself.
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    TPoint PenPos() const { return FPenPos; }
    void SetPenPos(TPoint Value) { FPenPos = Value; }
    // The pen's outline along the inside of Rect and the brush inside it
    // (not with bsClear); wider pens draw their rings inwards.
    void Rectangle(const TRect& Rect);
    void Rectangle(int X1, int Y1, int X2, int Y2) { Rectangle(TRect{X1, Y1, X2, Y2}); }
    // Outside the clip Pixels gives 0xFFFFFFFF and SetPixels does nothing.
    TColor Pixels(int X, int Y) const;
    void SetPixels(int X, int Y, TColor Color);

    // Draws Graphic 1:1 with its top-left at (X, Y), leaving out its
    // transparent colour when Transparent is on (also for StretchDraw).
    void Draw(int X, int Y, const TBitmap* Graphic);
    // Scales Graphic into Rect, nearest pixel, no blending: destination column
    // c takes source column c * source width / Rect's width (rows alike).
    void StretchDraw(const TRect& Rect, const TBitmap* Graphic);
    // Copies W x H pixels from Source at (SX, SY) to (X, Y), combining
    // pattern (brush colour), source and destination by the raster operation
    // Rop. A monochrome source gives the text colour for its 0 bits and the
    // background colour for its 1 bits.
    void BitBlt(int X, int Y, int W, int H, const TBitmap* Source, int SX, int SY, uint32_t Rop);

    // One line of text with its cell's top-left at (X, Y); the background is
    // filled per the background mode. Moves the pen position to the end.
    void TextOut(int X, int Y, std::string_view Text);
    TSize TextExtent(std::string_view Text);
    int TextWidth(std::string_view Text);
    int TextHeight(std::string_view Text);
    // Text in R by Format (DT_ flags); a single '&' underlines the next
    // character, "&&" gives one '&' (unless DT_NOPREFIX). Without
    // DT_SINGLELINE every line break starts a line and the vertical flags have
    // no effect. DT_CALCRECT only measures: R keeps its top-left and takes the
    // block's size. Returns the height of the text.
    int DrawText(std::string_view Text, TRect& R, unsigned Format);

    // N one-pixel rings from the outside in: TopColor on the left column and
    // top row, BottomColor on the right column and bottom row (the top-right
    // and bottom-left corners included). Leaves R shrunk by N; pen width 1.
    void Frame3D(TRect& R, TColor TopColor, TColor BottomColor, int Width);
    // A dotted outline along Rect made by inverting every other pixel; a
    // second call restores the pixels.
    void DrawFocusRect(const TRect& Rect);

private:
    // Takes the font colour and the brush into the device state after a change.
    void Realize();
    // The clip in the bitmap's logical coordinates, and in its device pixels.
    TRect BitmapClip() const;
    TRect DeviceClip() const;
    TPixelSurface Surface() const;
    TPixelScale Scale() const { return {FBitmap ? FBitmap->PixelRatio() : 1}; }
    TPoint ToBitmap(int X, int Y) const { return {X + FOrigin.X, Y + FOrigin.Y}; }
    void Changed();

    TBitmap* FBitmap = nullptr;
    std::unique_ptr<TBrush> FBrush;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TFont> FFont;
    TPoint FOrigin;
    std::optional<TRect> FClip;
    TPoint FPenPos;
    bool FFontChanged = true;
    bool FBrushChanged = true;
    TColor FTextColor = clBlack;
    TColor FBkColor = clWhite;
    int FBkMode = OPAQUE;
};
