#include "classlib/graphics/support/HeadlessTextEngine.h"

#include "classlib/graphics/Font.h"

namespace {

class TBoxFont : public TFontResource {
public:
    explicit TBoxFont(std::string Name) : FName(std::move(Name)) {}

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

    // Each character but a space is a box one pixel inside its cell.
    void Render(const TPixelSurface& Surface, int X, int Y, std::string_view Text, uint32_t Pixel) const override
    {
        for (size_t I = 0; I < Text.size(); ++I) {
            if (Text[I] == ' ')
                continue;
            const int Left = X + static_cast<int>(I) * THeadlessTextEngine::Advance;
            FillPixels(Surface, {Left + 1, Y + 1, Left + THeadlessTextEngine::Advance - 1,
                                 Y + THeadlessTextEngine::Ascent + THeadlessTextEngine::Descent - 1},
                       Pixel & RgbMask);
        }
    }

    std::string ResolvedName() const override { return FName; }

private:
    std::string FName;
};

}

std::shared_ptr<TFontResource> THeadlessTextEngine::CreateFontResource(const TFont& Font)
{
    return std::make_shared<TBoxFont>(Font.Name());
}
