#pragma once

#include "classlib/graphics/ImageFiles.h"

// Image files through QImage's readers and its PNG writer.
class TQtImageFiles : public TImageFiles {
public:
    bool Read(const std::string& FileName, TImagePixels& Image) override;
    bool Write(const std::string& FileName, int Width, int Height, const uint32_t* Pixels) override;
};
