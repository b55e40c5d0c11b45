#pragma once

#include "classlib/graphics/ImageFiles.h"

// Image files through the Windows Imaging Component: its decoders read BMP,
// PNG and the other formats Windows knows, its encoder writes PNG.
class TWin32ImageFiles : public TImageFiles {
public:
    bool Read(const std::string& FileName, TImagePixels& Image) override;
    bool Write(const std::string& FileName, int Width, int Height, const uint32_t* Pixels) override;
};
