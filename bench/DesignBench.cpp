// The property inspector's work for a selection: the editors GetComponentProperties
// offers for 1, 10, 100 and 1,000 selected spinners. Each editor is made once per
// property whatever the selection's size, so the cost should grow with the number
// of selected spinners only through the per-object checks (linear, small slope).
#include "BenchSupport.h"

#include <VeltaSamplesVcl/MvSpinner.h>
#include <designide/DesignEditors.h>
#include <vcl/Forms.h>

#include <benchmark/benchmark.h>

#include <memory>

using namespace vcl;
using namespace bench;

namespace {

void BM_InspectorPropertiesOfSpinners(benchmark::State& State) {
    UseHeadless();
    auto form = std::make_unique<TForm>(nullptr);
    auto selection = std::make_shared<TDesignerSelections>();
    for (Integer i = 0; i < State.range(0); ++i) {
        auto* s = new TMvSpinner(form.get());
        s->SetParent(form.get());
        selection->Add(s);
    }
    Integer props = 0;
    for (auto _ : State) {
        props = 0;
        GetComponentProperties(selection, tkAny(), nullptr, [&](const IPropertyPtr& P) {
            benchmark::DoNotOptimize(P.get());
            ++props;
        });
    }
    State.counters["properties"] = props;
    State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_InspectorPropertiesOfSpinners)
    ->RangeMultiplier(10)
    ->Range(1, 1000)
    ->Complexity(benchmark::oN);

} // namespace
