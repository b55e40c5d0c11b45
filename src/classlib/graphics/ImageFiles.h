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

// The platform's image file codecs, for TBitmap's files.
class TImageFiles {
public:
    virtual ~TImageFiles() = default;

    // Reads any format the platform knows (BMP, PNG, ...); false when the
    // file cannot be read or decoded.
    virtual bool Read(const std::string& FileName, TImagePixels& Image) = 0;
    // Writes a PNG file; false when it cannot be written.
    virtual bool Write(const std::string& FileName, int Width, int Height, const uint32_t* Pixels) = 0;
};

// The installed codecs; raises std::logic_error when none are installed.
TImageFiles& ImageFiles();
// Installs Files (null: none) and returns the ones they replace.
TImageFiles* InstallImageFiles(TImageFiles* Files);
