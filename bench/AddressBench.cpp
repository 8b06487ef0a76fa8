// The address control's arrangement: one PositionControls (two font measurements,
// 13 inner bounds, the forced size) and one font change (the font reaching the
// 13 inner controls, then an arrangement), beside the measurement alone.
#include <VeltaSamplesVclDb/MvDBAddress.h>

#include <vcl/Forms.h>

#include <benchmark/benchmark.h>

using namespace vcl;

namespace {

class TBenchAddress : public TMvDBAddress {
public:
    using TMvDBAddress::PositionControls;
    using TMvDBAddress::TMvDBAddress;
};

// A shown form with one address control on it, as an application has it.
struct TAddressOnForm {
    TForm Form{nullptr};
    TBenchAddress* Address = new TBenchAddress(&Form);
    TAddressOnForm() {
        Form.SetBounds(0, 0, 400, 300);
        Address->SetParent(&Form);
        Form.Show();
        Application->ProcessMessages();
    }
};

void AddressPositionControls(benchmark::State& State) {
    TAddressOnForm f;
    for (auto _ : State)
        f.Address->PositionControls();
}
BENCHMARK(AddressPositionControls);

void AddressFontChange(benchmark::State& State) {
    TAddressOnForm f;
    Integer height = -12;
    for (auto _ : State) {
        height = height == -12 ? -13 : -12;
        f.Address->Font()->SetHeight(height);
    }
}
BENCHMARK(AddressFontChange);

// What one arrangement spends on measuring: it measures twice.
void AddressMeasureFontHeight(benchmark::State& State) {
    TFont font;
    for (auto _ : State)
        benchmark::DoNotOptimize(MvScreenFontHeight(&font));
}
BENCHMARK(AddressMeasureFontHeight);

} // namespace
