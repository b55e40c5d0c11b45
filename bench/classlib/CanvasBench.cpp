// What one paint of a bevel button costs on our canvas: fill, two bevel rings
// and the centred caption over a 113 x 25 area, with the font copied in as a
// paint does. The baseline is the plain fill of the same area, measured in
// the same run; a gradient face and a credits line are measured alongside.
#include "classlib/graphics/Canvas.h"
#include "support/BenchPlatform.h"

#include <benchmark/benchmark.h>

namespace {

constexpr TRect ButtonRect{0, 0, 113, 25};

struct TButtonSurface : TBenchPlatform {
    TButtonSurface()
    {
        Bitmap.SetSize(ButtonRect.Right, ButtonRect.Bottom);
        Font.SetName("Times New Roman");
        Font.SetHeight(-17);
        Font.SetColor(clWhite);
    }
    TBitmap Bitmap;
    TFont Font;
};

void BM_FillRectBaseline(benchmark::State& State)
{
    TButtonSurface Surface;
    TCanvas* Canvas = Surface.Bitmap.Canvas();
    Canvas->Brush()->SetColor(0x00A8B79D);
    for (auto _ : State) {
        Canvas->FillRect(ButtonRect);
        benchmark::DoNotOptimize(Surface.Bitmap.Bits());
    }
}
BENCHMARK(BM_FillRectBaseline);

void BM_ButtonPaint(benchmark::State& State)
{
    TButtonSurface Surface;
    TCanvas* Canvas = Surface.Bitmap.Canvas();
    for (auto _ : State) {
        TRect R = ButtonRect;
        Canvas->Brush()->SetColor(0x00A8B79D);
        Canvas->SetBkMode(TRANSPARENT);
        Canvas->FillRect(R);
        Canvas->Frame3D(R, 0x00D7DED1, clBtnShadow, 2);
        Canvas->Frame3D(R, 0x00D7DED1, clBtnShadow, 2);
        TRect Text{4, 4, 109, 21};
        Canvas->Font()->Assign(&Surface.Font);
        Canvas->DrawText("CD  OUT", Text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        benchmark::DoNotOptimize(Surface.Bitmap.Bits());
    }
}
BENCHMARK(BM_ButtonPaint);

void BM_GradientFace(benchmark::State& State)
{
    TButtonSurface Surface;
    TCanvas* Canvas = Surface.Bitmap.Canvas();
    for (auto _ : State) {
        TBitmap Ramp;
        Ramp.SetSize(256, 1);
        uint32_t* Row = Ramp.ScanLine(0);
        for (uint32_t I = 0; I < 256; ++I)
            Row[I] = I << 16 | (255 - I) << 8 | I / 2;
        Canvas->StretchDraw(ButtonRect, &Ramp);
        benchmark::DoNotOptimize(Surface.Bitmap.Bits());
    }
}
BENCHMARK(BM_GradientFace);

void BM_CreditsLine(benchmark::State& State)
{
    TBitmap Screen;
    Screen.SetSize(349, 117);
    TCanvas* Canvas = Screen.Canvas();
    TLogFont LogFont;
    LogFont.lfHeight = 17;
    LogFont.lfWeight = FW_MEDIUM;
    LogFont.lfCharSet = DEFAULT_CHARSET;
    LogFont.lfPitchAndFamily = VARIABLE_PITCH;
    const char Face[] = "\x82\x6C\x82\x72\x20\x96\xBE\x92\xA9";
    std::copy(Face, Face + sizeof Face, LogFont.lfFaceName);
    for (auto _ : State) {
        Canvas->Font()->SetLogFont(LogFont);
        Canvas->Font()->SetColor(clWhite);
        Canvas->Brush()->SetStyle(bsClear);
        Canvas->TextOut(75, 15, "Trayvo ver 1.03");
        benchmark::DoNotOptimize(Screen.Bits());
    }
}
BENCHMARK(BM_CreditsLine);

}
