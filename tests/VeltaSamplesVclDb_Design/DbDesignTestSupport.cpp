/*
 * Sets up and takes down what the design-time database tests share. SetUp registers the components
 * of both packages, then puts a connection to an in-memory database, two tables and a data source
 * for each on the form. The tables are left unopened. The two helpers at the end read a property's
 * sub-properties and values.
 */
#include "DbDesignTestSupport.h"

#include <VeltaSamplesVclDb_Design/VeltaSamplesVclDb_Reg.h>
#include <VeltaSamplesVcl_Design/VeltaSamplesVcl_Reg.h>
#include <designide/PropertySheet.h>

namespace designtest {

void DbDesignTest::SetUp() {
    DesignTest::SetUp();
    // Everything registered up to the matching End call goes under this name, which TearDown uses
    // to withdraw it.
    BeginPackageRegistration("DbDesignTest");
    VeltaSamplesVcl_Reg::Register();
    VeltaSamplesVclDb_Reg::Register();
    EndPackageRegistration();

    // The form owns this and the components below, so the fixture keeps plain pointers and deletes
    // none of them.
    DB = new TSQLiteConnection(Form.get());
    DB->SetName("DB");
    DB->SetDatabaseName(":memory:");
    DB->ExecSQL("CREATE TABLE customers (ID INTEGER PRIMARY KEY, FIRST_NAME VARCHAR(30), "
                "LAST_NAME VARCHAR(30), STREET VARCHAR(60), CITY VARCHAR(30), ZIP CHAR(5));"
                "INSERT INTO customers VALUES (1, 'Ada', 'Lovelace', '1 Main St', 'Austin', "
                "'78701');"
                "CREATE TABLE orders (ORDER_NO INTEGER PRIMARY KEY, AMOUNT REAL);");
    auto table = [&](const char* Name, const char* TableName) {
        auto* t = new TSQLiteTable(Form.get());
        t->SetName(Name);
        t->SetConnection(DB);
        t->SetTableName(TableName);
        return t;
    };
    Customers = table("Customers", "customers");
    Orders = table("Orders", "orders");
    auto source = [&](const char* Name, TDataSet* DataSet) {
        auto* s = new TDataSource(Form.get());
        s->SetName(Name);
        s->SetDataSet(DataSet);
        return s;
    };
    CustomerSource = source("CustomerSource", Customers);
    OrderSource = source("OrderSource", Orders);
}

void DbDesignTest::TearDown() {
    DesignTest::TearDown();
    WithdrawRegistrations("DbDesignTest");
}

std::map<String, IPropertyPtr> DbDesignTest::SubProps(const IPropertyPtr& Parent) {
    std::map<String, IPropertyPtr> props;
    // Keyed by name, so the order in which the parent reports them is lost.
    Parent->GetProperties([&](const IPropertyPtr& P) { props[P->GetName()] = P; });
    return props;
}

std::vector<String> DbDesignTest::Shown(const IPropertyPtr& Prop) {
    return TPropertySheet::Values(Prop);
}

} // namespace designtest
