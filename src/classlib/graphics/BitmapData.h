#pragma once

#include "classlib/graphics/ImageFiles.h"

#include <cstdint>
#include <span>
#include <vector>

// Pixels as the bytes of a BMP file, the form in which component streams
// carry a bitmap's picture.

// Width * Height pixels 0x00RRGGBB, top row first, as 24 bits per pixel,
// bottom row first, each row padded to four bytes.
std::vector<uint8_t> BitmapFileBytes(int Width, int Height, const uint32_t* Pixels);
// The picture of a BMP file that another program wrote: uncompressed, 1, 4,
// 8, 24 or 32 bits per pixel, either row order, optionally after the
// four-byte length that stream writers put in front. Raises EInvalidGraphic
// for anything else.
TImagePixels ReadBitmapFileBytes(std::span<const uint8_t> Bytes);
