// Painting the package's controls on a headless form: one full spinner paint,
// one styled spinner paint, a chart of 100 bars, and 10,000 mouse moves within
// one area of a spinner, which must paint nothing. And the peers' other spinner
// jobs (bench/compare runs them): the memory 10,000 spinners on one form take,
// and loading a form file of 1,000 spinners into a new form.
#include "BenchSupport.h"

#include <VeltaSamplesVcl/MvBarChart.h>
#include <VeltaSamplesVcl/MvSpinner.h>
#include <VeltaSamplesVcl/MvStyleSpinner.h>
#include <vcl/Classes.h>
#include <vcl/Forms.h>
#include <vcl/Themes.h>
#include <vcl/backend/Headless.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace vcl;
using namespace bench;

namespace {

// A shown headless, double-buffered form (as the peers' is) with one control of
// class T on it.
template <class T> struct TBenchForm {
    std::unique_ptr<TForm> Form = (UseHeadless(), std::make_unique<TForm>(nullptr));
    T* Control = new T(Form.get());

    TBenchForm() {
        Form->SetBounds(0, 0, 320, 200);
        Form->SetDoubleBuffered(true);
        Control->SetBounds(10, 10, Control->Width(), Control->Height());
        Control->SetParent(Form.get());
        Form->Show();
        Application->ProcessMessages();
    }
};

// The value is the argument: 42 is the peers' job.
void SpinnerPaint(benchmark::State& State) {
    TBenchForm<TMvSpinner> f;
    f.Control->SetValue(static_cast<Integer>(State.range(0)));
    for (auto _ : State)
        f.Control->Repaint();
}
BENCHMARK(SpinnerPaint)->Arg(42)->Arg(-12345);

// The same paint through the style services, under our dark style.
void StyledSpinnerPaint(benchmark::State& State) {
    TStyleManager::SetStyle("Midnight");
    {
        TBenchForm<TMvStyleSpinner> f;
        f.Control->SetValue(-12345);
        for (auto _ : State)
            f.Control->Repaint();
    }
    TStyleManager::SetStyle("Classic");
}
BENCHMARK(StyledSpinnerPaint);

void BarChartPaint100(benchmark::State& State) {
    TBenchForm<TMvBarChart> f;
    f.Control->SetBounds(10, 10, 300, 180);
    f.Control->Bars()->BeginUpdate();
    for (Integer i = 0; i < 100; ++i)
        f.Control->AddBar(1 + i * 37 % 101, RGB(i * 2, 255 - i * 2, 128), "B" + IntToStr(i));
    f.Control->Bars()->EndUpdate();
    f.Control->SetShowCaptions(true);
    for (auto _ : State)
        f.Control->Repaint();
}
BENCHMARK(BarChartPaint100);

// Hot tracking within the value area: 10,000 moves through the message loop,
// and not one paint.
void MouseMovesWithinOneArea(benchmark::State& State) {
    TBenchForm<TMvSpinner> f;
    THeadlessWindowSystem& h = Headless();
    const HWND window = f.Form->Handle();
    h.MouseMove(window, Point(50, 20));
    Application->ProcessMessages();
    const Integer paints = f.Control->PaintCount();
    for (auto _ : State) {
        for (Integer i = 0; i < 10000; ++i) {
            h.MouseMove(window, Point(40 + i % 20, 12 + i % 15));
            Application->ProcessMessages();
        }
    }
    if (f.Control->PaintCount() != paints) State.SkipWithError("a move within one area painted");
    State.SetItemsProcessed(State.iterations() * 10000);
}
BENCHMARK(MouseMovesWithinOneArea)->Unit(benchmark::kMillisecond);

// Resident memory and heap growth over 10,000 spinners on one form, per spinner.
// The form is not shown, as the peer's parent is not; run it in a process of its
// own (bench/compare does) so that no memory freed by an earlier case is reused.
void SpinnerMemory10000(benchmark::State& State) {
    constexpr int Count = 10000;
    UseHeadless();
    for (auto _ : State) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 2000, 2000);
        const TMemory before = MemoryNow();
        for (int i = 0; i < Count; ++i) {
            auto* s = new TMvSpinner(&form);
            s->SetBounds(0, 0, 85, 21);
            s->SetParent(&form);
        }
        const TMemory after = MemoryNow();
        State.counters["rss_bytes_per_spinner"] =
            static_cast<double>(after.ResidentBytes - before.ResidentBytes) / Count;
        State.counters["heap_bytes_per_spinner"] =
            static_cast<double>(after.HeapBytes - before.HeapBytes) / Count;
    }
}
BENCHMARK(SpinnerMemory10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peer's form: 1,000 spinners, twenty to a row, each with position, size and value.
String SpinnerForm(int Count) {
    String text = "object Form1: TForm\n  Left = 0\n  Top = 0\n  Width = 2000\n  Height = 2000\n";
    for (int i = 0; i < Count; ++i) {
        text += "  object Spin" + IntToStr(i) + ": TMvSpinner\n";
        text += "    Left = " + IntToStr((i % 20) * 90) + "\n";
        text += "    Top = " + IntToStr((i / 20) * 25) + "\n";
        text += "    Width = 85\n    Height = 21\n";
        text += "    Value = " + IntToStr(i) + "\n  end\n";
    }
    return text + "end\n";
}

// Each iteration loads the form into a new form and frees it; best_ms is the
// fastest load (the peer reports its best of 10).
void LoadSpinnerForm1000(benchmark::State& State) {
    UseHeadless();
    (void)ClassOf<TMvSpinner>(); // the spinner's package registers its classes when loaded
    const String text = SpinnerForm(1000);
    double best = 1e300;
    for (auto _ : State) {
        const auto t0 = std::chrono::steady_clock::now();
        std::unique_ptr<TComponent> form(ReadComponentText(text, "spinners.vfm"));
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (form->ComponentCount() != 1000) State.SkipWithError("the form lost spinners");
        State.PauseTiming();
        form.reset();
        State.ResumeTiming();
    }
    State.counters["best_ms"] = best;
}
BENCHMARK(LoadSpinnerForm1000)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
