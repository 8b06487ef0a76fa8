// The spinner's jobs, side by side with the peers' (bench/compare reads them):
// one full repaint of an 85 x 21 TMvSpinner showing 42 on a shown, double-buffered
// form, through Repaint as a control asks for it (invalidation, the form's paint
// of the marked area, the window's present); the memory that 10,000 spinners on
// one form take; and loading a form file of 1,000 spinners into a new form.
#include "BenchSupport.h"

#include <VeltaSamplesVcl/MvSpinner.h>
#include <vcl/Classes.h>
#include <vcl/Forms.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace vcl;

namespace {

void BM_SpinnerRepaint(benchmark::State& State) {
    velta::bench::UseHeadless();
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    form.SetDoubleBuffered(true);
    auto* spinner = new TMvSpinner(&form);
    spinner->SetBounds(10, 10, 85, 21);
    spinner->SetValue(42);
    spinner->SetParent(&form);
    form.Show();
    Application->ProcessMessages();
    for (int i = 0; i < 200; ++i)
        spinner->Repaint();
    const Integer before = spinner->PaintCount();
    for (auto _ : State)
        spinner->Repaint();
    if (spinner->PaintCount() - before != State.iterations())
        State.SkipWithError("a repaint did not paint the spinner");
}
BENCHMARK(BM_SpinnerRepaint)->Unit(benchmark::kMicrosecond);

// Resident memory and heap growth over 10,000 spinners on one form, per spinner.
// The form is not shown, as the peer's parent is not; run it in a process of its
// own (bench/compare does) so that no memory freed by an earlier case is reused.
void BM_SpinnerMemory(benchmark::State& State) {
    constexpr int Count = 10000;
    velta::bench::UseHeadless();
    for (auto _ : State) {
        TForm form(nullptr);
        form.SetBounds(0, 0, 2000, 2000);
        const velta::bench::TMemory before = velta::bench::MemoryNow();
        for (int i = 0; i < Count; ++i) {
            auto* s = new TMvSpinner(&form);
            s->SetBounds(0, 0, 85, 21);
            s->SetParent(&form);
        }
        const velta::bench::TMemory after = velta::bench::MemoryNow();
        State.counters["rss_bytes_per_spinner"] =
            static_cast<double>(after.ResidentBytes - before.ResidentBytes) / Count;
        State.counters["heap_bytes_per_spinner"] =
            static_cast<double>(after.HeapBytes - before.HeapBytes) / Count;
    }
}
BENCHMARK(BM_SpinnerMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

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
void BM_LoadSpinnerForm(benchmark::State& State) {
    velta::bench::UseHeadless();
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
BENCHMARK(BM_LoadSpinnerForm)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
