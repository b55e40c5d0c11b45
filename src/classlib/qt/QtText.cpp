#include "classlib/qt/QtText.h"

#include "classlib/qt/Platform.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

struct TFontResource {
    explicit TFontResource(const QFont& AFont) : Font(AFont), Metrics(AFont) {}

    QFont Font;
    QFontMetrics Metrics;
};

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

QFont PlatformFont(const TFont& Font)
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
    const int Height = Font.Height();
    Result.setPixelSize(Height < 0 ? -Height : Height > 0 ? EmForCellHeight(Result, Height) : DefaultEm);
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

}

std::shared_ptr<TFontResource> CreateFontResource(const TFont& Font)
{
    EnsurePlatform();
    // Paints copy their fonts in every time, so the platform fonts of recent
    // descriptions are kept; a program uses a handful.
    constexpr size_t Capacity = 64;
    // Never destroyed: the fonts must not outlive the application object.
    static auto& Recent = *new std::map<std::tuple<std::string, int, int, uint8_t, int>, std::shared_ptr<TFontResource>>;
    const auto Key = std::make_tuple(Font.Name(), Font.Height(), Font.Weight(), Font.Style().Bits(), static_cast<int>(Font.Pitch()));
    if (const auto Found = Recent.find(Key); Found != Recent.end())
        return Found->second;
    if (Recent.size() >= Capacity)
        Recent.clear();
    return Recent[Key] = std::make_shared<TFontResource>(PlatformFont(Font));
}

TFontMetricsInfo FontMetrics(const TFont& Font)
{
    const QFontMetrics& Metrics = Font.Resource().Metrics;
    TFontMetricsInfo Info;
    Info.Ascent = Metrics.ascent();
    Info.Descent = Metrics.descent();
    Info.UnderlineOffset = std::max(1, Metrics.underlinePos());
    Info.UnderlineThickness = std::max(1, Metrics.lineWidth());
    return Info;
}

int TextAdvance(const TFont& Font, std::string_view Text)
{
    return Font.Resource().Metrics.horizontalAdvance(ToQString(Text));
}

void RenderText(const TPixelSurface& Surface, const TFont& Font, int X, int Y, std::string_view Text, uint32_t Pixel)
{
    if (Text.empty() || Surface.Clip.IsEmpty())
        return;
    const TFontResource& Resource = Font.Resource();
    const QString String = ToQString(Text);
    QImage Image(reinterpret_cast<uchar*>(Surface.Bits), Surface.Width, Surface.Height, Surface.Width * 4, QImage::Format_RGB32);
    const int Baseline = Y + Resource.Metrics.ascent();
    {
        QPainter Painter(&Image);
        Painter.setClipRect(QRect(Surface.Clip.Left, Surface.Clip.Top, Surface.Clip.Width(), Surface.Clip.Height()));
        Painter.setFont(Resource.Font);
        Painter.setPen(QColor::fromRgb(Pixel | 0xFF000000));
        Painter.drawText(QPoint(X, Baseline), String);
    }
    // Ink may reach beyond the cell (italic overhang, accents); a margin of a
    // few pixels around the ink box and the cell covers it.
    constexpr int Margin = 2;
    const QRect Ink = Resource.Metrics.boundingRect(String);
    const int Advance = Resource.Metrics.horizontalAdvance(String);
    const TRect Touched{X + std::min(0, Ink.left()) - Margin, std::min(Y, Baseline + Ink.top()) - Margin,
        X + std::max(Advance, Ink.right() + 1) + Margin,
        std::max(Baseline + Resource.Metrics.descent(), Baseline + Ink.bottom() + 1) + Margin};
    ClearFourthByte(Surface, Touched);
}

std::string ResolvedFontName(const TFont& Font)
{
    return QFontInfo(Font.Resource().Font).family().toStdString();
}
