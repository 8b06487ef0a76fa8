// Data-aware controls on the peers' 100,000-row people table: a form with a
// data-aware spinner bound to qty, the peers' form of seven data-aware edits and
// the spinner, and the peers' job itself (their own file, the spinner and an
// address control on the seven text columns), scrolled from the first record to
// the last (records per second, resident memory); and 10,000 single-field edits
// made by spinner steps, each posted at once.
#include "PeopleTable.h"

#include <VeltaSamplesVclDb/MvDBAddress.h>
#include <VeltaSamplesVclDb/MvDBSpinner.h>
#include <vcl/Forms.h>
#include <vcl/backend/Headless.h>
#include <vcldb/DBCtrls.h>

#include <benchmark/benchmark.h>

using namespace vcl;
using namespace bench;

namespace {

// A shown headless form with the people table behind a data source.
template <class Store> struct StoreForm {
    Store Data;
    std::unique_ptr<TForm> Form;
    TDataSource* Source;
    template <class... Args> explicit StoreForm(Args&&... A) : Data(std::forward<Args>(A)...) {
        UseHeadless();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(0, 0, 400, 320);
        Source = new TDataSource(Form.get());
        Source->SetDataSet(&Data.Table);
        Form->Show();
    }
    template <class T> T* Add(const char* FieldName, Integer Top) {
        auto* c = new T(Form.get());
        c->SetBounds(10, Top, 150, 23);
        c->SetParent(Form.get());
        c->SetDataSource(Source);
        c->SetDataField(FieldName);
        return c;
    }
};
struct PeopleForm : StoreForm<People> {
    explicit PeopleForm(const std::string& File = PeopleDatabase()) : StoreForm(File) {}
};

// Every record from the first to the last; the spinner's value is read at each.
template <class Form> void Scroll(benchmark::State& State, Form& F, TMvDBSpinner* Spinner) {
    TDataSet& table = F.Data.Table;
    Application->ProcessMessages();
    const long before = StatusKiB("VmRSS:");
    Int64 records = 0;
    Int64 sum = 0;
    for (auto _ : State) {
        for (table.First(); !table.Eof(); table.Next()) {
            sum += Spinner->Value();
            ++records;
        }
    }
    benchmark::DoNotOptimize(sum);
    State.SetItemsProcessed(records);
    State.counters["rss_growth_kb"] = static_cast<double>(StatusKiB("VmRSS:") - before);
    State.counters["peak_rss_kb"] = static_cast<double>(StatusKiB("VmHWM:"));
}

void BM_ScrollDBSpinner(benchmark::State& State) {
    PeopleForm f;
    Scroll(State, f, f.Add<TMvDBSpinner>("qty", 10));
}
BENCHMARK(BM_ScrollDBSpinner)->Unit(benchmark::kMillisecond);

// The peers' mapper form: seven edits and a spinner.
void BM_ScrollEditsAndSpinner(benchmark::State& State) {
    PeopleForm f;
    Integer top = 10;
    for (const char* name : {"first", "last", "addr1", "addr2", "city", "state", "zip"})
        f.Add<TDBEdit>(name, top += 30);
    Scroll(State, f, f.Add<TMvDBSpinner>("qty", top + 30));
}
BENCHMARK(BM_ScrollEditsAndSpinner)->Unit(benchmark::kMillisecond);

// The peers' job: one pass over their own people.db with the spinner on qty and
// an address control on the seven text columns, as bench/compare runs it; on a
// server, the same over its people table.
template <class Form> void ScrollAddressForm(benchmark::State& State, Form& F) {
    auto* address = new TMvDBAddress(F.Form.get());
    address->SetBounds(10, 40, address->Width(), address->Height());
    address->SetParent(F.Form.get());
    TMvDataFields& fields = *address->DataFields();
    fields.SetFirstName("first");
    fields.SetLastName("last");
    fields.SetAddress1("addr1");
    fields.SetAddress2("addr2");
    fields.SetCity("city");
    fields.SetState("state");
    fields.SetZIP("zip");
    address->SetDataSource(F.Source);
    TMvDBSpinner* spinner = F.template Add<TMvDBSpinner>("qty", 10);
    Scroll(State, F, spinner);
    const TDataSet& table = F.Data.Table;
    if (address->EdtFirstName()->Text() != table.FieldByName("first")->AsString())
        State.SkipWithError("the address control does not show the last record");
}

void ScrollPeopleForm(benchmark::State& State) {
    PeopleForm f(PeersPeopleDatabase());
    ScrollAddressForm(State, f);
}
BENCHMARK(ScrollPeopleForm)->Iterations(1)->Unit(benchmark::kMillisecond);

void ScrollPeopleFormPg(benchmark::State& State) {
    StoreForm<PgPeople> f;
    ScrollAddressForm(State, f);
    // Rows held at the end: a window, not the table.
    State.counters["rows_held"] = static_cast<double>(f.Data.Table.Stats().RowsHeld);
}
// Only with a server to scroll (PGHOST: scripts/with-postgres.sh sets it).
const bool PgRegistered =
    std::getenv("PGHOST") && benchmark::RegisterBenchmark("ScrollPeopleFormPg", ScrollPeopleFormPg)
                                 ->Iterations(1)
                                 ->Unit(benchmark::kMillisecond)
                                 // The server's share of the work counts too.
                                 ->UseRealTime();

// Each edit: the Up key steps the spinner (entering edit mode), the post writes
// the value through the link and the row to the file, and the table moves on.
void BM_PostSpinnerEdits(benchmark::State& State) {
    PeopleForm f;
    TMvDBSpinner* spinner = f.Add<TMvDBSpinner>("qty", 10);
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
// Each post waits for the disk: the figure is in wall-clock time.
BENCHMARK(BM_PostSpinnerEdits)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace
