/*
 * Draws text as plain boxes so that the result depends on no font. The engine hands out a font
 * resource that keeps only a name and a pixel ratio; measuring works in logical pixels, and
 * rasterising scales the same cell sizes to device pixels, so both agree on where each character
 * lies.
 */
#include "classlib/graphics/support/HeadlessTextEngine.h"

#include "classlib/graphics/Font.h"

#include <cmath>

namespace {

class TBoxFont : public TFontResource {
public:
    TBoxFont(std::string Name, double PixelRatio) : FName(std::move(Name)), FRatio(PixelRatio) {}

    TFontMetricsInfo Metrics() const override
    {
        TFontMetricsInfo Info;
        Info.Ascent = THeadlessTextEngine::Ascent;
        Info.Descent = THeadlessTextEngine::Descent;
        return Info;
    }

    int Advance(std::string_view Text) const override
    {
        return static_cast<int>(Text.size()) * THeadlessTextEngine::Advance;
    }

    // Each character but a space is a box one logical pixel inside its cell.
    TTextRun Rasterize(std::string_view Text, uint32_t Pixel) const override
    {
        // Each edge is scaled from its own logical position, so rounding errors don't add up along
        // the text. At ratio 1.5 the first box spans 2 to 9 and the second 12 to 20.
        const auto Device = [this](int Logical) { return static_cast<int>(std::lround(Logical * FRatio)); };
        TTextLayer Ink;
        Ink.Width = Device(Advance(Text));
        Ink.Height = Device(THeadlessTextEngine::Ascent + THeadlessTextEngine::Descent);
        Ink.Pixels.assign(static_cast<size_t>(Ink.Width) * Ink.Height, 0);
        const TPixelSurface Surface{Ink.Pixels.data(), Ink.Width, Ink.Height, {0, 0, Ink.Width, Ink.Height}};
        for (size_t I = 0; I < Text.size(); ++I) {
            if (Text[I] == ' ')
                continue;
            const int Left = static_cast<int>(I) * THeadlessTextEngine::Advance;
            // The top byte is set so that even black ink differs from the zeros of the blank
            // layer.
            FillPixels(Surface, {Device(Left + 1), Device(1), Device(Left + THeadlessTextEngine::Advance - 1),
                                 Device(THeadlessTextEngine::Ascent + THeadlessTextEngine::Descent - 1)},
                       0xFF000000 | (Pixel & RgbMask));
        }
        TrimTextLayer(Ink);
        TTextRun Run;
        // An empty text has zero width and so no pixels, and its run gets no layer.
        if (!Ink.Pixels.empty())
            Run.Layers.push_back(std::move(Ink));
        return Run;
    }

    std::string ResolvedName() const override { return FName; }

private:
    std::string FName;
    double FRatio;
};

}

std::shared_ptr<TFontResource> THeadlessTextEngine::CreateFontResource(const TFont& Font, double PixelRatio)
{
    return std::make_shared<TBoxFont>(Font.Name(), PixelRatio);
}
