/*
 * Holds an image as one block of rows and reports changes to it through OnChange. Setters return
 * early when nothing would differ; otherwise they update the fields and end in Changed(), so a
 * handler sees the new state. Width, height and the pixel block have to change together, as
 * ScanLine finds a row from FWidth alone. Streaming and files go through the BMP and image file
 * helpers, which hand over plain TImagePixels.
 */
#include "classlib/graphics/Bitmap.h"

#include "classlib/graphics/BitmapData.h"
#include "classlib/graphics/PixelSurface.h"
#include "classlib/graphics/ImageFiles.h"
#include "classlib/streaming/Properties.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t WhitePixel = 0x00FFFFFF;

}

TBitmap::TBitmap() = default;

TBitmap::~TBitmap() = default;

void TBitmap::SetWidth(int Value)
{
    SetSize(Value, FHeight);
}

void TBitmap::SetHeight(int Value)
{
    SetSize(FWidth, Value);
}

void TBitmap::SetSize(int AWidth, int AHeight)
{
    // Clamping comes before the comparison, so a negative size on an empty bitmap changes nothing
    // and raises no notice.
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    if (AWidth == FWidth && AHeight == FHeight)
        return;
    Resize(AWidth, AHeight);
    Changed();
}

void TBitmap::SetSizeForOverwrite(int AWidth, int AHeight)
{
    AWidth = std::max(0, AWidth);
    AHeight = std::max(0, AHeight);
    // At an unchanged size the block is kept, which saves an allocation when an image is redrawn
    // over and over.
    if (AWidth != FWidth || AHeight != FHeight)
        FPixels = TPixelVector(static_cast<size_t>(AWidth) * static_cast<size_t>(AHeight));
    FWidth = AWidth;
    FHeight = AHeight;
    Changed();
}

// Builds the new block beside the old one. ScanLine still reads with the old FWidth and FPixels
// here, so the fields may change only after the copy.
void TBitmap::Resize(int AWidth, int AHeight)
{
    TPixelVector Pixels(static_cast<size_t>(AWidth) * static_cast<size_t>(AHeight), WhitePixel);
    const int KeptWidth = std::min(AWidth, FWidth);
    // Rows move because the row length changes: going from 3 to 5 pixels wide, row 2 moves from
    // offset 6 to offset 10.
    for (int Y = 0; Y < std::min(AHeight, FHeight); ++Y)
        std::copy_n(ScanLine(Y), KeptWidth, Pixels.data() + static_cast<ptrdiff_t>(Y) * AWidth);
    FPixels = std::move(Pixels);
    FWidth = AWidth;
    FHeight = AHeight;
}

uint32_t* TBitmap::ScanLine(int Y)
{
    // as_const picks the const overload, so the range check exists once; casting const away is
    // valid because this object is not const.
    return const_cast<uint32_t*>(std::as_const(*this).ScanLine(Y));
}

const uint32_t* TBitmap::ScanLine(int Y) const
{
    if (Y < 0 || Y >= FHeight)
        throw EInvalidGraphic("Scan line index out of range");
    return FPixels.data() + static_cast<ptrdiff_t>(Y) * FWidth;
}

uint32_t TBitmap::Pixel(int X, int Y) const
{
    if (X < 0 || X >= FWidth)
        throw EInvalidGraphic("Pixel index out of range");
    // ScanLine checks Y, so only X needed a check above.
    return ScanLine(Y)[X] & RgbMask;
}

void TBitmap::SetHandleType(TBitmapHandleType Value)
{
    if (FHandleType == Value)
        return;
    FHandleType = Value;
    Changed();
}

TPixelFormat TBitmap::PixelFormat() const
{
    if (FMonochrome)
        return pf1bit;
    return FHandleType == bmDIB ? pf32bit : pfDevice;
}

void TBitmap::SetPixelFormat(TPixelFormat Value)
{
    if (PixelFormat() == Value)
        return;
    // SetMonochrome reduces the pixels and sends the notice. FHandleType stays, so turning
    // monochrome off later brings back pf32bit or pfDevice as before.
    if (Value == pf1bit) {
        SetMonochrome(true);
        return;
    }
    // Pixels stay black and white when monochrome ends; the colours they had before are not kept
    // anywhere.
    FMonochrome = false;
    FHandleType = Value == pf32bit ? bmDIB : bmDDB;
    Changed();
}

void TBitmap::SetMonochrome(bool Value)
{
    if (FMonochrome == Value)
        return;
    FMonochrome = Value;
    if (FMonochrome) {
        for (uint32_t& P : FPixels)
            P = (P & RgbMask) == WhitePixel ? WhitePixel : 0;
    }
    Changed();
}

void TBitmap::SetTransparent(bool Value)
{
    if (FTransparent == Value)
        return;
    FTransparent = Value;
    Changed();
}

TColor TBitmap::TransparentColor() const
{
    if (FTransparentMode == tmFixed)
        return FTransparentColor;
    // Without this check ScanLine would raise for a height of 0, and a width of 0 has no first
    // pixel to read.
    if (Empty())
        return clDefault;
    return ColorOfPixel(ScanLine(FHeight - 1)[0]);
}

void TBitmap::SetTransparentColor(TColor Value)
{
    // clDefault asks for the automatic colour, so passing it switches back to tmAuto.
    const TTransparentMode Mode = Value == clDefault ? tmAuto : tmFixed;
    if (FTransparentColor == Value && FTransparentMode == Mode)
        return;
    FTransparentColor = Value;
    FTransparentMode = Mode;
    Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value)
{
    if (FTransparentMode == Value)
        return;
    FTransparentMode = Value;
    // Keeps tmAuto paired with clDefault, the same state that SetTransparentColor(clDefault)
    // leaves.
    if (Value == tmAuto)
        FTransparentColor = clDefault;
    Changed();
}

void TBitmap::Assign(const TPersistent* Source)
{
    if (!Source) {
        FreeImage();
        return;
    }
    const auto* Bitmap = dynamic_cast<const TBitmap*>(Source);
    if (!Bitmap) {
        TPersistent::Assign(Source);
        return;
    }
    if (Bitmap == this)
        return;
    // OnChange and the canvas are not copied: they belong to this object, whose canvas goes on
    // drawing here.
    FWidth = Bitmap->FWidth;
    FHeight = Bitmap->FHeight;
    FPixelRatio = Bitmap->FPixelRatio;
    AssignPixels(FPixels, Bitmap->FPixels.data(), Bitmap->FPixels.size());
    FHandleType = Bitmap->FHandleType;
    FMonochrome = Bitmap->FMonochrome;
    FTransparent = Bitmap->FTransparent;
    FTransparentMode = Bitmap->FTransparentMode;
    FTransparentColor = Bitmap->FTransparentColor;
    Changed();
}

void TBitmap::FreeImage()
{
    // Tests for both sizes being 0, not Empty(): a 5 by 0 bitmap still has a width to reset.
    if (FWidth == 0 && FHeight == 0)
        return;
    FPixels = {};
    FWidth = 0;
    FHeight = 0;
    Changed();
}

void TBitmap::LoadFromFile(const std::string& FileName)
{
    // Reading into a local first leaves the bitmap as it was when the file cannot be read.
    TImagePixels Image;
    if (!ImageFiles().Read(FileName, Image))
        throw EInvalidGraphic("Cannot read the image file " + FileName);
    FWidth = Image.Width;
    FHeight = Image.Height;
    AssignPixels(FPixels, Image.Pixels.data(), Image.Pixels.size());
    // The transparency settings and the pixel ratio survive a load.
    FHandleType = bmDIB;
    FMonochrome = Image.Monochrome;
    Changed();
}

void TBitmap::SaveToFile(const std::string& FileName) const
{
    if (!ImageFiles().Write(FileName, FWidth, FHeight, FPixels.data()))
        throw EInvalidGraphic("Cannot write the image file " + FileName);
}

void TBitmap::Changed()
{
    if (OnChange)
        OnChange(this);
}

const TClassInfo& TBitmap::ClassInfo()
{
    static const TClassInfo Info = [] {
        TPropInfo Data;
        Data.Name = "Data";
        Data.IsStored = [](const TPersistent& Object) { return !static_cast<const TBitmap&>(Object).Empty(); };
        Data.WriteValue = [](TWriter& Writer, const TPersistent& Object) {
            const auto& Bitmap = static_cast<const TBitmap&>(Object);
            Writer.WriteBinary(BitmapFileBytes(Bitmap.Width(), Bitmap.Height(), Bitmap.Bits()));
        };
        Data.ReadValue = [](TReader& Reader, TPersistent& Object) {
            // Decoding comes first, so data that raises EInvalidGraphic leaves the bitmap
            // untouched.
            const TImagePixels Image = ReadBitmapFileBytes(Reader.ReadBinary());
            auto& Bitmap = static_cast<TBitmap&>(Object);
            // The stored picture has 24-bit colours, which a monochrome bitmap could not hold.
            // This call and SetSize may send notices of their own; the one after the copy is the
            // first to show the new pixels.
            Bitmap.SetMonochrome(false);
            Bitmap.SetSize(Image.Width, Image.Height);
            std::copy(Image.Pixels.begin(), Image.Pixels.end(), Bitmap.Bits());
            Bitmap.Changed();
        };
        return TClassInfo::Of<TBitmap>(nullptr, {std::move(Data)});
    }();
    return Info;
}
