#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Pixels of an image file: Width * Height values 0x00RRGGBB, top row first.
struct TImagePixels {
    int Width = 0;
    int Height = 0;
    bool Monochrome = false;
    std::vector<uint32_t> Pixels;
};

// Reads any format the platform knows (BMP, PNG, ...); false when the file
// cannot be read or decoded.
bool ReadImageFile(const std::string& FileName, TImagePixels& Image);
// Writes a PNG file; false when it cannot be written.
bool WriteImageFile(const std::string& FileName, int Width, int Height, const uint32_t* Pixels);
