// The SQLite data sets against real database files.
#include "Fixtures.h"

#include <vcl/classes/Filer.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// A fresh folder per test, removed afterwards.
struct SQLite : ::testing::Test {
    fs::path Dir;
    // Owns the connection and the tables that Table() creates, so a test can drop its pointers to
    // them and TearDown still frees them.
    TComponent Form{nullptr};
    TSQLiteConnection* DB = nullptr;
    // Counts the tables made so far. The first becomes Table1, the next Table2, and the expected
    // error messages rely on those names.
    int Tables = 0;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id plus test name keeps test processes that run at the same time out of each
        // other's folders.
        Dir =
            fs::temp_directory_path() / ("vcldb-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        DB = new TSQLiteConnection(&Form);
        DB->SetName("DB");
        DB->SetDatabaseName(Path("test.db"));
        // Must come before the first ExecSQL. Nothing here calls Open, so ExecSQL connects by
        // itself, and the file does not exist yet.
        DB->SetCreateIfMissing(true);
        // Ann, Bob and Cid get the ids 1, 2 and 3, which the tests use to find them again. Bob's
        // born and Cid's ok are NULL, so both kinds of empty field can be read.
        DB->ExecSQL("CREATE TABLE people(id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL, "
                    "qty INTEGER DEFAULT 1, price REAL, born DATE, ok BOOLEAN, "
                    "code TEXT UNIQUE CHECK (code <> 'bad'));"
                    "INSERT INTO people(name, qty, price, born, ok, code) VALUES"
                    " ('Ann', 5, 2.5, '1970-01-02', 1, 'a'), ('Bob', 7, 3.5, NULL, 0, 'b'),"
                    " ('Cid', 9, -1.5, '2024-02-29', NULL, 'c');");
    }
    void TearDown() override {
        // Frees the connection and its data sets before their folder goes, so no database file is
        // still open when it is removed.
        Form.DestroyComponents();
        fs::remove_all(Dir);
    }

    String Path(const char* Name) const { return (Dir / Name).string(); }

    // Opens a table that the form owns. The name is set before Open so that even a failed open
    // reports it, as in "Table2: no such table".
    TSQLiteTable* Table(const String& Name = "people") {
        auto* t = new TSQLiteTable(&Form);
        t->SetName("Table" + IntToStr(++Tables));
        t->SetConnection(DB);
        t->SetTableName(Name);
        t->Open();
        return t;
    }

    // One value read straight from the file through a connection of its own.
    String Scalar(const String& SQL) {
        // Being a separate connection, it sees committed data only: an edit not yet posted, or a
        // post inside an open transaction, does not show here. It is declared before the statement
        // so that the statement is destroyed first.
        TSQLiteConnection other(nullptr);
        other.SetDatabaseName(Path("test.db"));
        TSQLiteStatement st = other.Prepare(SQL);
        if (!st.Step()) return "no row";
        const TFieldValue v = st.Column(0);
        // Whichever type the value holds is turned into text. Anything else, SQL NULL included,
        // comes back as "NULL".
        if (auto* s = std::get_if<String>(&v)) return *s;
        if (auto* i = std::get_if<Int64>(&v)) return IntToStr(*i);
        if (auto* d = std::get_if<double>(&v)) return FloatToStr(*d);
        return "NULL";
    }
};

// Runs Fn and returns the text of the EDatabaseError it raises. Without an exception the result is
// "no error", so a missing refusal shows up as a text mismatch. Exceptions of other types pass
// through and fail the test.
String Message(const std::function<void()>& Fn) {
    try {
        Fn();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return "no error";
}

} // namespace

TEST(SQLiteTypes, DeclaredTypesMapToFieldKinds) {
    using enum TFieldType;
    struct Case {
        const char* Declared;
        TFieldType Type;
        Integer Size;
    };
    // Besides the plain names, the rows cover lower case, stray blanks and lengths. Only character
    // types keep their length: VARCHAR(30) gives 30, while DECIMAL(10,2) and VARBINARY(16) give 0.
    // An empty or unknown type such as JSON counts as a string.
    const Case cases[] = {
        {"SMALLINT", ftSmallint, 0},
        {"tinyint", ftSmallint, 0},
        {"INTEGER", ftInteger, 0},
        {"INT", ftInteger, 0},
        {"MEDIUMINT", ftInteger, 0},
        {"BIGINT", ftLargeint, 0},
        {"INT8", ftLargeint, 0},
        {"UNSIGNED BIG INT", ftLargeint, 0},
        {"WORD", ftWord, 0},
        {"BOOLEAN", ftBoolean, 0},
        {"BOOL", ftBoolean, 0},
        {"REAL", ftFloat, 0},
        {"FLOAT", ftFloat, 0},
        {"DOUBLE PRECISION", ftFloat, 0},
        {"NUMERIC", ftFloat, 0},
        {"DECIMAL(10,2)", ftFloat, 0},
        {"MONEY", ftCurrency, 0},
        {"DATE", ftDate, 0},
        {"TIME", ftTime, 0},
        {"DATETIME", ftDateTime, 0},
        {"TIMESTAMP", ftDateTime, 0},
        {"TEXT", ftString, 0},
        {"VARCHAR(30)", ftString, 30},
        {"CHARACTER(20)", ftString, 20},
        {" varchar ( 8 ) ", ftString, 8},
        {"NVARCHAR(100)", ftWideString, 100},
        {"NCHAR(2)", ftWideString, 2},
        {"CLOB", ftMemo, 0},
        {"BLOB", ftBlob, 0},
        {"VARBINARY(16)", ftBlob, 0},
        {"", ftString, 0},
        {"JSON", ftString, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no case expects, so a type for which the function forgot to set the
        // size would fail the check against 0.
        Integer size = -1;
        EXPECT_EQ(SQLiteFieldType(c.Declared, size), c.Type) << c.Declared;
        EXPECT_EQ(size, c.Size) << c.Declared;
    }
}

TEST_F(SQLite, AMissingFileIsAnErrorUnlessToldToCreateIt) {
    TSQLiteConnection c(nullptr);
    c.SetDatabaseName(Path("missing.db"));
    EXPECT_EQ(Message([&] { c.Open(); }),
              "Database file \"" + Path("missing.db") + "\" does not exist");
    EXPECT_FALSE(c.Connected());
    // SQLite can create a file merely by opening it, so the refusal has to leave nothing behind on
    // disk.
    EXPECT_FALSE(fs::exists(Path("missing.db")));

    c.SetCreateIfMissing(true);
    c.Open();
    EXPECT_TRUE(c.Connected());
    EXPECT_TRUE(fs::exists(Path("missing.db")));
    EXPECT_THROW(TSQLiteConnection(nullptr).Open(), EDatabaseError); // no name at all
}

TEST_F(SQLite, RelativeNamesResolveAgainstTheFormsFolderElseTheWorkingDirectory) {
    fs::create_directories(Dir / "forms");
    fs::copy_file(Path("test.db"), Dir / "forms" / "data.db");

    // As the form reader loads it: properties stored while loading, connected in Loaded.
    TSQLiteConnection c(nullptr);
    c.SetComponentState(TComponentStateFlag::csLoading, true);
    c.SetDatabaseName("data.db");
    // While csLoading is set this only records the wish to connect. Loaded carries it out, at a
    // time when the folder scope below is in force.
    c.SetConnected(true);
    EXPECT_FALSE(c.Connected());
    {
        TFormFolderScope scope((Dir / "forms").string());
        c.Loaded();
    }
    EXPECT_TRUE(c.Connected());
    // The scope has ended by now, yet the name still resolves to the form's folder: the connection
    // has kept what it found while loading.
    EXPECT_EQ(c.FileName(), (Dir / "forms" / "data.db").string());

    TSQLiteConnection plain(nullptr);
    // The folder "sub" need not exist, since the path is tidied as text, and FileName answers
    // without the connection being open.
    plain.SetDatabaseName("sub/../data.db");
    EXPECT_EQ(plain.FileName(), (fs::current_path() / "data.db").lexically_normal().string());
}

TEST_F(SQLite, ColumnsBecomeFieldsOfTheirKinds) {
    DB->ExecSQL("CREATE TABLE kinds(k INTEGER PRIMARY KEY, s SMALLINT, b BIGINT, t TIME, "
                "w NVARCHAR(5) NOT NULL DEFAULT 'x', m CLOB NOT NULL, "
                "g INTEGER GENERATED ALWAYS AS (s * 2))");
    TSQLiteTable* t = Table("kinds");
    struct Expect {
        const char* Name;
        TFieldType Type;
        bool Required, ReadOnly;
    };
    // An INTEGER PRIMARY KEY is filled in by SQLite, so k is ftAutoInc and not required. NOT NULL
    // alone makes m required, but w has a default to fall back on and is not. The generated column
    // g can only be read.
    const Expect fields[] = {
        {"k", TFieldType::ftAutoInc, false, false},    {"s", TFieldType::ftSmallint, false, false},
        {"b", TFieldType::ftLargeint, false, false},   {"t", TFieldType::ftTime, false, false},
        {"w", TFieldType::ftWideString, false, false}, {"m", TFieldType::ftMemo, true, false},
        {"g", TFieldType::ftInteger, false, true}};
    ASSERT_EQ(t->Fields()->Count(), 7);
    for (const Expect& e : fields) {
        TField* f = t->FieldByName(e.Name);
        EXPECT_EQ(f->DataType(), e.Type) << e.Name;
        EXPECT_EQ(f->Required(), e.Required) << e.Name;
        EXPECT_EQ(f->ReadOnly(), e.ReadOnly) << e.Name;
    }
    EXPECT_EQ(t->FieldByName("w")->Size(), 5);
}

TEST_F(SQLite, ReadsValuesInTheirKinds) {
    TSQLiteTable* t = Table();
    EXPECT_EQ(t->RecordCount(), 3);
    EXPECT_EQ(t->FieldByName("id")->AsInteger(), 1);
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Ann");
    EXPECT_EQ(t->FieldByName("name")->Size(), 20);
    EXPECT_EQ(t->FieldByName("price")->AsFloat(), 2.5);
    EXPECT_EQ(t->FieldByName("price")->AsInteger(), 2);
    // A TDateTime counts days from 1899-12-30. On that scale 1970-01-01 is day 25569, so the
    // stored 1970-01-02 is 25570.
    EXPECT_EQ(t->FieldByName("born")->AsDateTime(), 25570.0);
    EXPECT_TRUE(t->FieldByName("ok")->AsBoolean());
    t->Next();
    EXPECT_TRUE(t->FieldByName("born")->IsNull());
    EXPECT_EQ(t->FieldByName("ok")->AsString(), "False");
    t->Last();
    EXPECT_EQ(t->FieldByName("born")->AsString(), "2024-02-29");
    EXPECT_TRUE(t->FieldByName("ok")->IsNull());

    TStringList names;
    t->Close();
    t->GetFieldNames(&names); // closed: read from the schema
    EXPECT_EQ(names.CommaText(), "id,name,qty,price,born,ok,code");
}

TEST_F(SQLite, PostWritesTheChangedColumnsAndInsertReadsBackDefaultsAndKey) {
    TSQLiteTable* t = Table();
    t->Edit();
    t->FieldByName("qty")->SetAsInteger(6);
    t->FieldByName("born")->SetAsString("1999-12-31");
    t->Post();
    EXPECT_EQ(Scalar("SELECT qty || ' ' || born FROM people WHERE id = 1"), "6 1999-12-31");

    t->Append();
    t->FieldByName("name")->SetAsString("Dee");
    t->Post();
    // SQLite gives a new row the highest id plus one, here 3 + 1. The test never set it, so the
    // table must have read it back after the insert.
    EXPECT_EQ(t->FieldByName("id")->AsInteger(), 4);
    EXPECT_EQ(t->FieldByName("qty")->AsInteger(), 1); // the column's default
    EXPECT_EQ(t->RecordCount(), 4);
    EXPECT_EQ(t->RecNo(), 4);
    EXPECT_EQ(Scalar("SELECT name FROM people WHERE id = 4"), "Dee");

    t->First();
    t->Edit();
    t->FieldByName("name")->SetAsString("Nobody");
    t->Cancel();
    EXPECT_EQ(Scalar("SELECT name FROM people WHERE id = 1"), "Ann");

    // Cancel left the cursor on Ann. Deleting her moves it to the following row, Bob, and leaves 4
    // - 1 = 3 rows.
    t->Delete();
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Bob");
    EXPECT_EQ(Scalar("SELECT count(*) FROM people"), "3");
    t->Last();
    // The last row, Dee, has no successor, so the cursor falls back to the one before it, Cid.
    t->Delete();
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Cid");
}

TEST_F(SQLite, HostileNamesAndValuesAreOnlyData) {
    DB->ExecSQL(
        R"(CREATE TABLE "we""ird 'tab;le" ("na""me" TEXT, "x'); DROP TABLE people; --" INTEGER))");
    // Inside a quoted identifier a doubled quote stands for one, so the table's real name holds a
    // single quote mark after "we". Callers pass the real name and the data set does the quoting.
    TSQLiteTable* t = Table("we\"ird 'tab;le");
    const String evil = "'); DROP TABLE people; -- \" ]";
    t->Append();
    t->FieldByName("na\"me")->SetAsString(evil);
    t->FieldByName("x'); DROP TABLE people; --")->SetAsInteger(7);
    t->Post();
    // Updates the row just inserted. The table declares no primary key, so the row has to be found
    // again without one.
    t->Edit();
    t->FieldByName("na\"me")->SetAsString(evil + evil);
    t->Post();
    // Rereads the rows, so the next check sees what was stored and not what was typed.
    t->Refresh();
    EXPECT_EQ(t->FieldByName("na\"me")->AsString(), evil + evil);
    EXPECT_EQ(Scalar("SELECT count(*) FROM people"), "3");
    EXPECT_EQ(Scalar(R"(SELECT "na""me" FROM "we""ird 'tab;le")"), evil + evil);
    EXPECT_EQ(QuoteIdentifier("a\"b"), "\"a\"\"b\"");

    // This is the second table of the test, hence Table2. The message shows the name as it was
    // given, without the doubled quotes.
    EXPECT_EQ(Message([&] { Table("nope\"; DROP TABLE people; --"); }),
              "Table2: no such table: nope\"; DROP TABLE people; --");
    EXPECT_EQ(Scalar("SELECT count(*) FROM people"), "3");
}

TEST_F(SQLite, ARefusedWriteRaisesSQLitesMessageAndKeepsTheUsersValues) {
    TSQLiteTable* t = Table();
    t->Edit();
    // Bob already has code 'b', so the UNIQUE constraint refuses the whole update, the valid
    // change of qty included.
    t->FieldByName("code")->SetAsString("b");
    t->FieldByName("qty")->SetAsInteger(42);
    EXPECT_EQ(Message([&] { t->Post(); }), "Table1: UNIQUE constraint failed: people.code");
    EXPECT_EQ(t->State(), TDataSetState::dsEdit);
    EXPECT_EQ(t->FieldByName("qty")->AsInteger(), 42);
    EXPECT_EQ(t->FieldByName("code")->AsString(), "b");
    EXPECT_EQ(Scalar("SELECT qty FROM people WHERE id = 1"), "5");

    t->FieldByName("code")->SetAsString("bad");
    EXPECT_EQ(Message([&] { t->Post(); }), "Table1: CHECK constraint failed: code <> 'bad'");
    // The same edit is still open after two refusals. The 42 entered before the first one is
    // therefore written together with the new code, giving "42z".
    t->FieldByName("code")->SetAsString("z");
    t->Post();
    EXPECT_EQ(Scalar("SELECT qty || code FROM people WHERE id = 1"), "42z");

    // Closing the connection would post: a refused post keeps it and the record.
    t->Edit();
    t->FieldByName("code")->SetAsString("c");
    EXPECT_THROW(DB->Close(), EDatabaseError);
    EXPECT_TRUE(DB->Connected());
    EXPECT_EQ(t->State(), TDataSetState::dsEdit);

    // NOT NULL of a column without a default: the data set refuses before SQLite does.
    t->Cancel();
    t->Append();
    // The text has no "Table1: " in front, unlike the errors that come from SQLite, because the
    // check runs before any SQL does.
    EXPECT_EQ(Message([&] { t->Post(); }), "Field 'name' must have a value");
    t->Cancel();
}

TEST_F(SQLite, ALockedOrReadOnlyDatabaseRefusesThePost) {
    TSQLiteTable* t = Table();
    TSQLiteConnection other(nullptr);
    other.SetDatabaseName(Path("test.db"));
    // Takes the write lock without writing anything. Others can still read, but a post from DB has
    // to fail until the COMMIT below.
    other.ExecSQL("BEGIN IMMEDIATE");
    t->Edit();
    t->FieldByName("qty")->SetAsInteger(8);
    EXPECT_EQ(Message([&] { t->Post(); }), "Table1: database is locked");
    EXPECT_EQ(t->State(), TDataSetState::dsEdit);
    // A failed post must not leave a transaction of its own open, or the retry below would start
    // inside it.
    EXPECT_FALSE(DB->InTransaction());
    other.ExecSQL("COMMIT");
    t->Post();
    EXPECT_EQ(Scalar("SELECT qty FROM people WHERE id = 1"), "8");

    // Makes this connection refuse writes with the same error as a read-only file, but lets the
    // test switch it off again and post the pending edit.
    DB->ExecSQL("PRAGMA query_only = ON");
    t->Edit();
    t->FieldByName("qty")->SetAsInteger(9);
    EXPECT_EQ(Message([&] { t->Post(); }), "Table1: attempt to write a readonly database");
    EXPECT_EQ(t->FieldByName("qty")->AsInteger(), 9);
    DB->ExecSQL("PRAGMA query_only = OFF");
    t->Post();
}

// A query left before its last row holds SQLite's read lock; closing it lets go,
// so another connection can write again.
TEST_F(SQLite, ClosingAQueryReleasesItsReadLock) {
    TSQLiteTable* t = Table();
    TSQLiteConnection other(nullptr);
    other.SetDatabaseName(Path("test.db"));
    TSQLiteQuery q(nullptr);
    q.SetConnection(&other);
    q.SQL()->SetText("SELECT name FROM people");
    q.Open();
    // Only the first of three rows has been looked at, so the SELECT is unfinished and its read
    // lock would block the commit of the post below.
    EXPECT_EQ(q.FieldByName("name")->AsString(), "Ann");
    q.Close();
    // The fields made from the query's columns go away with Close, so a field pointer taken
    // earlier must not be used after it.
    EXPECT_EQ(q.FindField("name"), nullptr);
    t->Edit();
    t->FieldByName("qty")->SetAsInteger(8);
    t->Post();
    EXPECT_EQ(Scalar("SELECT qty FROM people WHERE id = 1"), "8");
}

TEST_F(SQLite, AReadOnlyFileRefusesThePost) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    // Permissions are checked when a file is opened. A connection left open would keep its right
    // to write, so it is closed here and Table() opens it again.
    DB->Close();
    // TearDown can still delete the file, since that depends on the folder's permissions and not
    // on the file's own.
    fs::permissions(Path("test.db"), fs::perms::owner_read | fs::perms::group_read);
    TSQLiteTable* t = Table();
    t->Edit();
    t->FieldByName("qty")->SetAsInteger(9);
    EXPECT_EQ(Message([&] { t->Post(); }), "Table1: attempt to write a readonly database");
    EXPECT_EQ(t->State(), TDataSetState::dsEdit);
}

TEST_F(SQLite, PostsJoinAnOpenTransactionAndARollbackShowsTheOldValues) {
    TSQLiteTable* t = Table();
    DB->StartTransaction();
    t->Edit();
    t->FieldByName("qty")->SetAsInteger(50);
    t->Post();
    // A refused post in the transaction undoes only itself.
    t->Next();
    t->Edit();
    // Code 'a' belongs to Ann, so this post of Bob's row fails. Her earlier change to 50 must
    // survive it, and the transaction must stay open.
    t->FieldByName("code")->SetAsString("a");
    EXPECT_THROW(t->Post(), EDatabaseError);
    t->Cancel();
    EXPECT_TRUE(DB->InTransaction());
    t->First();
    EXPECT_EQ(t->FieldByName("qty")->AsInteger(), 50);
    DB->Rollback();
    EXPECT_FALSE(DB->InTransaction());
    EXPECT_EQ(t->FieldByName("qty")->AsInteger(), 5); // shown again as stored

    DB->StartTransaction();
    t->Edit();
    t->FieldByName("qty")->SetAsInteger(51);
    t->Post();
    DB->Commit();
    // Read through another connection, so 51 shows that the commit reached the file.
    EXPECT_EQ(Scalar("SELECT qty FROM people WHERE id = 1"), "51");
}

TEST_F(SQLite, ScrollingALargeTableKeepsOnlyAWindowInMemory) {
    // The ids run 3, 6, 9 and so on, while v equals the row's position. A record number can thus
    // be checked through v but not be mistaken for the key.
    DB->ExecSQL("CREATE TABLE big(id INTEGER PRIMARY KEY, v INTEGER, s TEXT);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)"
                " INSERT INTO big SELECT i * 3, i, 'row ' || i FROM n;");
    TSQLiteTable* t = Table("big");
    Integer held = 0;
    // Notes the largest number of rows held after any move, so a window that grows for a moment in
    // mid-scroll is caught too.
    t->SetAfterScroll([&](TDataSet*) { held = std::max(held, t->Stats().RowsHeld); });
    EXPECT_LE(t->Stats().RowsRead, 64);

    Int64 sum = 0;
    Integer rows = 0;
    for (t->First(); !t->Eof(); t->Next()) {
        sum += t->FieldByName("v")->AsInteger();
        ++rows;
    }
    EXPECT_EQ(rows, 10000);
    // The sum of 1 to 10000 is 50005000. Together with the row count it shows that no row was
    // skipped or visited twice.
    EXPECT_EQ(sum, Int64{10000} * 10001 / 2);
    EXPECT_EQ(t->RecNo(), 10000);
    EXPECT_LE(held, 65);
    // Each row was read about once, not once per step.
    EXPECT_LE(t->Stats().RowsRead, 10000 + 2 * 64 + 2);

    // Back and forth across a window's edge reads nothing more.
    const Int64 before = t->Stats().RowsRead;
    for (int i = 0; i < 100; ++i) {
        t->Prior();
        t->Next();
    }
    EXPECT_LE(t->Stats().RowsRead - before, 64);

    // Jumps read a window, not the table.
    t->First();
    const Int64 start = t->Stats().RowsRead;
    t->Last();
    EXPECT_EQ(t->FieldByName("v")->AsInteger(), 10000);
    t->SetRecNo(5000);
    EXPECT_EQ(t->FieldByName("v")->AsInteger(), 5000);
    t->MoveBy(-200);
    EXPECT_EQ(t->FieldByName("v")->AsInteger(), 4800);
    EXPECT_EQ(t->RecNo(), 4800);
    // The three jumps since First may read 384 rows at most, far fewer than walking to the end and
    // back would take.
    EXPECT_LE(t->Stats().RowsRead - start, 64 * 6);
    EXPECT_LE(t->Stats().RowsHeld, 65);
}

TEST_F(SQLite, QueriesBindParametersByNameAndAreReadOnly) {
    auto* q = new TSQLiteQuery(&Form);
    q->SetName("Query");
    q->SetConnection(DB);
    q->SQL()->SetText("SELECT name, qty * 2 AS twice, count(*) OVER () AS n, name AS name\n"
                      "FROM people WHERE qty >= :low AND name <> :skip -- not :this\n"
                      "ORDER BY id");
    // Setting the text already finds the parameters, before any Open. The ":this" in the SQL
    // comment is not one of them, so the count is 2.
    ASSERT_EQ(q->Params()->Count(), 2);
    EXPECT_EQ(Message([&] { q->Open(); }), "Query: No value for parameter 'low'");
    q->ParamByName("low")->SetAsInteger(6);
    // Bound as a plain value, this matches no name and so excludes nobody. Spliced into the SQL,
    // its OR would make the condition true for Ann too, and RecordCount would be 3 instead of 2.
    q->ParamByName("skip")->SetAsString("x' OR '1'='1");
    q->Open();
    // An expression has no declared column type, so integer results get the widest integer kind.
    EXPECT_EQ(q->FieldByName("twice")->DataType(), TFieldType::ftLargeint);
    EXPECT_EQ(q->FieldByName("name_1")->AsString(), "Bob"); // a repeated name gets a suffix
    EXPECT_EQ(q->FieldByName("twice")->AsInteger(), 14);
    EXPECT_EQ(q->RecordCount(), 2);
    q->Last();
    EXPECT_EQ(q->FieldByName("name")->AsString(), "Cid");
    q->Prior();
    EXPECT_EQ(q->RecNo(), 1);

    EXPECT_FALSE(q->CanModify());
    EXPECT_EQ(Message([&] { q->Edit(); }), "Query: Cannot modify a read-only dataset");
    EXPECT_THROW(q->FieldByName("name")->SetAsString("x"), EDatabaseError);

    // Known values survive a change of the text; the query closes.
    q->SQL()->SetText("SELECT count(*) AS c FROM people WHERE qty >= :low");
    EXPECT_FALSE(q->Active());
    q->Open();
    EXPECT_EQ(q->FieldByName("c")->AsInteger(), 2);
    EXPECT_THROW(q->ParamByName("skip"), EDatabaseError);
}

TEST_F(SQLite, ExecSQLRunsOneStatementWithParameters) {
    TSQLiteQuery q(nullptr);
    q.SetConnection(DB);
    q.SQL()->SetText("UPDATE people SET name = :name WHERE qty > :qty");
    q.ParamByName("name")->SetAsString("Q'uote");
    q.ParamByName("qty")->SetAsInteger(6);
    // Returns the number of rows changed: Bob and Cid have a qty above 6.
    EXPECT_EQ(q.ExecSQL(), 2);
    EXPECT_EQ(Scalar("SELECT count(*) FROM people WHERE name = 'Q''uote'"), "2");
    EXPECT_THROW(q.Open(), EDatabaseError); // returns no rows

    // Refused before the first DELETE runs, as the count of 3 at the end confirms.
    q.SQL()->SetText("DELETE FROM people; DELETE FROM people");
    EXPECT_EQ(Message([&] { q.ExecSQL(); }), "The SQL holds more than one statement");
    q.SQL()->SetText("SELECT 1 WHERE ? = 1");
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_EQ(Scalar("SELECT count(*) FROM people"), "3");
}

TEST_F(SQLite, FreeingEitherSideUnlinksTheOther) {
    TSQLiteTable* t = Table();
    auto* q = new TSQLiteQuery(&Form);
    q->SetConnection(DB);
    q->SQL()->SetText("SELECT * FROM people");
    q->Open();
    // The query goes first while still open, so the connection must have forgotten it by the time
    // it is deleted itself.
    delete q;
    delete DB;
    // The form no longer owns the deleted connection, and clearing the pointer keeps the fixture
    // from holding a dangling one.
    DB = nullptr;
    EXPECT_FALSE(t->Active());
    EXPECT_EQ(t->Connection(), nullptr);
    EXPECT_EQ(Message([&] { t->Open(); }), "Table1: No Connection given");
}

TEST_F(SQLite, TableAndConnectionPublishWhatFormsStore) {
    std::vector<String> names;
    for (PPropInfo p : GetPropList(ClassOf<TSQLiteTable>()))
        names.push_back(p->Name);
    // Stops the test here if the list is too short, since end() - 3 below would then point before
    // its start.
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<String>(names.end() - 3, names.end()),
              (std::vector<String>{"Connection", "ReadOnly", "TableName"}));
    EXPECT_NE(GetPropInfo(ClassOf<TSQLiteConnection>(), "DatabaseName"), nullptr);
    EXPECT_NE(GetPropInfo(ClassOf<TSQLiteQuery>(), "SQL"), nullptr);

    // Has no owner and is destroyed when the test body ends, before TearDown frees the connection
    // it is linked to.
    TSQLiteTable t(nullptr);
    SetObjectProp(&t, "Connection", DB);
    SetStrProp(&t, "TableName", "people");
    // Active comes last because opening needs both the connection and the table name. Once open,
    // the table refuses a new name.
    SetOrdProp(&t, "Active", 1);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_THROW(t.SetTableName("other"), EDatabaseError);
}
