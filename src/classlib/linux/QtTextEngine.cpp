#include "classlib/linux/QtTextEngine.h"

#include "classlib/graphics/Font.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Pixel size of the em for a font whose height is a cell height: the face's
// cell-to-em ratio gives a first guess, and the sizes next to it are tried
// for the whole-pixel cell nearest to the one asked for.
int EmForCellHeight(QFont Font, int CellHeight)
{
    constexpr int Reference = 1000;
    Font.setPixelSize(Reference);
    const QFontMetricsF Large(Font);
    const double Ratio = (Large.ascent() + Large.descent()) / Reference;
    const int Guess = Ratio > 0 ? static_cast<int>(std::lround(CellHeight / Ratio)) : CellHeight;
    int Best = std::max(1, Guess);
    int BestError = -1;
    for (int Em = std::max(1, Guess - 2); Em <= Guess + 2; ++Em) {
        Font.setPixelSize(Em);
        const QFontMetrics Metrics(Font);
        const int Error = std::abs(Metrics.ascent() + Metrics.descent() - CellHeight);
        if (BestError < 0 || Error < BestError) {
            Best = Em;
            BestError = Error;
        }
    }
    return Best;
}

QFont PlatformFont(const TFont& Font, double PixelRatio)
{
    QFont Result(QString::fromStdString(Font.Name()));
    Result.setWeight(static_cast<QFont::Weight>(std::clamp(Font.Weight(), 1, 1000)));
    Result.setItalic(Font.Style().Contains(fsItalic));
    Result.setUnderline(Font.Style().Contains(fsUnderline));
    Result.setStrikeOut(Font.Style().Contains(fsStrikeOut));
    if (Font.Pitch() == fpFixed) {
        Result.setFixedPitch(true);
        Result.setStyleHint(QFont::TypeWriter);
    }
    // Plain grey-scale glyphs on whole pixels, advances added up without
    // kerning: the way the class library's text has always been measured.
    Result.setKerning(false);
    Result.setHintingPreference(QFont::PreferFullHinting);
    Result.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    // A height of 0 asks for the default size.
    constexpr int DefaultEm = 12;
    const auto Scaled = [PixelRatio](int Pixels) { return std::max(1, static_cast<int>(std::lround(Pixels * PixelRatio))); };
    const int Height = Font.Height();
    Result.setPixelSize(Height < 0 ? Scaled(-Height) : Height > 0 ? EmForCellHeight(Result, Scaled(Height)) : Scaled(DefaultEm));
    return Result;
}

QString ToQString(std::string_view Text)
{
    return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

// Text drawn by Qt's painter onto Surface with its baseline's start at (X,
// Baseline), within the clip.
void DrawStraight(const TPixelSurface& Surface, int X, int Baseline, const QFont& Font, const QString& Text, uint32_t Pixel)
{
    QImage Image(reinterpret_cast<uchar*>(Surface.Bits), Surface.Width, Surface.Height, Surface.Width * 4, QImage::Format_RGB32);
    QPainter Painter(&Image);
    Painter.setClipRect(QRect(Surface.Clip.Left, Surface.Clip.Top, Surface.Clip.Width(), Surface.Clip.Height()));
    Painter.setFont(Font);
    Painter.setPen(QColor::fromRgb(Pixel | 0xFF000000));
    Painter.drawText(QPoint(X, Baseline), Text);
}

TFontMetricsInfo MetricsOf(const QFontMetrics& Metrics)
{
    TFontMetricsInfo Info;
    Info.Ascent = Metrics.ascent();
    Info.Descent = Metrics.descent();
    Info.UnderlineOffset = std::max(1, Metrics.underlinePos());
    Info.UnderlineThickness = std::max(1, Metrics.lineWidth());
    return Info;
}

class TQtFontResource : public TFontResource {
public:
    explicit TQtFontResource(const QFont& AFont) : FFont(AFont), FMetrics(AFont), FInfo(MetricsOf(FMetrics)) {}

    TFontMetricsInfo Metrics() const override { return FInfo; }

    int Advance(std::string_view Text) const override { return FMetrics.horizontalAdvance(ToQString(Text)); }

    TTextRun Rasterize(std::string_view Text, uint32_t Pixel) const override;

    std::string ResolvedName() const override { return QFontInfo(FFont).family().toStdString(); }

private:
    QFont FFont;
    QFontMetrics FMetrics;
    TFontMetricsInfo FInfo;
};

// A layer of Box's size, relative to the cell, with no ink yet. Drawn over
// its pixels, all 0 as our images carry 0 in the fourth byte, Qt's blend
// leaves exactly the colour scaled by the coverage, with the coverage in the
// fourth byte.
TTextLayer BlankLayer(const TRect& Box)
{
    TTextLayer Layer;
    Layer.Offset = Box.TopLeft();
    Layer.Width = Box.Width();
    Layer.Height = Box.Height();
    Layer.Pixels.assign(static_cast<size_t>(Layer.Width) * Layer.Height, 0);
    return Layer;
}

TPixelSurface SurfaceOf(TTextLayer& Layer)
{
    return {Layer.Pixels.data(), Layer.Width, Layer.Height, {0, 0, Layer.Width, Layer.Height}};
}

// One glyph of a shaped run, its pen position at X on the baseline.
TTextLayer GlyphLayer(const TRect& Box, int Ascent, const QRawFont& Font, quint32 Glyph, qreal X, uint32_t Pixel)
{
    TTextLayer Layer = BlankLayer(Box);
    QGlyphRun One;
    One.setRawFont(Font);
    One.setGlyphIndexes({Glyph});
    One.setPositions({QPointF(X, 0)});
    QImage Image(reinterpret_cast<uchar*>(Layer.Pixels.data()), Layer.Width, Layer.Height, Layer.Width * 4, QImage::Format_RGB32);
    QPainter Painter(&Image);
    Painter.setPen(QColor::fromRgb(Pixel | 0xFF000000));
    Painter.drawGlyphRun(QPointF(-Box.Left, Ascent - Box.Top), One);
    return Layer;
}

// Whether a pixel has ink from more than one of Layers (all of one box).
bool Overlap(const std::vector<TTextLayer>& Layers)
{
    std::vector<uint8_t> Inked(Layers.empty() ? 0 : Layers.front().Pixels.size());
    for (const TTextLayer& Layer : Layers) {
        for (size_t I = 0; I < Inked.size(); ++I) {
            if (Layer.Pixels[I] == 0)
                continue;
            if (Inked[I])
                return true;
            Inked[I] = 1;
        }
    }
    return false;
}

// What Whole holds beyond Glyphs blended in turn: the underline and the
// strike-out, drawn over the glyphs.
TTextLayer Decoration(const TTextLayer& Whole, const std::vector<TTextLayer>& Glyphs)
{
    std::vector<uint32_t> Blended(Whole.Pixels.size(), 0);
    for (const TTextLayer& Glyph : Glyphs) {
        for (size_t I = 0; I < Blended.size(); ++I)
            Blended[I] = InkOver(Glyph.Pixels[I], Blended[I]);
    }
    TTextLayer Result = Whole;
    for (size_t I = 0; I < Blended.size(); ++I)
        Result.Pixels[I] = Blended[I] == Whole.Pixels[I] ? 0 : Whole.Pixels[I];
    return Result;
}

}

// Qt blends each glyph onto the pixels in turn. Where glyphs share pixels
// the run keeps them apart, so that a blit blends them in the same order.
TTextRun TQtFontResource::Rasterize(std::string_view Text, uint32_t Pixel) const
{
    TTextRun Run;
    if (Text.empty())
        return Run;
    const QString String = ToQString(Text);
    // Ink may reach beyond the cell (italic overhang, accents); a margin of a
    // few pixels around the ink box and the cell covers it.
    constexpr int Margin = 2;
    const QRect Ink = FMetrics.boundingRect(String);
    const int Advance = FMetrics.horizontalAdvance(String);
    const int Ascent = FInfo.Ascent;
    const TRect Box{std::min(0, Ink.left()) - Margin, std::min(0, Ascent + Ink.top()) - Margin,
        std::max(Advance, Ink.right() + 1) + Margin, std::max(Ascent + FInfo.Descent, Ascent + Ink.bottom() + 1) + Margin};
    TTextLayer Whole = BlankLayer(Box);
    DrawStraight(SurfaceOf(Whole), -Box.Left, Ascent - Box.Top, FFont, String, Pixel);
    std::vector<TTextLayer> Glyphs;
    QTextLayout Layout(String, FFont);
    Layout.beginLayout();
    Layout.createLine();
    Layout.endLayout();
    for (const QGlyphRun& Shaped : Layout.glyphRuns()) {
        for (qsizetype I = 0; I < Shaped.glyphIndexes().size(); ++I)
            Glyphs.push_back(GlyphLayer(Box, Ascent, Shaped.rawFont(), Shaped.glyphIndexes()[I], Shaped.positions()[I].x(), Pixel));
    }
    if (!Overlap(Glyphs)) {
        TrimTextLayer(Whole);
        if (!Whole.Pixels.empty())
            Run.Layers.push_back(std::move(Whole));
        return Run;
    }
    Glyphs.push_back(Decoration(Whole, Glyphs));
    for (TTextLayer& Layer : Glyphs) {
        TrimTextLayer(Layer);
        if (!Layer.Pixels.empty())
            Run.Layers.push_back(std::move(Layer));
    }
    return Run;
}

std::shared_ptr<TFontResource> TQtTextEngine::CreateFontResource(const TFont& Font, double PixelRatio)
{
    return FRecent.Get(Font, PixelRatio, [&] { return std::make_shared<TQtFontResource>(PlatformFont(Font, PixelRatio)); });
}

void PaintTextStraight(const TPixelSurface& Surface, int X, int Y, const TFont& Font, double PixelRatio, std::string_view Text, uint32_t Pixel)
{
    const QFont Platform = PlatformFont(Font, PixelRatio);
    DrawStraight(Surface, X, Y + QFontMetrics(Platform).ascent(), Platform, ToQString(Text), Pixel);
    for (int Row = Surface.Clip.Top; Row < Surface.Clip.Bottom; ++Row)
        for (int Column = Surface.Clip.Left; Column < Surface.Clip.Right; ++Column)
            Surface.Row(Row)[Column] &= RgbMask;
}

int TQtTextEngine::ScreenPixelsPerInch() const
{
    constexpr int Default = 96;
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen ? static_cast<int>(std::lround(Screen->logicalDotsPerInchY())) : Default;
}
