// The data grid on the peers' 100,000-row people table: a form with a TDBGrid
// showing all nine columns, scrolled from the first record to the last (records
// per second, resident memory, rows the table holds), without painting as the
// spinner-and-address scroll of bench/compare does; and the first 10,000 records
// painted at every one.
#include "PeopleTable.h"

#include <vcl/Forms.h>
#include <vcl/backend/Headless.h>
#include <vcldb/DBGrids.h>

#include <benchmark/benchmark.h>

using namespace vcl;
using namespace bench;

namespace {

struct GridForm {
    People Data{PeersPeopleDatabase()};
    std::unique_ptr<TForm> Form;
    TDBGrid* Grid;
    GridForm() {
        UseHeadless();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 640, 400);
        auto* source = new TDataSource(Form.get());
        source->SetDataSet(&Data.Table);
        Grid = new TDBGrid(Form.get());
        Grid->SetAlign(TAlign::alClient);
        Grid->SetParent(Form.get());
        Grid->SetDataSource(source);
        Form->Show();
        Application->ProcessMessages();
    }
};

void Scroll(benchmark::State& State, bool Paint, Int64 Limit) {
    GridForm f;
    TDataSet& table = f.Data.Table;
    const long before = StatusKiB("VmRSS:");
    Int64 records = 0;
    std::size_t chars = 0;
    for (auto _ : State) {
        table.First();
        for (Int64 n = 0; n < Limit && !table.Eof(); ++n, table.Next()) {
            chars += f.Grid->RecordText(f.Grid->Row() - 1, 1).size();
            if (Paint) f.Form->Repaint();
            ++records;
        }
    }
    benchmark::DoNotOptimize(chars);
    State.SetItemsProcessed(records);
    State.counters["rss_growth_kb"] = static_cast<double>(StatusKiB("VmRSS:") - before);
    State.counters["rows_held"] = static_cast<double>(f.Data.Table.Stats().RowsHeld);
    State.counters["rows_read_per_record"] =
        static_cast<double>(f.Data.Table.Stats().RowsRead) / static_cast<double>(records);
    if (table.Eof() &&
        f.Grid->RecordText(f.Grid->Row() - 1, 1) != table.FieldByName("first")->AsString())
        State.SkipWithError("the grid does not show the last record");
}

void ScrollDBGrid(benchmark::State& State) { Scroll(State, false, PeopleRows); }
BENCHMARK(ScrollDBGrid)->Iterations(1)->Unit(benchmark::kMillisecond);

void ScrollDBGridPainted(benchmark::State& State) { Scroll(State, true, 10000); }
BENCHMARK(ScrollDBGridPainted)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
