// Canvas speed: a full-HD fill against memset of the same bytes (the physical
// floor), a 20-character string, the canvas calls of one spinner paint, and a
// font height measured on the screen's context as the address controls measure
// it at every layout (a canvas made, the context acquired, released, freed).
#include "SpinnerPaint.h"

#include <vcl/Graphics.h>
#include <vcl/Windows.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

using namespace vcl;

namespace {

void BM_MemsetFullHD(benchmark::State& State) {
    TSurface s(1920, 1080);
    const std::size_t bytes = std::size_t{1920} * 1080 * sizeof(TPixel);
    int v = 0;
    for (auto _ : State) {
        std::memset(s.Pixels(), ++v & 0xFF, bytes);
        benchmark::DoNotOptimize(s.Pixels());
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(static_cast<Int64>(State.iterations() * bytes));
}
BENCHMARK(BM_MemsetFullHD);

void BM_FillRectFullHD(benchmark::State& State) {
    TSurface s(1920, 1080);
    TCanvas c(s.View());
    TColor colors[2] = {clBtnFace, clWindow};
    int i = 0;
    for (auto _ : State) {
        c.Brush()->SetColor(colors[++i & 1]);
        c.FillRect(Rect(0, 0, 1920, 1080));
        benchmark::DoNotOptimize(s.Pixels());
        benchmark::ClobberMemory();
    }
    State.SetBytesProcessed(
        static_cast<Int64>(State.iterations() * std::size_t{1920} * 1080 * sizeof(TPixel)));
}
BENCHMARK(BM_FillRectFullHD);

void BM_TextOut20Chars(benchmark::State& State) {
    TSurface s(200, 20, 0xFFFFFFFF);
    TCanvas c(s.View());
    c.Brush()->SetStyle(TBrushStyle::bsClear);
    const String text = "Velta spinner: 12345"; // 20 characters
    c.TextOut(2, 2, text);                      // glyphs rendered once, outside the loop
    for (auto _ : State) {
        c.TextOut(2, 2, text);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TextOut20Chars);

void BM_TextWidth20Chars(benchmark::State& State) {
    TCanvas c;
    const String text = "Velta spinner: 12345";
    for (auto _ : State)
        benchmark::DoNotOptimize(c.TextWidth(text));
}
BENCHMARK(BM_TextWidth20Chars);

void BM_SpinnerPaint(benchmark::State& State) {
    TSurface s(85, 21);
    TCanvas c(s.View());
    TFont font;
    vcl::test::PaintSpinner(c, font, {}, "42");
    for (auto _ : State) {
        vcl::test::PaintSpinner(c, font, {}, "42");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpinnerPaint);

void BM_FontHeightOnScreenDC(benchmark::State& State) {
    TFont font;
    font.SetName("DejaVu Sans");
    font.SetHeight(-13);
    Integer sum = 0;
    for (auto _ : State) {
        auto canvas = std::make_unique<TCanvas>();
        HDC dc = GetDC(nullptr);
        canvas->SetHandle(dc);
        canvas->Font()->Assign(&font);
        sum += canvas->TextHeight("Yy");
        ReleaseDC(nullptr, dc);
        canvas.reset();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_FontHeightOnScreenDC);

} // namespace
