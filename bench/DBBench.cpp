// The database layer on a 100,000-row SQLite table: scrolling from the first record
// to the last with eight controls' links bound (seven text fields and the quantity
// as an integer, as a spinner reads it), the same rows stepped with the SQLite C API
// alone (the floor), and 10,000 single-field edits posted one by one.
//
// The table is the peers' people(id, first, last, addr1, addr2, city, state, zip,
// qty), made once in the temporary folder.
#include "PeopleTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace vcl;
using namespace bench;

namespace {

// A control stand-in: a field data link whose data-change callback reads the field
// the way the control would show it.
struct BoundControl {
    TFieldDataLink Link;
    std::string Text;
    Integer Value = 0;
    BoundControl(TDataSource* Source, const char* FieldName, bool AsInteger) {
        Link.SetOnDataChange([this, AsInteger](TObject*) {
            if (!Link.Field()) return;
            if (AsInteger)
                Value = Link.Field()->AsInteger();
            else
                Text = Link.Field()->DisplayText();
        });
        Link.SetFieldName(FieldName);
        Link.SetDataSource(Source);
    }
};

void BM_ScrollBoundTable(benchmark::State& State) {
    People people;
    TSQLiteTable& table = people.Table;
    TDataSource source(nullptr);
    source.SetDataSet(&table);
    std::vector<std::unique_ptr<BoundControl>> controls;
    for (const char* name : {"first", "last", "addr1", "addr2", "city", "state", "zip"})
        controls.push_back(std::make_unique<BoundControl>(&source, name, false));
    controls.push_back(std::make_unique<BoundControl>(&source, "qty", true));

    const long before = StatusKiB("VmRSS:");
    Int64 records = 0;
    Int64 sum = 0;
    for (auto _ : State) {
        for (table.First(); !table.Eof(); table.Next()) {
            sum += controls.back()->Value;
            ++records;
        }
    }
    benchmark::DoNotOptimize(sum);
    State.SetItemsProcessed(records);
    State.counters["rss_growth_kb"] = static_cast<double>(StatusKiB("VmRSS:") - before);
    State.counters["peak_rss_kb"] = static_cast<double>(StatusKiB("VmHWM:"));
    State.counters["rows_held"] = table.Stats().RowsHeld;
}
BENCHMARK(BM_ScrollBoundTable)->Unit(benchmark::kMillisecond);

// The floor: every row stepped and every column read with the C API.
void BM_ScrollRawSQLite(benchmark::State& State) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(PeopleDatabase().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id, first, last, addr1, addr2, city, state, zip, qty FROM people",
                       -1, &st, nullptr);
    Int64 records = 0;
    std::size_t bytes = 0;
    for (auto _ : State) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            bytes += static_cast<std::size_t>(sqlite3_column_int64(st, 0));
            for (int c = 1; c <= 7; ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                bytes += text ? static_cast<std::size_t>(sqlite3_column_bytes(st, c)) : 0;
            }
            bytes += static_cast<std::size_t>(sqlite3_column_int(st, 8));
            ++records;
        }
        sqlite3_reset(st);
    }
    benchmark::DoNotOptimize(bytes);
    State.SetItemsProcessed(records);
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_ScrollRawSQLite)->Unit(benchmark::kMillisecond);

// 10,000 edits of one field, each posted at once (one transaction each).
void BM_PostSingleFieldEdits(benchmark::State& State) {
    People people;
    TSQLiteTable& table = people.Table;
    TField* qty = table.FieldByName("qty");
    Int64 posts = 0;
    for (auto _ : State) {
        table.First();
        for (int i = 0; i < 10000; ++i) {
            table.Edit();
            qty->SetAsInteger((qty->AsInteger() + 1) % 1000);
            table.Post();
            table.Next();
            ++posts;
        }
    }
    State.SetItemsProcessed(posts);
}
BENCHMARK(BM_PostSingleFieldEdits)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
