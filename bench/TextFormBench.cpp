// Reading and writing text forms: a form of 10,000 components (SpinnerBench
// loads the peers' form of 1,000 real spinners), and the same form of a class this
// program does not have, read keeping what is unknown: 10,000 placeholders.
#include <vcl/Classes.h>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vcl;

namespace {

// What a control streams most: position, size, a value, a caption.
class TBenchControl : public TComponent {
    VCL_CLASS(TBenchControl, TComponent)
public:
    using TComponent::TComponent;
    Integer Left() const { return FLeft; }
    void SetLeft(Integer V) { FLeft = V; }
    Integer Top() const { return FTop; }
    void SetTop(Integer V) { FTop = V; }
    Integer Width() const { return FWidth; }
    void SetWidth(Integer V) { FWidth = V; }
    Integer Height() const { return FHeight; }
    void SetHeight(Integer V) { FHeight = V; }
    Integer Value() const { return FValue; }
    void SetValue(Integer V) { FValue = V; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& V) { FCaption = V; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool V) { FEnabled = V; }

private:
    // The initial values of the numbers and of FEnabled repeat the Default() values in the
    // property table below. Change each pair together: a property left out of a form because it
    // equals its default comes back as whatever the constructor sets here.
    Integer FLeft = 0, FTop = 0, FWidth = 85, FHeight = 21, FValue = 0;
    String FCaption;
    bool FEnabled = true;
};

// The root class that MakeForm names in its first line. It has no properties of its own, so nearly
// all the work measured is in its children.
class TBenchForm : public TComponent {
    VCL_CLASS(TBenchForm, TComponent)
public:
    using TComponent::TComponent;
};

} // namespace

// clang-format off
VCL_IMPLEMENT_CLASS(TBenchControl, "TBenchControl",
    .Property("Left", &TBenchControl::Left, &TBenchControl::SetLeft).Default(0)
    .Property("Top", &TBenchControl::Top, &TBenchControl::SetTop).Default(0)
    .Property("Width", &TBenchControl::Width, &TBenchControl::SetWidth).Default(85)
    .Property("Height", &TBenchControl::Height, &TBenchControl::SetHeight).Default(21)
    .Property("Value", &TBenchControl::Value, &TBenchControl::SetValue).NoDefault()
    .Property("Caption", &TBenchControl::Caption, &TBenchControl::SetCaption)
    .Property("Enabled", &TBenchControl::Enabled, &TBenchControl::SetEnabled).Default(true))
// clang-format on
VCL_IMPLEMENT_CLASS(TBenchForm, "TBenchForm", )

namespace {

// Count components; every tenth one with a caption and a flag as well.
String MakeForm(int Count, bool Captions, const char* ClassName = "TBenchControl") {
    String text = "object BenchForm: TBenchForm\n";
    for (int i = 0; i < Count; ++i) {
        String n = IntToStr(i);
        // The class name goes into the text unchecked, so the caller decides here whether the
        // reader meets a class registered below or an unknown one.
        text += "  object Control" + n + ": " + ClassName + "\n";
        // Ten controls to a row, 90 apart, with rows 25 apart: i = 123 gives Left = 8 + 3 * 90 =
        // 278 and Top = 8 + 12 * 25 = 308.
        text += "    Left = " + IntToStr(8 + (i % 10) * 90) + "\n";
        text += "    Top = " + IntToStr(8 + (i / 10) * 25) + "\n";
        text += "    Width = 80\n    Height = 21\n";
        // Runs from -3000 at i = 0 to 66993 at i = 9999, turning positive at i = 429, so both
        // signs are parsed and written.
        text += "    Value = " + IntToStr(i * 7 - 3000) + "\n";
        // Quotes inside a form string are doubled: i = 20 writes 'Control ''20''', which stands
        // for Control '20'. This makes the reader handle escapes in one caption out of ten.
        if (Captions && i % 10 == 0)
            text += "    Caption = 'Control ''" + n + "'''\n    Enabled = False\n";
        text += "  end\n";
    }
    return text + "end\n";
}

void BM_ReadForm10000(benchmark::State& State) {
    String text = MakeForm(10000, true);
    for (auto _ : State) {
        // The tree is freed at the end of each pass with the clock still running, so the time
        // covers destruction as well as reading.
        std::unique_ptr<TComponent> root(ReadComponentText(text, "bench.vfm"));
        benchmark::DoNotOptimize(root.get());
    }
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(text.size()));
    State.counters["components"] = 10000;
}
BENCHMARK(BM_ReadForm10000)->Unit(benchmark::kMillisecond);

void BM_WriteForm10000(benchmark::State& State) {
    String text = MakeForm(10000, true);
    // Read once before the loop, so that only writing is timed.
    std::unique_ptr<TComponent> root(ReadComponentText(text, "bench.vfm"));
    for (auto _ : State) {
        String written = WriteComponentText(root.get());
        benchmark::DoNotOptimize(written.data());
    }
    // Counts the source text's bytes, not those of the string written, which puts the rate on the
    // same base as BM_ReadForm10000.
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WriteForm10000)->Unit(benchmark::kMillisecond);

// Known components and placeholders read keeping what is unknown: the first is
// what the keeping mode adds to every read, the second what a placeholder costs.
void ReadKeeping(benchmark::State& State, const char* ClassName) {
    String text = MakeForm(10000, true, ClassName);
    for (auto _ : State) {
        std::unique_ptr<TComponent> root(
            ReadComponentText(text, "bench.vfm", nullptr, TFormReadMode::rmKeep));
        benchmark::DoNotOptimize(root.get());
    }
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(text.size()));
    State.counters["components"] = 10000;
}

void WriteKeeping(benchmark::State& State, const char* ClassName) {
    String text = MakeForm(10000, true, ClassName);
    // The keeping mode matters even though only writing is timed: it lets a tree with unknown
    // classes be built at all.
    std::unique_ptr<TComponent> root(
        ReadComponentText(text, "bench.vfm", nullptr, TFormReadMode::rmKeep));
    for (auto _ : State) {
        String written = WriteComponentText(root.get());
        benchmark::DoNotOptimize(written.data());
    }
    State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(text.size()));
}

void BM_ReadForm10000Keeping(benchmark::State& State) { ReadKeeping(State, "TBenchControl"); }
BENCHMARK(BM_ReadForm10000Keeping)->Unit(benchmark::kMillisecond);
// No class of this name is registered here, while the root's is, so just the children become
// placeholders. The name is as long as TBenchControl, so both texts have the same size and their
// byte rates compare directly.
void BM_ReadPlaceholders10000(benchmark::State& State) { ReadKeeping(State, "TBenchUnknown"); }
BENCHMARK(BM_ReadPlaceholders10000)->Unit(benchmark::kMillisecond);
void BM_WritePlaceholders10000(benchmark::State& State) { WriteKeeping(State, "TBenchUnknown"); }
BENCHMARK(BM_WritePlaceholders10000)->Unit(benchmark::kMillisecond);

} // namespace
