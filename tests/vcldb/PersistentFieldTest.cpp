// Persistent fields: field components a form stores inside their data set's entry,
// owned by the form, that are the data set's fields when it opens; checked against
// the columns, written back as read, and a data module holding them.
#include <vcl/Forms.h>
#include <vcl/backend/Headless.h>
#include <vcl/classes/TextForm.h>
#include <vcldb/DB.h>
#include <vcldb/DBGrids.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// people(id, name, born, price, note) of two rows in a file of its own, and the
// form text of a data module over it with fields for id, name and price.
class PersistentFields : public ::testing::Test {
protected:
    // Must be declared before DbFile, which is built from it when the members are initialised. The
    // process number keeps parallel runs out of each other's folder.
    fs::path Dir = fs::temp_directory_path() / ("vcldb-fields-" + std::to_string(getpid()));
    String DbFile = (Dir / "people.db").string();

    void SetUp() override {
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        // A local connection makes the file and is gone when SetUp returns, before a module opens
        // it.
        TSQLiteConnection db(nullptr);
        db.SetCreateIfMissing(true);
        db.SetDatabaseName(DbFile);
        // The keys are assigned by SQLite: Ann gets 1, Bob gets 2, and the first row a test
        // appends gets 3. Several checks select by these numbers.
        db.ExecSQL("CREATE TABLE people(id INTEGER PRIMARY KEY, name VARCHAR(30) NOT NULL, "
                   "born DATETIME, price REAL, note TEXT);"
                   "INSERT INTO people(name, born, price, note) VALUES "
                   "('Ann', '1990-05-31 10:00:00', 2.5, 'first'), "
                   "('Bob', NULL, 3.25, 'second');");
    }
    // Runs after the locals of the test body are destroyed, so the module no longer holds the
    // file.
    void TearDown() override { fs::remove_all(Dir); }

    // Fields is placed inside the People entry, so its lines must be indented as children of that
    // object. With Active false, neither the connection nor the table opens during reading, and a
    // test can call Open itself. One test compares the written form with this text exactly, so the
    // order and spacing of the lines matter.
    String ModuleText(const String& Fields, bool Active = true) const {
        const String active = Active ? "    Connected = True\n" : "";
        return "object Data: TDataModule\n"
               "  OldCreateOrder = False\n"
               "  Height = 210\n"
               "  Width = 320\n"
               "  object DB: TSQLiteConnection\n" +
               active + "    DatabaseName = '" + DbFile +
               "'\n"
               "  end\n"
               "  object People: TSQLiteTable\n" +
               (Active ? "    Active = True\n" : "") +
               "    Connection = DB\n"
               "    TableName = 'people'\n" +
               Fields +
               "  end\n"
               "  object Source: TDataSource\n"
               "    DataSet = People\n"
               "  end\n"
               "end\n";
    }
    // Reads the first column of the first row with a statement of its own, going past the data set
    // to what the table really holds. The value is taken before the statement is reset. Anything
    // but text, NULL included, gives "<not text>".
    static String Stored(TSQLiteConnection* DB, const String& SQL) {
        TSQLiteStatement s = DB->Prepare(SQL);
        s.Step();
        const TFieldValue v = s.Column(0);
        s.Reset();
        return std::holds_alternative<String>(v) ? std::get<String>(v) : String("<not text>");
    }
};

// Covers three of the five columns; born and note are left out on purpose, so that the tests can
// tell a field's position from its column's. The order of the properties matters as well, because
// the text must be written back unchanged.
const char* const ThreeFields = "    object PeopleId: TIntegerField\n"
                                "      FieldName = 'id'\n"
                                "      ReadOnly = True\n"
                                "    end\n"
                                "    object PeopleName: TStringField\n"
                                "      DisplayLabel = 'Full name'\n"
                                "      DisplayWidth = 24\n"
                                "      FieldName = 'name'\n"
                                "      Required = True\n"
                                "      Size = 30\n"
                                "    end\n"
                                "    object PeoplePrice: TFloatField\n"
                                "      FieldName = 'price'\n"
                                "      Visible = False\n"
                                "      DisplayFormat = '#,##0.00'\n"
                                "    end\n";

// Catches only database errors, so an exception of another kind escapes and fails the test. The
// text for a normal return cannot match an expected message.
String ErrorOf(const std::function<void()>& Body) {
    try {
        Body();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return "(no error)";
}

} // namespace

TEST_F(PersistentFields, AreTheDataSetsFieldsWhenItOpensAndWriteThroughTheirColumns) {
    std::unique_ptr<TComponent> module(ReadComponentText(ModuleText(ThreeFields), "data.vfm"));
    auto* people = As<TSQLiteTable>(module->FindComponent("People"));
    auto* name = As<TStringField>(module->FindComponent("PeopleName"));
    ASSERT_TRUE(people && name);
    ASSERT_TRUE(people->Active());

    // Only the form's fields, in its order, owned by the form; no default ones.
    EXPECT_FALSE(people->DefaultFields());
    ASSERT_EQ(people->Fields()->Count(), 3);
    EXPECT_EQ(people->FieldByName("name"), name);
    EXPECT_EQ(name->Owner(), module.get());
    EXPECT_EQ(name->DataSet(), people);
    EXPECT_EQ(people->FindField("note"), nullptr);
    // Index counts from 0 among the data set's fields, while FieldNo counts from 1 among the
    // table's columns. For name these are 1 and 2. The price below is column 4, since born, which
    // has no field, is still counted as the third.
    EXPECT_EQ(name->Index(), 1);
    EXPECT_EQ(name->FieldNo(), 2);
    EXPECT_EQ(people->FieldByName("price")->FieldNo(), 4);

    // Their properties apply, their values come from their columns.
    EXPECT_EQ(name->DisplayLabel(), "Full name");
    EXPECT_EQ(name->DisplayWidth(), 24);
    EXPECT_EQ(name->Size(), 30);
    EXPECT_TRUE(name->Required());
    EXPECT_EQ(name->AsString(), "Ann");
    EXPECT_DOUBLE_EQ(people->FieldByName("price")->AsFloat(), 2.5);
    EXPECT_TRUE(people->FieldByName("id")->ReadOnly());
    people->Next();
    EXPECT_EQ(name->AsString(), "Bob");

    // An edit writes the field's own column; the columns without a field keep theirs.
    people->Edit();
    name->SetAsString("Robert");
    people->Post();
    auto* db = As<TSQLiteConnection>(module->FindComponent("DB"));
    // The query joins both columns in one text: the name has changed and the note, which the data
    // set has no field for, is as it was.
    EXPECT_EQ(Stored(db, "SELECT name || '/' || note FROM people WHERE id = 2"), "Robert/second");
    people->Append();
    people->FieldByName("price")->SetAsFloat(1);
    // The refused Post leaves the new record open, so filling in the name and posting again is
    // enough.
    EXPECT_THROW(people->Post(), EDatabaseError) << "the required name is empty";
    name->SetAsString("Cid");
    people->Post();
    // The new row's note is NULL, and joining NULL to a text gives NULL in SQL. Without coalesce
    // the helper would return "<not text>".
    EXPECT_EQ(Stored(db, "SELECT name || coalesce(note, '-') FROM people WHERE id = 3"), "Cid-");

    // Closing keeps them, unbound; opening again binds them again.
    people->Close();
    EXPECT_EQ(people->Fields()->Count(), 3);
    EXPECT_TRUE(name->IsNull());
    // 0 means not bound to a column. The object itself stays, so pointers such as name remain
    // valid across Close and Open.
    EXPECT_EQ(name->FieldNo(), 0);
    people->Open();
    EXPECT_EQ(name->AsString(), "Ann");
}

TEST_F(PersistentFields, TheirTextEventsAndLabelsReachTheControls) {
    Headless();
    std::unique_ptr<TComponent> module(ReadComponentText(ModuleText(ThreeFields), "data.vfm"));
    auto* people = As<TSQLiteTable>(module->FindComponent("People"));
    auto* name = As<TStringField>(module->FindComponent("PeopleName"));

    // A form's grid shows the module's data set through the module's source.
    std::unique_ptr<TComponent> form(ReadComponentText("object GridForm: TForm\n"
                                                       "  object Grid: TDBGrid\n"
                                                       "    Width = 300\n"
                                                       "    Height = 200\n"
                                                       "    DataSource = Data.Source\n"
                                                       "  end\n"
                                                       "end\n",
                                                       "grid.vfm"));
    auto* grid = As<TDBGrid>(form->FindComponent("Grid"));
    // The grid's text refers to Data.Source, a component in a separately read module. The module
    // is therefore read first and stays alive for the whole test.
    EXPECT_EQ(grid->DataSource(), module->FindComponent("Source"));
    As<TForm>(form.get())->Show();
    Application->ProcessMessages();
    // The hidden price has no column; the name's title is its label.
    ASSERT_EQ(grid->ColumnCount(), 2);
    // Columns count from 0, so this is the second one, after id.
    EXPECT_EQ(grid->ShownColumn(1)->Title()->Caption(), "Full name");
    EXPECT_EQ(grid->RecordText(0, 1), "Ann");

    // The handler serves both texts and tells them apart by Display: "<Ann>" for showing, "Ann"
    // for editing. It takes its value from AsString, because Text would call the handler again.
    name->SetOnGetText([](TField* F, String& Text, bool Display) {
        Text = Display ? "<" + F->AsString() + ">" : F->AsString();
    });
    // Stores with SetAsString, since SetText would come back to this handler without end.
    name->SetOnSetText([](TField* F, const String& Text) { F->SetAsString(UpperCase(Text)); });
    EXPECT_EQ(name->DisplayText(), "<Ann>");
    EXPECT_EQ(name->Text(), "Ann");
    people->Edit();
    name->SetText("anna");
    EXPECT_EQ(name->AsString(), "ANNA");
    // Drops the edit, so ANNA never reaches the table.
    people->Cancel();
}

TEST_F(PersistentFields, AMissingColumnOrOneOfAnotherKindIsRefusedNamingBoth) {
    struct Case {
        const char* Field;
        const char* Expected;
    };
    // Each message begins with the component's name and goes on with the column's. The expected
    // kind comes from the field class, the actual one from the column's declaration, such as
    // VARCHAR for String. In the last case 'ID' repeats 'id' because case is ignored, and the
    // second field is the one named.
    for (const Case& c :
         {Case{"    object PeopleNick: TStringField\n      FieldName = 'nick'\n    end\n",
               "PeopleNick: Field 'nick' not found"},
          Case{"    object PeopleName: TIntegerField\n      FieldName = 'name'\n    end\n",
               "PeopleName: Type mismatch for field 'name', expecting: Integer actual: String"},
          Case{"    object PeopleBorn: TStringField\n      FieldName = 'born'\n    end\n",
               "PeopleBorn: Type mismatch for field 'born', expecting: String actual: DateTime"},
          Case{"    object PeopleA: TIntegerField\n      FieldName = 'id'\n    end\n"
               "    object PeopleB: TIntegerField\n      FieldName = 'ID'\n    end\n",
               "PeopleB: Duplicate field name 'ID'"}}) {
        // Read inactive, so that the error comes from the Open call below and not from reading the
        // form.
        std::unique_ptr<TComponent> module(
            ReadComponentText(ModuleText(c.Field, false), "data.vfm"));
        auto* people = As<TSQLiteTable>(module->FindComponent("People"));
        EXPECT_EQ(ErrorOf([&] { people->Open(); }), c.Expected);
        // A refused field must leave the data set closed and not half open.
        EXPECT_FALSE(people->Active());
    }
    // Read with the data set active, the error names the form's line as well.
    try {
        ReadComponentText(
            ModuleText("    object PeopleNick: TStringField\n      FieldName = 'nick'\n"
                       "    end\n"),
            "data.vfm");
        ADD_FAILURE() << "opened";
    } catch (const Exception& e) {
        // Searches within the message because the reader adds its own position to it.
        EXPECT_NE(e.Message().find("PeopleNick: Field 'nick' not found"), String::npos)
            << e.Message();
    }
    // A text field reads a wide text column, an integer field the row's key.
    std::unique_ptr<TComponent> module(ReadComponentText(
        ModuleText("    object PeopleId: TIntegerField\n      FieldName = 'id'\n    end\n"
                   "    object PeopleNote: TWideStringField\n      FieldName = 'note'\n    end\n"
                   "    object PeopleBorn: TDateTimeField\n      FieldName = 'born'\n    end\n"),
        "data.vfm"));
    auto* people = As<TSQLiteTable>(module->FindComponent("People"));
    // The classes need not mirror the column types exactly: a wide string field accepts a TEXT
    // column, while the integer field on a text column above was refused.
    EXPECT_EQ(people->FieldByName("note")->AsString(), "first");
    EXPECT_EQ(people->FieldByName("born")->AsString(), "1990-05-31 10:00:00");
}

TEST_F(PersistentFields, AFormWithThemIsWrittenBackAsItWasRead) {
    const String text = ModuleText(ThreeFields);
    // Both reading modes must give the same text. The data set is open while it is written, so
    // values fetched from the table must not leak into the form.
    for (TFormReadMode mode : {TFormReadMode::rmStrict, TFormReadMode::rmKeep}) {
        std::unique_ptr<TComponent> module(ReadComponentText(text, "data.vfm", nullptr, mode));
        EXPECT_EQ(WriteComponentText(module.get()), text);
    }
    // Made in code, the same way.
    std::unique_ptr<TComponent> again(ReadComponentText(ModuleText("", false), "data.vfm"));
    auto* people = As<TSQLiteTable>(again->FindComponent("People"));
    // The module is the owner, which frees the field later. SetDataSet below is a separate link
    // that makes it one of the table's fields.
    auto* id = new TIntegerField(again.get());
    id->SetName("PeopleId");
    id->SetFieldName("id");
    id->SetDataSet(people);
    EXPECT_EQ(people->Fields()->Count(), 1);
    // The four leading spaces matter: the field is written inside the People entry although the
    // module owns it.
    EXPECT_NE(WriteComponentText(again.get())
                  .find("    object PeopleId: TIntegerField\n      FieldName = 'id'\n    end\n"),
              String::npos);
    people->Open();
    EXPECT_EQ(id->AsInteger(), 1);
    // A field can be attached or detached only while the data set is closed.
    EXPECT_THROW(id->SetDataSet(nullptr), EDatabaseError) << "not while open";
}

TEST_F(PersistentFields, GoWithTheirDataSetAndCloseItWhenOneGoesFirst) {
    std::unique_ptr<TComponent> module(ReadComponentText(ModuleText(ThreeFields), "data.vfm"));
    auto* people = As<TSQLiteTable>(module->FindComponent("People"));
    TDataSource source(nullptr);
    source.SetDataSet(people);
    ASSERT_TRUE(people->Active());

    // Deleting a field in use has to close the data set first, which the source notices as well.
    // The two remaining fields bind again at the next Open.
    delete module->FindComponent("PeoplePrice");
    EXPECT_FALSE(people->Active());
    EXPECT_EQ(people->Fields()->Count(), 2);
    EXPECT_EQ(source.State(), TDataSetState::dsInactive);
    people->Open();
    EXPECT_EQ(people->FieldByName("name")->AsString(), "Ann");

    delete people;
    // The module owns these fields, yet they go with their data set. Otherwise they would stay in
    // the module with no data set to belong to.
    EXPECT_EQ(module->FindComponent("PeopleName"), nullptr);
    EXPECT_EQ(module->FindComponent("PeopleId"), nullptr);
}

// A memory data set keeps its fields' values too, and a query's persistent field
// of another kind is refused like a table's.
TEST(PersistentFieldsElsewhere, MemoryDataSetsAndQueriesBindThemToo) {
    // Owns everything created with new below and frees it when the test ends.
    TComponent owner(nullptr);
    auto* mem = new TMemDataSet(&owner);
    mem->FieldDefs()->Add("a", TFieldType::ftInteger);
    mem->FieldDefs()->Add("b", TFieldType::ftString, 10);
    auto* b = new TStringField(&owner);
    b->SetFieldName("b");
    b->SetDataSet(mem);
    mem->CreateDataSet();
    mem->Append();
    b->SetAsString("x");
    mem->Post();
    // The definitions name two columns, but one persistent field is enough to stop default fields
    // from being made, so "a" has none.
    EXPECT_EQ(mem->Fields()->Count(), 1);
    EXPECT_EQ(b->AsString(), "x");

    auto* db = new TSQLiteConnection(&owner);
    // SQLite keeps a database of this name in memory, so the test needs no file or folder.
    db->SetDatabaseName(":memory:");
    auto* query = new TSQLiteQuery(&owner);
    query->SetName("Q");
    query->SetConnection(db);
    // The column t is an expression without a declared type, so the String in the message below
    // cannot come from a table declaration.
    query->SQL()->SetText("SELECT 1 AS n, 'two' AS t");
    auto* t = new TFloatField(&owner);
    t->SetName("QT");
    t->SetFieldName("t");
    t->SetDataSet(query);
    // Nothing connects the database explicitly; opening the query has to do that before the field
    // can be compared with its column.
    EXPECT_EQ(ErrorOf([&] { query->Open(); }),
              "QT: Type mismatch for field 't', expecting: Float actual: String");
}
