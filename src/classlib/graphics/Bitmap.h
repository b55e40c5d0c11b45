#pragma once

#include "classlib/core/Persistent.h"
#include "classlib/graphics/Color.h"
#include "classlib/graphics/InvalidGraphic.h"
#include "classlib/graphics/PixelVector.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TCanvas;
class TClassInfo;

enum TBitmapHandleType { bmDIB, bmDDB };
enum TPixelFormat { pfDevice, pf1bit, pf32bit };
// tmAuto keys transparency on the bottom-left pixel; tmFixed on TransparentColor.
enum TTransparentMode { tmAuto, tmFixed };

// A 32-bit image. Every row is an array of Width pixels 0x00RRGGBB (blue in
// the low byte), row 0 at the top; the fourth byte is whatever was written
// last. A monochrome bitmap holds only black (0) and white (0x00FFFFFF).
class TBitmap : public TPersistent {
public:
    TBitmap();
    ~TBitmap() override;

    int Width() const { return FWidth; }
    void SetWidth(int Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    // Keeps the pixels that stay inside; new pixels are white. One change notice.
    void SetSize(int AWidth, int AHeight);
    // For a caller that writes every pixel next: no pixel is kept or filled,
    // so the size costs no pass over the image. One change notice.
    void SetSizeForOverwrite(int AWidth, int AHeight);
    bool Empty() const { return FWidth == 0 || FHeight == 0; }

    // Device pixels per logical pixel for the canvas that draws on it (a form
    // image on a scaled screen); Width, Height and the rows stay in device
    // pixels. No change notice: the owner resizes and repaints.
    double PixelRatio() const { return FPixelRatio; }
    void SetPixelRatio(double Value) { FPixelRatio = Value; }

    // Row Y, writable; raises EInvalidGraphic outside 0 to Height - 1. Call
    // Changed() after writing through it.
    uint32_t* ScanLine(int Y);
    const uint32_t* ScanLine(int Y) const;
    // The low 24 bits of pixel (X, Y): 0x00RRGGBB.
    uint32_t Pixel(int X, int Y) const;

    TBitmapHandleType HandleType() const { return FHandleType; }
    void SetHandleType(TBitmapHandleType Value);
    // pf1bit while monochrome, else pf32bit as a DIB and pfDevice as a DDB.
    TPixelFormat PixelFormat() const;
    void SetPixelFormat(TPixelFormat Value);
    bool Monochrome() const { return FMonochrome; }
    // Turning it on makes white pixels 1 (white) and every other pixel 0 (black).
    void SetMonochrome(bool Value);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // In tmAuto the bottom-left pixel's colour (clDefault when empty).
    TColor TransparentColor() const;
    // Also switches TransparentMode to tmFixed.
    void SetTransparentColor(TColor Value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);

    // Copies image and settings of another TBitmap; null empties this one.
    void Assign(const TPersistent* Source) override;

    // The canvas that draws on this bitmap, made on first use. Making it is
    // the canvas's work, so this is defined with TCanvas, in Canvas.cpp.
    TCanvas* Canvas();

    // Releases the pixel memory, leaving an empty bitmap.
    void FreeImage();

    // BMP, PNG and the other formats the platform reads; raises EInvalidGraphic.
    void LoadFromFile(const std::string& FileName);
    // PNG; raises EInvalidGraphic when the file cannot be written.
    void SaveToFile(const std::string& FileName) const;

    // The published property Data: the picture as a BMP file, written when
    // the bitmap is not empty.
    static const TClassInfo& ClassInfo();

    // Raises OnChange; drawing through the canvas calls it after each operation.
    void Changed();
    TNotifyEvent OnChange;

    // The pixel rows, Width * Height values with no padding; for the drawing layer.
    uint32_t* Bits() { return FPixels.data(); }
    const uint32_t* Bits() const { return FPixels.data(); }

private:
    void Resize(int AWidth, int AHeight);

    int FWidth = 0;
    int FHeight = 0;
    double FPixelRatio = 1;
    TPixelVector FPixels;
    TBitmapHandleType FHandleType = bmDIB;
    bool FMonochrome = false;
    bool FTransparent = false;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clDefault;
    // The canvas, a TCanvas, made by Canvas().
    std::unique_ptr<TPersistent> FCanvas;
};
