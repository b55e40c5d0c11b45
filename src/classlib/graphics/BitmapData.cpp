/*
 * Converts between rows of 0x00RRGGBB pixels and the bytes of a BMP file. Writing builds both
 * headers and the padded rows in order through Put. Reading takes each header field through the
 * bounds-checked Get, then proves once that all pixel rows lie inside the data, after which
 * PixelOf reads them without further checks.
 */
#include "classlib/graphics/BitmapData.h"

#include "classlib/graphics/InvalidGraphic.h"

#include <algorithm>

namespace {

constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;

// Appends the low Size bytes of Value, lowest first; with Size 3 a pixel goes out as blue, green,
// red and its fourth byte is dropped.
void Put(std::vector<uint8_t>& Bytes, uint32_t Value, int Size)
{
    for (int I = 0; I < Size; ++I)
        Bytes.push_back(static_cast<uint8_t>(Value >> (8 * I)));
}

uint32_t Get(std::span<const uint8_t> Bytes, size_t At, int Size)
{
    // Also catches truncated headers and palettes, so callers need no length checks of their own.
    if (At + static_cast<size_t>(Size) > Bytes.size())
        throw EInvalidGraphic("Bitmap image is not valid");
    uint32_t Value = 0;
    for (int I = 0; I < Size; ++I)
        Value |= static_cast<uint32_t>(Bytes[At + static_cast<size_t>(I)]) << (8 * I);
    return Value;
}

size_t RowStride(uint64_t Width, unsigned BitsPerPixel)
{
    // Rounds the row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes. Width is 64-bit so that the product cannot overflow.
    return static_cast<size_t>((Width * BitsPerPixel + 31) / 32 * 4);
}

// The pixel X of one stored row, through the palette below 24 bits.
uint32_t PixelOf(const uint8_t* Row, int X, unsigned Bits, const std::vector<uint32_t>& Palette)
{
    if (Bits >= 24) {
        const uint8_t* P = Row + static_cast<ptrdiff_t>(X) * (Bits / 8);
        return P[0] | (P[1] << 8) | (P[2] << 16);
    }
    const unsigned Bit = static_cast<unsigned>(X) * Bits;
    // The leftmost pixel sits in the highest bits. At 4 bits, X = 0 shifts by 4 and X = 1 by 0.
    const unsigned Index = (Row[Bit / 8] >> (8 - Bits - Bit % 8)) & ((1u << Bits) - 1);
    // A palette may be shorter than the indexes allow; an index past its end reads as black.
    return Index < Palette.size() ? Palette[Index] : 0;
}

}

std::vector<uint8_t> BitmapFileBytes(int Width, int Height, const uint32_t* Pixels)
{
    const size_t Stride = RowStride(static_cast<uint64_t>(Width), 24);
    const size_t ImageSize = Stride * static_cast<size_t>(Height);
    std::vector<uint8_t> Bytes;
    Bytes.reserve(FileHeaderSize + InfoHeaderSize + ImageSize);
    Bytes.push_back('B');
    Bytes.push_back('M');
    Put(Bytes, static_cast<uint32_t>(FileHeaderSize + InfoHeaderSize + ImageSize), 4);
    Put(Bytes, 0, 4);
    Put(Bytes, FileHeaderSize + InfoHeaderSize, 4);
    Put(Bytes, InfoHeaderSize, 4);
    Put(Bytes, static_cast<uint32_t>(Width), 4);
    Put(Bytes, static_cast<uint32_t>(Height), 4);
    Put(Bytes, 1, 2);  // planes
    Put(Bytes, 24, 2); // bits per pixel
    Put(Bytes, 0, 4);  // uncompressed
    Put(Bytes, static_cast<uint32_t>(ImageSize), 4);
    Bytes.resize(Bytes.size() + 16); // resolution and palette counts, all zero
    for (int Y = Height - 1; Y >= 0; --Y) {
        const uint32_t* Row = Pixels + static_cast<ptrdiff_t>(Y) * Width;
        for (int X = 0; X < Width; ++X)
            Put(Bytes, Row[X], 3);
        // Zero bytes fill the row up to the stride: 12 - 9 = 3 for a width of 3.
        Bytes.resize(Bytes.size() + Stride - 3 * static_cast<size_t>(Width));
    }
    return Bytes;
}

TImagePixels ReadBitmapFileBytes(std::span<const uint8_t> Bytes)
{
    // The prefix counts only if it equals the length of what follows and BM comes next. The size
    // test keeps Get from raising on short data.
    if (Bytes.size() >= 6 && Get(Bytes, 0, 4) == Bytes.size() - 4 && Bytes[4] == 'B' && Bytes[5] == 'M')
        Bytes = Bytes.subspan(4);
    if (Get(Bytes, 0, 2) != ('B' | ('M' << 8)))
        throw EInvalidGraphic("Bitmap image is not valid");
    const size_t Offset = Get(Bytes, 10, 4);
    const size_t HeaderSize = Get(Bytes, FileHeaderSize, 4);
    const auto Width = static_cast<int32_t>(Get(Bytes, 18, 4));
    const auto Height = static_cast<int32_t>(Get(Bytes, 22, 4));
    const unsigned Bits = Get(Bytes, 28, 2);
    const uint32_t Compression = Get(Bytes, 30, 4);
    uint32_t Colors = Get(Bytes, 46, 4);
    const bool Known = Bits == 1 || Bits == 4 || Bits == 8 || Bits == 24 || Bits == 32;
    // INT32_MIN is refused because negating it below would overflow. A negative height is valid
    // and means top row first.
    if (HeaderSize < InfoHeaderSize || !Known || Compression != 0 || Width <= 0 || Height == 0 || Height == INT32_MIN)
        throw EInvalidGraphic("Bitmap image is not valid");
    const int Rows = Height < 0 ? -Height : Height;
    const size_t Stride = RowStride(static_cast<uint64_t>(Width), Bits);
    // Dividing by Rows avoids a product that could overflow, and testing Offset first keeps the
    // subtraction from wrapping.
    if (Offset > Bytes.size() || Stride > (Bytes.size() - Offset) / static_cast<size_t>(Rows))
        throw EInvalidGraphic("Bitmap image is not valid");

    std::vector<uint32_t> Palette;
    if (Bits <= 8) {
        // A count of 0 means the full palette, 16 entries at 4 bits; larger counts are cut to
        // that.
        Colors = Colors == 0 ? 1u << Bits : std::min(Colors, 1u << Bits);
        // Entries take four bytes, blue first, and follow the info header at its stated size; the
        // fourth byte is ignored.
        for (uint32_t I = 0; I < Colors; ++I)
            Palette.push_back(Get(Bytes, FileHeaderSize + HeaderSize + 4 * I, 3));
    }
    TImagePixels Image;
    Image.Width = Width;
    Image.Height = Rows;
    Image.Pixels.resize(static_cast<size_t>(Width) * static_cast<size_t>(Rows));
    for (int Y = 0; Y < Rows; ++Y) {
        // With a positive height, row 0 of 3 comes from stored row 2.
        const uint8_t* Row = Bytes.data() + Offset + Stride * static_cast<size_t>(Height < 0 ? Y : Rows - 1 - Y);
        for (int X = 0; X < Width; ++X)
            Image.Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)] = PixelOf(Row, X, Bits, Palette);
    }
    return Image;
}
