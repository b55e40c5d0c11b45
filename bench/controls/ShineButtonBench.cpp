// The shine button's per-paint work against baselines measured in the same
// run: every effect of the state glyph on a 256 x 256 glyph against a memcpy
// of its bytes, and one full paint of a 125 x 25 button (gradient face,
// 16 x 16 glyph, caption) against filling the same rectangle.
#include "controls/shinebutton/GlyphEffects.h"
#include "controls/shinebutton/ShineSpeedButton.h"
#include "classlib/controls/Application.h"
#include "classlib/controls/Form.h"
#include "classlib/graphics/Bitmap.h"
#include "classlib/graphics/Brush.h"
#include "classlib/graphics/Canvas.h"
#include "classlib/graphics/Font.h"
#include "support/BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// Seconds per call of Body, over at least a tenth of a second.
template <class TBody>
double SecondsPer(TBody Body)
{
    // Body's copy is made before the clock starts, so state it carries, such as a buffer, adds
    // nothing to the time.
    const auto Start = TClock::now();
    long Calls = 0;
    std::chrono::duration<double> Elapsed{};
    // Calls go in batches of 100, so the clock is read once per batch and its cost is spread thin.
    // At least one batch runs, so the division below never meets zero calls. If 5,000 calls take
    // 0.1 s, the result is 20 microseconds.
    do {
        for (int I = 0; I < 100; ++I)
            Body();
        Calls += 100;
        Elapsed = TClock::now() - Start;
    } while (Elapsed.count() < 0.1);
    return Elapsed.count() / static_cast<double>(Calls);
}

// Runs Body as the benchmark and reports its time as a multiple of Baseline's.
template <class TBody, class TBaseline>
void Measure(benchmark::State& State, TBody Body, TBaseline Baseline, const char* BaselineName)
{
    // The baseline is timed before the State loop starts, so its tenth of a second counts neither
    // in the benchmark's own time nor in Elapsed.
    const double BaselineSeconds = SecondsPer(Baseline);
    const auto Start = TClock::now();
    for (auto _ : State)
        Body();
    const std::chrono::duration<double> Elapsed = TClock::now() - Start;
    State.counters[std::string(BaselineName) + "_ns"] = BaselineSeconds * 1e9;
    // Mean time of one pass over the baseline's: 0.5 s for 1,000 passes is 500 microseconds, and
    // against a 20 microsecond baseline the counter shows 25. BaselineName forms both keys, as in
    // memcpy_ns and x_memcpy.
    State.counters[std::string("x_") + BaselineName] =
        Elapsed.count() / static_cast<double>(State.iterations()) / BaselineSeconds;
}

// A 256 x 256 glyph: a ring of changing colours on a key-coloured background.
const TBitmap& BigGlyph()
{
    // Built on the first call and shared by every later one, so each effect and the memcpy read
    // the same pixels. It is never deleted, so references to it hold until the process ends.
    static const TBitmap* Glyph = [] {
        auto* Bitmap = new TBitmap;
        Bitmap->SetSize(256, 256);
        for (int Y = 0; Y < 256; ++Y) {
            for (int X = 0; X < 256; ++X) {
                const int DX = X - 128;
                const int DY = Y - 128;
                // Squared distance from the centre (128, 128), which avoids a square root. At X =
                // 228, Y = 128 it is 10000, between 1600 and 12100, so the pixel is in the ring
                // and gets 0xE48064. Ring pixels have X from 19 to 237, so their top colour byte
                // is never zero and none can equal the background 0x00008080.
                const int R2 = DX * DX + DY * DY;
                const bool Shape = R2 < 110 * 110 && R2 > 40 * 40;
                Bitmap->ScanLine(Y)[X] = Shape ? static_cast<uint32_t>(X << 16 | Y << 8 | (X ^ Y)) : 0x00008080;
            }
        }
        return Bitmap;
    }();
    return *Glyph;
}

// The target is allocated with the object, so a call times the copy of 262,144 bytes and no
// allocation. The call relies on Bits() giving all 65,536 pixels in one unbroken run.
struct TCopy {
    std::vector<uint32_t> Target = std::vector<uint32_t>(256 * 256);
    void operator()()
    {
        std::memcpy(Target.data(), BigGlyph().Bits(), Target.size() * sizeof(uint32_t));
        // Nothing reads the target, so without this the compiler could drop the copy.
        benchmark::DoNotOptimize(Target.data());
    }
};

void BM_MemcpyBaseline(benchmark::State& State)
{
    TCopy Copy;
    for (auto _ : State)
        Copy();
}
BENCHMARK(BM_MemcpyBaseline);

// Each pass makes the state glyph anew from the shared source, so the figure covers the whole
// call, not the pixel loop alone.
void StateGlyph(benchmark::State& State, TStateGlyphLook Look)
{
    TCopy Copy;
    Measure(State, [&Look] { benchmark::DoNotOptimize(CreateStateGlyph(BigGlyph(), Look)); }, Copy, "memcpy");
}

constexpr uint32_t Shine = 0x00FFFF00;
constexpr uint32_t Face = 0x00D5C7AA;

// Fields not named here keep their defaults. Shine goes with the active looks and Face with the
// disabled ones; the plain up state sets neither.
BENCHMARK_CAPTURE(StateGlyph, sbUp_Copy, TStateGlyphLook{.State = sbUp});
BENCHMARK_CAPTURE(StateGlyph, aiNormal, TStateGlyphLook{.State = sbUpActive, .ActiveImage = aiNormal, .Shine = Shine});
BENCHMARK_CAPTURE(StateGlyph, aiXorLight, TStateGlyphLook{.State = sbUpActive, .ActiveImage = aiXorLight, .Shine = Shine});
BENCHMARK_CAPTURE(StateGlyph, aiHalfLight, TStateGlyphLook{.State = sbUpActive, .ActiveImage = aiHalfLight, .Shine = Shine});
BENCHMARK_CAPTURE(StateGlyph, aiQuaterLight, TStateGlyphLook{.State = sbUpActive, .ActiveImage = aiQuaterLight, .Shine = Shine});
BENCHMARK_CAPTURE(StateGlyph, aiAddLight, TStateGlyphLook{.State = sbUpActive, .ActiveImage = aiAddLight, .Shine = Shine});
BENCHMARK_CAPTURE(StateGlyph, aiFrameLight, TStateGlyphLook{.State = sbUpActive, .ActiveImage = aiFrameLight, .Shine = Shine});
BENCHMARK_CAPTURE(StateGlyph, aiFrameLight2, TStateGlyphLook{.State = sbUpActive, .ActiveImage = aiFrameLight2, .Shine = Shine});
BENCHMARK_CAPTURE(StateGlyph, aiMaskLight, TStateGlyphLook{.State = sbUpActive, .ActiveImage = aiMaskLight, .Shine = Shine});
BENCHMARK_CAPTURE(StateGlyph, diDefault, TStateGlyphLook{.State = sbDisabled, .DisabledImage = diDefault, .Face = Face});
BENCHMARK_CAPTURE(StateGlyph, diGrayscale, TStateGlyphLook{.State = sbDisabled, .DisabledImage = diGrayscale, .Face = Face});
BENCHMARK_CAPTURE(StateGlyph, diAlphaHalfTrans, TStateGlyphLook{.State = sbDisabled, .DisabledImage = diAlphaHalfTrans, .Face = Face});
BENCHMARK_CAPTURE(StateGlyph, diAlphaQuaterTrans, TStateGlyphLook{.State = sbDisabled, .DisabledImage = diAlphaQuaterTrans, .Face = Face});
BENCHMARK_CAPTURE(StateGlyph, diMaskTrans, TStateGlyphLook{.State = sbDisabled, .DisabledImage = diMaskTrans, .Face = Face});

// Form, button and baseline fill all take this size, so x_fill compares equal areas.
constexpr TRect ButtonRect{0, 0, 125, 25};

// The form is never shown: it paints its image all the same, with no window
// to show it in.
struct TScene : TBenchPlatform {
    TScene()
    {
        // The form leaves its area to the button, so that only the button paints.
        Form.SetControlStyle(Form.ControlStyle() + TControlStyle{csOpaque});
        Form.SetBounds(0, 0, ButtonRect.Right, ButtonRect.Bottom);
        Button = new TShineSpeedButton(&Form);
        Button->SetParent(&Form);
        Button->SetBounds(0, 0, ButtonRect.Right, ButtonRect.Bottom);
        Button->SetCaption("Credits Run");
        Button->Font()->SetName("Arial");
        Button->Font()->SetHeight(-13);
        Button->Colors()->SetColor(clWhite);
        Button->Colors()->SetGradColor(clNavy);
        Button->Colors()->SetGradation(true);
        TBitmap Glyph;
        Glyph.SetSize(16, 16);
        // An 8 x 8 square, columns and rows 4 to 11, on the same background value as the big
        // glyph.
        for (int Y = 0; Y < 16; ++Y)
            for (int X = 0; X < 16; ++X)
                Glyph.ScanLine(Y)[X] = X > 3 && X < 12 && Y > 3 && Y < 12 ? 0x00FF0000 : 0x00008080;
        Button->SetGlyph(&Glyph);
        // Done during set-up, so its cost stays out of every timed loop.
        Form.UpdateImage();
    }

    void Fill()
    {
        TCanvas& Canvas = *Form.Canvas();
        // Set on every call, so the fill does not depend on the colour the brush was left with;
        // the baseline includes this small cost.
        Canvas.Brush()->SetColor(clBtnFace);
        Canvas.FillRect(ButtonRect);
        benchmark::DoNotOptimize(Form.Image().Bits());
    }

    void Paint()
    {
        Button->Repaint();
        benchmark::DoNotOptimize(Form.Image().Bits());
    }

    // Members are built in this order and destroyed in reverse: App must come before Form, whose
    // initialiser uses Application, and it outlives the form.
    const TApplicationScope App;
    TForm Form{Application};
    TShineSpeedButton* Button = nullptr;
};

void BM_FillRectBaseline(benchmark::State& State)
{
    TScene Scene;
    for (auto _ : State)
        Scene.Fill();
}
BENCHMARK(BM_FillRectBaseline);

void BM_ShineButtonPaint(benchmark::State& State)
{
    TScene Scene;
    // Both lambdas hold the one scene by reference, so fills and paints work on the same form
    // image.
    Measure(State, [&Scene] { Scene.Paint(); }, [&Scene] { Scene.Fill(); }, "fill");
}
BENCHMARK(BM_ShineButtonPaint);

}
