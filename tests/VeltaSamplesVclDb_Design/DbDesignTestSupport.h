// A designed form with an in-memory SQLite database behind it, and this package
// and the plain one registered as the designer registers them.
#pragma once

#include "DesignTestSupport.h"

#include <VeltaSamplesVclDb/MvDBAddress.h>
#include <VeltaSamplesVclDb/MvDBAddress_Frame.h>
#include <vcldb/DB.h>

namespace designtest {

class DbDesignTest : public DesignTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // customers (ID, FIRST_NAME, LAST_NAME, STREET, CITY, ZIP) and orders (ORDER_NO,
    // AMOUNT) on a connected connection; both tables closed, each behind a source.
    TSQLiteConnection* DB = nullptr;
    TSQLiteTable* Customers = nullptr;
    TSQLiteTable* Orders = nullptr;
    TDataSource* CustomerSource = nullptr;
    TDataSource* OrderSource = nullptr;

    // A control of class C on the form, named Name, bound to CustomerSource.
    template <class C> C* Add(const char* Name) {
        auto* c = new C(Form.get());
        c->SetName(Name);
        c->SetParent(Form.get());
        c->SetDataSource(CustomerSource);
        return c;
    }
    // The editors of Parent's sub-properties, by name.
    static std::map<String, IPropertyPtr> SubProps(const IPropertyPtr& Parent);
    // The value list in the order the inspector shows it.
    static std::vector<String> Shown(const IPropertyPtr& Prop);
};

} // namespace designtest
