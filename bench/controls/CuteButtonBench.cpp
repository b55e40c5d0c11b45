// One full paint of the main window's bevel button (113 x 25, "CD  OUT" in
// Times New Roman -17, BevelWidth 2) through the form's repaint path, against
// filling the same rectangle of the same image with the button's colour,
// measured in the same run.
#include "controls/bevelbutton/CuteButton.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/Font.h"
#include "support/BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr TRect ButtonRect{0, 0, 113, 25};

// The form is never shown: it paints its image all the same, with no window
// to show it in.
struct TScene : TBenchPlatform {
    TScene()
    {
        // The form leaves its area to the button, so that only the button paints.
        Form.SetControlStyle(Form.ControlStyle() + TControlStyle{csOpaque});
        Form.SetBounds(0, 0, ButtonRect.Right, ButtonRect.Bottom);
        Button = new TCuteButton(&Form);
        Button->SetParent(&Form);
        Button->SetBounds(0, 0, ButtonRect.Right, ButtonRect.Bottom);
        Button->SetBevelWidth(2);
        Button->SetCaption("CD  OUT");
        TFont Font;
        Font.SetName("Times New Roman");
        Font.SetHeight(-17);
        Font.SetColor(clWhite);
        Button->SetFont(&Font);
        Form.UpdateImage();
    }

    void Fill()
    {
        TCanvas& Canvas = *Form.Canvas();
        Canvas.SetBrush(Button->Brush());
        Canvas.FillRect(ButtonRect);
    }

    const TApplicationScope App;
    TForm Form{Application};
    TCuteButton* Button = nullptr;
};

// Seconds per fill, over at least a tenth of a second.
double FillSeconds(TScene& Scene)
{
    using TClock = std::chrono::steady_clock;
    const auto Start = TClock::now();
    long Fills = 0;
    std::chrono::duration<double> Elapsed{};
    do {
        for (int I = 0; I < 1000; ++I)
            Scene.Fill();
        Fills += 1000;
        Elapsed = TClock::now() - Start;
    } while (Elapsed.count() < 0.1);
    return Elapsed.count() / static_cast<double>(Fills);
}

void BM_FillRectBaseline(benchmark::State& State)
{
    TScene Scene;
    for (auto _ : State) {
        Scene.Fill();
        benchmark::DoNotOptimize(Scene.Form.Image().Bits());
    }
}
BENCHMARK(BM_FillRectBaseline);

void BM_CuteButtonPaint(benchmark::State& State)
{
    TScene Scene;
    const double Fill = FillSeconds(Scene);
    const auto Start = std::chrono::steady_clock::now();
    for (auto _ : State) {
        Scene.Button->Repaint();
        benchmark::DoNotOptimize(Scene.Form.Image().Bits());
    }
    const std::chrono::duration<double> Elapsed = std::chrono::steady_clock::now() - Start;
    State.counters["fill_ns"] = Fill * 1e9;
    State.counters["x_fill"] = Elapsed.count() / static_cast<double>(State.iterations()) / Fill;
}
BENCHMARK(BM_CuteButtonPaint);

}
