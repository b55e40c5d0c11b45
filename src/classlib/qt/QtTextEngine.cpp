#include "classlib/qt/QtTextEngine.h"

#include "classlib/graphics/Font.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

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

// Qt writes 0xFF into the fourth byte of the pixels it draws; our rows carry 0
// there, as every other drawing operation writes.
void ClearFourthByte(const TPixelSurface& Surface, const TRect& Area)
{
    const TRect R = IntersectRect(Area, Surface.Clip);
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
        uint32_t* Row = Surface.Row(Y);
        for (int X = R.Left; X < R.Right; ++X)
            Row[X] &= RgbMask;
    }
}

class TQtFontResource : public TFontResource {
public:
    explicit TQtFontResource(const QFont& AFont) : FFont(AFont), FMetrics(AFont) {}

    TFontMetricsInfo Metrics() const override
    {
        TFontMetricsInfo Info;
        Info.Ascent = FMetrics.ascent();
        Info.Descent = FMetrics.descent();
        Info.UnderlineOffset = std::max(1, FMetrics.underlinePos());
        Info.UnderlineThickness = std::max(1, FMetrics.lineWidth());
        return Info;
    }

    int Advance(std::string_view Text) const override { return FMetrics.horizontalAdvance(ToQString(Text)); }

    void Render(const TPixelSurface& Surface, int X, int Y, std::string_view Text, uint32_t Pixel) const override;

    std::string ResolvedName() const override { return QFontInfo(FFont).family().toStdString(); }

private:
    QFont FFont;
    QFontMetrics FMetrics;
};

void TQtFontResource::Render(const TPixelSurface& Surface, int X, int Y, std::string_view Text, uint32_t Pixel) const
{
    if (Text.empty() || Surface.Clip.IsEmpty())
        return;
    const QString String = ToQString(Text);
    QImage Image(reinterpret_cast<uchar*>(Surface.Bits), Surface.Width, Surface.Height, Surface.Width * 4, QImage::Format_RGB32);
    const int Baseline = Y + FMetrics.ascent();
    {
        QPainter Painter(&Image);
        Painter.setClipRect(QRect(Surface.Clip.Left, Surface.Clip.Top, Surface.Clip.Width(), Surface.Clip.Height()));
        Painter.setFont(FFont);
        Painter.setPen(QColor::fromRgb(Pixel | 0xFF000000));
        Painter.drawText(QPoint(X, Baseline), String);
    }
    // Ink may reach beyond the cell (italic overhang, accents); a margin of a
    // few pixels around the ink box and the cell covers it.
    constexpr int Margin = 2;
    const QRect Ink = FMetrics.boundingRect(String);
    const int Advance = FMetrics.horizontalAdvance(String);
    const TRect Touched{X + std::min(0, Ink.left()) - Margin, std::min(Y, Baseline + Ink.top()) - Margin,
        X + std::max(Advance, Ink.right() + 1) + Margin,
        std::max(Baseline + FMetrics.descent(), Baseline + Ink.bottom() + 1) + Margin};
    ClearFourthByte(Surface, Touched);
}

}

std::shared_ptr<TFontResource> TQtTextEngine::CreateFontResource(const TFont& Font, double PixelRatio)
{
    constexpr size_t Capacity = 64;
    const TKey Key = std::make_tuple(Font.Name(), Font.Height(), Font.Weight(), Font.Style().Bits(), static_cast<int>(Font.Pitch()), PixelRatio);
    if (const auto Found = FRecent.find(Key); Found != FRecent.end())
        return Found->second;
    if (FRecent.size() >= Capacity)
        FRecent.clear();
    return FRecent[Key] = std::make_shared<TQtFontResource>(PlatformFont(Font, PixelRatio));
}

int TQtTextEngine::ScreenPixelsPerInch() const
{
    constexpr int Default = 96;
    const QScreen* Screen = QGuiApplication::primaryScreen();
    return Screen ? static_cast<int>(std::lround(Screen->logicalDotsPerInchY())) : Default;
}
