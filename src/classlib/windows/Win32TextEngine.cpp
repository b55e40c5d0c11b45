#include "classlib/windows/Win32TextEngine.h"

#include "classlib/graphics/Font.h"
#include "classlib/windows/Win32Text.h"
#include "classlib/windows/Win32Api.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

LOGFONTW LogicalFont(const TFont& Font, double PixelRatio)
{
    LOGFONTW Logical{};
    // GDI reads the height as the class library does: negative for the
    // character height, positive for the cell height. 0 asks for the default.
    constexpr int DefaultHeight = -12;
    const int Height = Font.Height() ? Font.Height() : DefaultHeight;
    Logical.lfHeight = static_cast<LONG>(std::lround(Height * PixelRatio));
    if (Logical.lfHeight == 0)
        Logical.lfHeight = Height < 0 ? -1 : 1;
    Logical.lfWeight = std::clamp(Font.Weight(), 0, 1000);
    Logical.lfItalic = Font.Style().Contains(fsItalic);
    Logical.lfUnderline = Font.Style().Contains(fsUnderline);
    Logical.lfStrikeOut = Font.Style().Contains(fsStrikeOut);
    Logical.lfCharSet = Font.Charset();
    Logical.lfOutPrecision = OUT_TT_PRECIS;
    Logical.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    Logical.lfQuality = ANTIALIASED_QUALITY;
    Logical.lfPitchAndFamily = Font.Pitch() == fpFixed ? FIXED_PITCH : Font.Pitch() == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
    const std::wstring Face = WideFromUtf8(Font.Name());
    const size_t Length = std::min(Face.size(), static_cast<size_t>(LF_FACESIZE - 1));
    std::memcpy(Logical.lfFaceName, Face.data(), Length * sizeof(wchar_t));
    return Logical;
}

// A memory device context with one font selected, for the font's lifetime.
class TFontContext {
public:
    explicit TFontContext(const LOGFONTW& Logical) : FDc(CreateCompatibleDC(nullptr)), FFont(CreateFontIndirectW(&Logical))
    {
        if (!FDc || !FFont) {
            Release();
            throw std::runtime_error("GDI could not make a font");
        }
        SelectObject(FDc, FFont);
    }
    ~TFontContext() { Release(); }
    TFontContext(const TFontContext&) = delete;
    TFontContext& operator=(const TFontContext&) = delete;

    HDC Dc() const { return FDc; }

private:
    void Release()
    {
        if (FDc)
            DeleteDC(FDc);
        if (FFont)
            DeleteObject(FFont);
    }

    HDC FDc;
    HFONT FFont;
};

// A top-down 32-bit DIB section selected into Dc for one drawing.
class TDibSection {
public:
    TDibSection(HDC Dc, int Width, int Height) : FDc(Dc)
    {
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        Info.bmiHeader.biWidth = Width;
        Info.bmiHeader.biHeight = -Height;
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        Info.bmiHeader.biCompression = BI_RGB;
        void* Bits = nullptr;
        FBitmap = CreateDIBSection(Dc, &Info, DIB_RGB_COLORS, &Bits, nullptr, 0);
        if (!FBitmap)
            throw std::runtime_error("GDI could not make a bitmap to draw text on");
        FBits = static_cast<uint32_t*>(Bits);
        FPrevious = SelectObject(Dc, FBitmap);
    }
    ~TDibSection()
    {
        SelectObject(FDc, FPrevious);
        DeleteObject(FBitmap);
    }
    TDibSection(const TDibSection&) = delete;
    TDibSection& operator=(const TDibSection&) = delete;

    uint32_t* Bits() const { return FBits; }

private:
    HDC FDc;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FPrevious = nullptr;
    uint32_t* FBits = nullptr;
};

// A font at PixelRatio device pixels per logical pixel. Hinting makes a
// larger size's characters relatively wider, so at another ratio than 1 the
// characters are placed where the font at ratio 1 places them, times the
// ratio: a text is as wide at every scale, and fits where it was measured.
class TWin32FontResource : public TFontResource {
public:
    TWin32FontResource(const TFont& Font, double PixelRatio) : FContext(LogicalFont(Font, PixelRatio)), FRatio(PixelRatio)
    {
        if (PixelRatio != 1)
            FLayout = std::make_unique<TFontContext>(LogicalFont(Font, 1));
        TEXTMETRICW Text{};
        GetTextMetricsW(FContext.Dc(), &Text);
        FMetrics.Ascent = Text.tmAscent;
        FMetrics.Descent = Text.tmDescent;
        OUTLINETEXTMETRICW Outline{};
        Outline.otmSize = sizeof(Outline);
        if (GetOutlineTextMetricsW(FContext.Dc(), sizeof(Outline), &Outline)) {
            FMetrics.UnderlineOffset = std::max(1, -Outline.otmsUnderscorePosition);
            FMetrics.UnderlineThickness = std::max(1, static_cast<int>(Outline.otmsUnderscoreSize));
        }
    }

    TFontMetricsInfo Metrics() const override { return FMetrics; }

    int Advance(std::string_view Text) const override
    {
        const std::wstring Wide = WideFromUtf8(Text);
        if (FLayout)
            return Placed(Wide).back();
        SIZE Extent{};
        GetTextExtentPoint32W(FContext.Dc(), Wide.data(), static_cast<int>(Wide.size()), &Extent);
        return Extent.cx;
    }

    TTextRun Rasterize(std::string_view Text, uint32_t Pixel) const override;

    std::string ResolvedName() const override
    {
        wchar_t Face[LF_FACESIZE] = {};
        const int Length = GetTextFaceW(FContext.Dc(), LF_FACESIZE, Face);
        return Utf8FromWide(std::wstring_view(Face, static_cast<size_t>(std::max(0, Length - 1))));
    }

private:
    // Where each character of Wide ends, in device pixels, as the font at
    // ratio 1 places it; 0 alone for no text.
    std::vector<int> Placed(const std::wstring& Wide) const
    {
        std::vector<int> Ends(std::max<size_t>(Wide.size(), 1), 0);
        SIZE Extent{};
        int Fit = 0;
        GetTextExtentExPointW(FLayout->Dc(), Wide.data(), static_cast<int>(Wide.size()), 0, &Fit, Ends.data(), &Extent);
        for (int& End : Ends)
            End = static_cast<int>(std::lround(End * FRatio));
        return Ends;
    }

    TFontContext FContext;
    // The font at ratio 1 that places the characters, at other ratios.
    std::unique_ptr<TFontContext> FLayout;
    double FRatio;
    TFontMetricsInfo FMetrics;
};

TTextRun TWin32FontResource::Rasterize(std::string_view Text, uint32_t Pixel) const
{
    TTextRun Run;
    if (Text.empty())
        return Run;
    const std::wstring Wide = WideFromUtf8(Text);
    // Ink may reach beyond the cell (italic overhang, accents): the margins
    // around the cell cover it.
    const int Cell = FMetrics.Ascent + FMetrics.Descent;
    const int Side = 2 + Cell / 3;
    constexpr int Top = 2;
    TTextLayer Layer;
    Layer.Offset = {-Side, -Top};
    Layer.Width = Advance(Text) + 2 * Side;
    Layer.Height = Cell + 2 * Top;
    // White on black: GDI's grey smoothing leaves each pixel's coverage in
    // every channel, which then scales the wanted colour.
    const TDibSection Dib(FContext.Dc(), Layer.Width, Layer.Height);
    SetBkMode(FContext.Dc(), TRANSPARENT);
    SetTextAlign(FContext.Dc(), TA_TOP | TA_LEFT | TA_NOUPDATECP);
    SetTextColor(FContext.Dc(), RGB(255, 255, 255));
    std::vector<INT> Steps;
    if (FLayout) {
        const std::vector<int> Ends = Placed(Wide);
        for (size_t I = 0; I < Ends.size(); ++I)
            Steps.push_back(Ends[I] - (I ? Ends[I - 1] : 0));
    }
    ExtTextOutW(FContext.Dc(), Side, Top, 0, nullptr, Wide.data(), static_cast<UINT>(Wide.size()), Steps.empty() ? nullptr : Steps.data());
    GdiFlush();
    Layer.Pixels.resize(static_cast<size_t>(Layer.Width) * Layer.Height);
    for (size_t I = 0; I < Layer.Pixels.size(); ++I) {
        const uint32_t Coverage = (Dib.Bits()[I] >> 8) & 0xFF;
        uint32_t Ink = Coverage << 24;
        for (int Shift = 0; Shift < 24; Shift += 8)
            Ink |= (((Pixel >> Shift & 0xFF) * Coverage + 127) / 255) << Shift;
        Layer.Pixels[I] = Coverage ? Ink : 0;
    }
    TrimTextLayer(Layer);
    if (!Layer.Pixels.empty())
        Run.Layers.push_back(std::move(Layer));
    return Run;
}

}

std::shared_ptr<TFontResource> TWin32TextEngine::CreateFontResource(const TFont& Font, double PixelRatio)
{
    return FRecent.Get(Font, PixelRatio, [&] { return std::make_shared<TWin32FontResource>(Font, PixelRatio); });
}

int TWin32TextEngine::ScreenPixelsPerInch() const
{
    const HDC Screen = GetDC(nullptr);
    const int PerInch = GetDeviceCaps(Screen, LOGPIXELSY);
    ReleaseDC(nullptr, Screen);
    // The program follows the monitors' scale, so Windows reports the
    // device's resolution; logical pixels have it divided by the scale.
    return PerInch > 0 ? MulDiv(PerInch, USER_DEFAULT_SCREEN_DPI, static_cast<int>(GetDpiForSystem())) : USER_DEFAULT_SCREEN_DPI;
}
