// Shared helpers of the database tests: a small memory table and a link that
// records what it hears.
#pragma once

#include <vcldb/DB.h>

#include <memory>
#include <string>
#include <vector>

namespace dbtest {

// People: ID integer, NAME string(20), QTY smallint, PRICE float, rows (1 Ann 5 2.5),
// (2 Bob 7 3.5), (3 Cid 9 -1.5).
inline std::unique_ptr<vcl::TMemDataSet> MakePeople(vcl::TComponent* Owner = nullptr) {
    using vcl::TFieldType;
    auto ds = std::make_unique<vcl::TMemDataSet>(Owner);
    ds->SetName("People");
    ds->FieldDefs()->Add("ID", TFieldType::ftInteger);
    ds->FieldDefs()->Add("NAME", TFieldType::ftString, 20);
    ds->FieldDefs()->Add("QTY", TFieldType::ftSmallint);
    ds->FieldDefs()->Add("PRICE", TFieldType::ftFloat);
    ds->CreateDataSet();
    struct Row {
        int Id;
        const char* Name;
        int Qty;
        double Price;
    };
    for (const Row& r : {Row{1, "Ann", 5, 2.5}, Row{2, "Bob", 7, 3.5}, Row{3, "Cid", 9, -1.5}}) {
        ds->Append();
        ds->FieldByName("ID")->SetAsInteger(r.Id);
        ds->FieldByName("NAME")->SetAsString(r.Name);
        ds->FieldByName("QTY")->SetAsInteger(r.Qty);
        ds->FieldByName("PRICE")->SetAsFloat(r.Price);
        ds->Post();
    }
    ds->First();
    return ds;
}

// A data link that writes each notification it receives into Log.
class RecordingLink : public vcl::TDataLink {
public:
    std::vector<std::string> Log;
    vcl::TField* Focus = nullptr;

protected:
    void ActiveChanged() override { Log.push_back(Active() ? "active" : "inactive"); }
    void EditingChanged() override { Log.push_back(Editing() ? "editing" : "browsing"); }
    void DataSetChanged() override { Log.push_back("dataset"); }
    void DataSetScrolled(vcl::Integer Distance) override {
        Log.push_back("scroll " + std::to_string(Distance));
    }
    void RecordChanged(vcl::TField* Field) override {
        Log.push_back(Field ? "field " + Field->FieldName() : "record");
    }
    void UpdateData() override { Log.push_back("update"); }
    void CheckBrowseMode() override { Log.push_back("check"); }
    void FocusControl(vcl::TField** Field) override {
        Focus = *Field;
        *Field = nullptr;
    }
};

// People behind a data source, with a recording link that has heard nothing yet.
struct LinkedPeople {
    std::unique_ptr<vcl::TMemDataSet> DS = MakePeople();
    vcl::TDataSource Source{nullptr};
    RecordingLink Link;
    LinkedPeople() {
        Source.SetDataSet(DS.get());
        Link.SetDataSource(&Source);
        Link.Log.clear();
    }
};

} // namespace dbtest
