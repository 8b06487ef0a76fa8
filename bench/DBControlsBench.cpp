// Data-aware controls on the peers' 100,000-row people table: a form with a
// data-aware spinner bound to qty, scrolled from the first record to the last
// (records per second, resident memory), and 10,000 single-field edits made by
// spinner steps, each posted at once.
#include "PeopleTable.h"

#include <VeltaSamplesVclDb/MvDBSpinner.h>
#include <vcl/Forms.h>
#include <vcl/backend/Headless.h>

#include <benchmark/benchmark.h>

using namespace vcl;
using namespace bench;

namespace {

// A shown headless form with the people table behind a data source.
struct PeopleForm {
    People Data;
    std::unique_ptr<TForm> Form;
    TDataSource* Source;
    PeopleForm() {
        UseHeadless();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        Source = new TDataSource(Form.get());
        Source->SetDataSet(&Data.Table);
        Form->Show();
    }
    TMvDBSpinner* AddSpinner(const char* FieldName) {
        auto* s = new TMvDBSpinner(Form.get());
        s->SetParent(Form.get());
        s->SetDataSource(Source);
        s->SetDataField(FieldName);
        return s;
    }
};

void BM_ScrollDBSpinner(benchmark::State& State) {
    PeopleForm f;
    TMvDBSpinner* spinner = f.AddSpinner("qty");
    TSQLiteTable& table = f.Data.Table;
    Application->ProcessMessages();

    const long before = StatusKiB("VmRSS:");
    Int64 records = 0;
    Int64 sum = 0;
    for (auto _ : State) {
        for (table.First(); !table.Eof(); table.Next()) {
            sum += spinner->Value();
            ++records;
        }
    }
    benchmark::DoNotOptimize(sum);
    State.SetItemsProcessed(records);
    State.counters["rss_growth_kb"] = static_cast<double>(StatusKiB("VmRSS:") - before);
    State.counters["peak_rss_kb"] = static_cast<double>(StatusKiB("VmHWM:"));
}
BENCHMARK(BM_ScrollDBSpinner)->Unit(benchmark::kMillisecond);

// Each edit: the Up key steps the spinner (entering edit mode), the post writes
// the value through the link and the row to the file, and the table moves on.
void BM_PostSpinnerEdits(benchmark::State& State) {
    PeopleForm f;
    TMvDBSpinner* spinner = f.AddSpinner("qty");
    TSQLiteTable& table = f.Data.Table;
    spinner->SetFocus();
    Application->ProcessMessages();
    Int64 posts = 0;
    for (auto _ : State) {
        table.First();
        for (int i = 0; i < 10000; ++i) {
            spinner->Perform(WM_KEYDOWN, VK_UP);
            table.Post();
            table.Next();
            ++posts;
        }
    }
    State.SetItemsProcessed(posts);
}
BENCHMARK(BM_PostSpinnerEdits)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
