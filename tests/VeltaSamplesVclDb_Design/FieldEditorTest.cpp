// The field-name property editor: the names it offers and where it finds them,
// its attributes, and what it does when the names are out of reach.
#include "DbDesignTestSupport.h"

#include <VeltaSamplesVclDb_Design/MvFieldEditor.h>

#include <filesystem>

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The data sets stay closed unless a test opens one, so the names offered normally have to come
// from the database itself.
class FieldEditorTest : public DbDesignTest {
protected:
    // The editor of DataFields.Name of Objects, as the inspector makes it.
    IPropertyPtr FieldProp(std::initializer_list<TPersistent*> Objects, const String& Name) {
        // SubProps returns a map by value, and operator[] on it gives a null pointer for a name it
        // does not hold. A missing property therefore shows up as a null result, which ASSERT_TRUE
        // can catch.
        IPropertyPtr dataFields = Props(Objects)["DataFields"];
        if (!dataFields) return nullptr;
        return SubProps(dataFields)[Name];
    }
};

// The seven field-name properties of both address variants.
const char* const DataFieldNames[] = {"FirstName", "LastName", "Address1", "Address2",
                                      "City",      "State",    "ZIP"};

// Compared with == on the whole vector, so the order counts too: it has to stay the column order
// of the customers table that SetUp creates.
const std::vector<String> CustomerColumns = {"ID",     "FIRST_NAME", "LAST_NAME",
                                             "STREET", "CITY",       "ZIP"};

TEST_F(FieldEditorTest, EachOfTheSevenPropertiesOfBothVariantsOffersTheTablesColumns) {
    auto* address = Add<TMvDBAddress>("Address1");
    auto* frame = Add<TMvDBAddress_Frame>("Frame1");
    // Both controls are bound to CustomerSource by Add, so the same list is expected from each of
    // them.
    for (TPersistent* control : std::initializer_list<TPersistent*>{address, frame})
        for (const char* name : DataFieldNames) {
            SCOPED_TRACE(name);
            IPropertyPtr prop = FieldProp({control}, name);
            ASSERT_TRUE(prop);
            EXPECT_EQ(prop->EditorClassName(), "TMvDataFieldProperty");
            EXPECT_EQ(PropertyAttributesToString(prop->GetAttributes()),
                      "[paValueList, paMultiSelect, paSortList]");
            // The table's order reaches the inspector, which sorts.
            EXPECT_EQ(Values(prop), CustomerColumns);
            EXPECT_THAT(Shown(prop),
                        ElementsAre("CITY", "FIRST_NAME", "ID", "LAST_NAME", "STREET", "ZIP"));
        }
    // Learnt from the catalogue: the table was not opened and read no row.
    EXPECT_FALSE(Customers->Active());
    EXPECT_EQ(Customers->Stats().Fetches, 0);
    EXPECT_EQ(Customers->Stats().RowsRead, 0);
}

// One editor is kept through the whole test while the links behind it change: first the control's
// source, then the source's data set, then no source at all. A list remembered from the first call
// would fail at the second.
TEST_F(FieldEditorTest, FollowsTheDataSourceEveryTime) {
    auto* address = Add<TMvDBAddress>("Address1");
    IPropertyPtr prop = FieldProp({address}, "City");
    EXPECT_EQ(Values(prop), CustomerColumns);
    address->SetDataSource(OrderSource);
    EXPECT_THAT(Values(prop), ElementsAre("ORDER_NO", "AMOUNT"));
    // The control still points at OrderSource here, so only the link from the source to its data
    // set has changed.
    OrderSource->SetDataSet(Customers);
    EXPECT_EQ(Values(prop), CustomerColumns);
    address->SetDataSource(nullptr);
    EXPECT_THAT(Values(prop), IsEmpty());
}

TEST_F(FieldEditorTest, ReadsTheTablesColumnsAfreshEveryTime) {
    auto* address = Add<TMvDBAddress>("Address1");
    IPropertyPtr prop = FieldProp({address}, "City");
    EXPECT_EQ(Values(prop), CustomerColumns);
    // The table is closed and its component is not touched, so the new column can only be seen by
    // asking the database again.
    DB->ExecSQL("ALTER TABLE customers ADD COLUMN EMAIL VARCHAR(80)");
    std::vector<String> columns = CustomerColumns;
    columns.push_back("EMAIL");
    EXPECT_EQ(Values(prop), columns);
    // Opened and closed again, the table is asked once more.
    Customers->Open();
    // While it was open the table still had EMAIL. The list read after the drop must not go back
    // to what was known then.
    Customers->Close();
    DB->ExecSQL("ALTER TABLE customers DROP COLUMN EMAIL");
    EXPECT_EQ(Values(prop), CustomerColumns);
}

// For an open data set the fields of the result count, not the columns of a table.
TEST_F(FieldEditorTest, AnOpenDataSetOffersItsFields) {
    auto* address = Add<TMvDBAddress>("Address1");
    auto* query = new TSQLiteQuery(Form.get());
    query->SetConnection(DB);
    // The alias and the swapped order tell the two apart: the columns of customers would start
    // with ID and hold LAST_NAME, whereas the result has SURNAME and then ID.
    query->SQL()->SetText("SELECT LAST_NAME AS SURNAME, ID FROM customers");
    query->Open();
    CustomerSource->SetDataSet(query);
    EXPECT_THAT(Values(FieldProp({address}, "LastName")), ElementsAre("SURNAME", "ID"));

    // No SQLite table stands behind this data set, so its names can only come from the data set
    // itself.
    auto* memory = new TMemDataSet(Form.get());
    memory->FieldDefs()->Add("NAME", TFieldType::ftString, 20);
    memory->FieldDefs()->Add("AGE", TFieldType::ftInteger);
    memory->CreateDataSet();
    CustomerSource->SetDataSet(memory);
    EXPECT_THAT(Values(FieldProp({address}, "LastName")), ElementsAre("NAME", "AGE"));
}

// Each case breaks one link of the chain from the control through source, table and connection to
// the file. Asking for the list must then give nothing, raise nothing and leave the connection and
// the table as they were.
TEST_F(FieldEditorTest, NamesOutOfReachGiveAnEmptyListAndChangeNothing) {
    auto* address = Add<TMvDBAddress>("Address1");
    IPropertyPtr prop = FieldProp({address}, "FirstName");
    // The folder does not exist either, and the last check of the test makes sure that no file has
    // appeared under this path.
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "velta-no-such-folder" / "missing.db";
    struct Case {
        const char* What;
        // The lambdas reach Customers, CustomerSource and DB through the captured this, so they
        // see the objects of the latest SetUp and not those that existed when the array was built.
        std::function<void()> Arrange;
    };
    const Case cases[] = {
        {"a table of no name", [&] { Customers->SetTableName(""); }},
        {"a missing table", [&] { Customers->SetTableName("nowhere"); }},
        {"a data source without a data set", [&] { CustomerSource->SetDataSet(nullptr); }},
        {"no connection", [&] { Customers->SetConnection(nullptr); }},
        {"a closed connection", [&] { DB->Close(); }},
        {"a missing file", [&] { DB->SetDatabaseName(missing.string()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The framework has already run SetUp once, so the round starts with TearDown. It ends
        // with a fixture in place for the framework's own TearDown.
        TearDown();
        SetUp();
        // Control and editor belong to the form of the previous round and have to be made anew
        // before they are used.
        address = Add<TMvDBAddress>("Address1");
        prop = FieldProp({address}, "FirstName");
        c.Arrange();
        // Read after Arrange, because one case closes the connection itself. Asking for the list
        // must neither open it nor close it.
        const bool connected = DB->Connected();
        EXPECT_THAT(Values(prop), IsEmpty());
        EXPECT_EQ(DB->Connected(), connected);
        EXPECT_FALSE(Customers->Active());
        // Typing still works.
        prop->SetValue("FIRST_NAME");
        EXPECT_EQ(address->DataFields()->FirstName(), "FIRST_NAME");
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(FieldEditorTest, SeveralControlsListTheFirstOnesFieldsAndTakeTypedNames) {
    auto* first = Add<TMvDBAddress>("Address1");
    auto* second = Add<TMvDBAddress>("Address2");
    second->SetDataSource(OrderSource);
    IPropertyPtr prop = FieldProp({first, second}, "ZIP");
    ASSERT_TRUE(prop);
    EXPECT_EQ(Values(prop), CustomerColumns);
    // The same two controls in the other order: the first one in the selection decides, so now the
    // columns of orders are listed.
    EXPECT_THAT(Values(FieldProp({second, first}, "ZIP")), ElementsAre("ORDER_NO", "AMOUNT"));

    // A name the list does not hold is stored as typed, in every control.
    prop->SetValue("Post_Code");
    EXPECT_EQ(first->DataFields()->ZIP(), "Post_Code");
    EXPECT_EQ(second->DataFields()->ZIP(), "Post_Code");
    // One entry counts as one modification, although it was written to two controls.
    EXPECT_EQ(Designer->ModifiedCount, 1);
}

// The editor reads the data source of the object whose property it edits.
TEST_F(FieldEditorTest, ReadsTheOwningObjectsDataSourceProperty) {
    // The editors here are built by hand on a plain probe component, without the registration that
    // would normally choose them.
    auto* probe = AddProbe("Probe1");
    auto editor = std::make_shared<TMvDataFieldProperty>(Designer, 1);
    // The editor was made for one object, so its single slot, index 0, must be filled before it
    // can be asked for values.
    editor->SetPropEntry(0, probe, GetPropInfo(probe, "Text"));
    EXPECT_THROW(Values(editor), EPropertyError);

    // A descendant names another property; GetValueList reaches it through its slot.
    class TLinkFieldProperty : public TMvDataFieldProperty {
    public:
        using TMvDataFieldProperty::TMvDataFieldProperty;
        String GetDataSourcePropName() override { return "Link"; }
    };
    auto linked = std::make_shared<TLinkFieldProperty>(Designer, 1);
    linked->SetPropEntry(0, probe, GetPropInfo(probe, "Text"));
    // The property exists but is still unset, which gives an empty list, unlike the missing
    // property above, which raises.
    EXPECT_THAT(Values(linked), IsEmpty());
    probe->SetLink(OrderSource);
    EXPECT_THAT(Values(linked), ElementsAre("ORDER_NO", "AMOUNT"));
    // Another kind of component under that name is the platform's invalid cast.
    probe->SetLink(Customers);
    EXPECT_THROW(Values(linked), EInvalidCast);
}

} // namespace
