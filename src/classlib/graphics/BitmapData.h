#pragma once

#include <cstdint>
#include <span>
#include <vector>

class TBitmap;

// A bitmap as the bytes of a BMP file, the form in which component streams
// carry pictures.

// 24 bits per pixel, bottom row first, each row padded to four bytes.
std::vector<uint8_t> BitmapFileBytes(const TBitmap& Bitmap);
// Takes the picture of a BMP file that another program wrote: uncompressed,
// 1, 4, 8, 24 or 32 bits per pixel, either row order, optionally after the
// four-byte length that stream writers put in front. Raises EInvalidGraphic
// for anything else, and leaves Bitmap untouched then.
void LoadBitmapFileBytes(TBitmap& Bitmap, std::span<const uint8_t> Bytes);
