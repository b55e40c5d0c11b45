#include "classlib/linux/QtImageFiles.h"

#include <QImage>

bool TQtImageFiles::Read(const std::string& FileName, TImagePixels& Image)
{
    QImage Loaded;
    if (!Loaded.load(QString::fromStdString(FileName)))
        return false;
    Image.Monochrome = Loaded.format() == QImage::Format_Mono || Loaded.format() == QImage::Format_MonoLSB;
    const QImage Rgb = Loaded.convertToFormat(QImage::Format_RGB32);
    Image.Width = Rgb.width();
    Image.Height = Rgb.height();
    Image.Pixels.resize(static_cast<size_t>(Image.Width) * static_cast<size_t>(Image.Height));
    for (int Y = 0; Y < Image.Height; ++Y) {
        const auto* Row = reinterpret_cast<const uint32_t*>(Rgb.constScanLine(Y));
        for (int X = 0; X < Image.Width; ++X)
            Image.Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Image.Width) + static_cast<size_t>(X)] = Row[X] & 0x00FFFFFF;
    }
    return true;
}

bool TQtImageFiles::Write(const std::string& FileName, int Width, int Height, const uint32_t* Pixels)
{
    QImage Image(Width, Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Height; ++Y) {
        auto* Row = reinterpret_cast<uint32_t*>(Image.scanLine(Y));
        for (int X = 0; X < Width; ++X)
            Row[X] = Pixels[static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X)] | 0xFF000000;
    }
    return Image.save(QString::fromStdString(FileName), "PNG");
}
