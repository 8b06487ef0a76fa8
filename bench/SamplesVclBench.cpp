// Painting the package's controls on a headless form: one full spinner paint,
// one styled spinner paint, a chart of 100 bars, and 10,000 mouse moves within
// one area of a spinner, which must paint nothing.
#include <VeltaSamplesVcl/MvBarChart.h>
#include <VeltaSamplesVcl/MvSpinner.h>
#include <VeltaSamplesVcl/MvStyleSpinner.h>
#include <vcl/Forms.h>
#include <vcl/Themes.h>
#include <vcl/backend/Headless.h>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vcl;

namespace {

// A shown headless form with one control of class T on it.
template <class T> struct TBenchForm {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    T* Control = new T(Form.get());

    TBenchForm() {
        Form->SetBounds(0, 0, 320, 200);
        Control->SetBounds(10, 10, Control->Width(), Control->Height());
        Control->SetParent(Form.get());
        Form->Show();
        Application->ProcessMessages();
    }
};

void SpinnerPaint(benchmark::State& State) {
    TBenchForm<TMvSpinner> f;
    f.Control->SetValue(-12345);
    for (auto _ : State)
        f.Control->Repaint();
}
BENCHMARK(SpinnerPaint);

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

} // namespace
