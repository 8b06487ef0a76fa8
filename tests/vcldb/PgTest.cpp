// The PostgreSQL data sets against a real server (see PgFixture.h).
#include "PgFixture.h"

#include <vcl/classes/TextForm.h>

#include <gtest/gtest.h>

using namespace vcl;
using namespace pgtest;

namespace {

// Each mapped type: the kind it reads as, its value read, and a value posted and
// read back by another session.
struct TypeCase {
    // Spliced as it stands into CREATE TABLE, and cut at '(' to name the column, so no two cases
    // may share the part before it: a second varchar would give c_varchar twice.
    const char* Type;
    // Goes into the INSERT unquoted, so text, date and uuid values carry their own SQL quotes.
    const char* Literal;
    TFieldType Kind;
    const char* Read;    // AsString
    // Must already be in the form AsString gives, because after the post the field has to read
    // back exactly this text.
    const char* Written; // set with SetAsString
    // Differs from Written where the server spells a value its own way: a boolean set as "False"
    // is stored as "false".
    const char* Stored;  // the server's text afterwards
};

// Some values are chosen to change on reading: numeric 12.50 reads "12.5", char(3) pads 'ab' to
// "ab ", and a time with microseconds .123456 reads with milliseconds .123.
const TypeCase TypeCases[] = {
    {"int2", "-12", TFieldType::ftSmallint, "-12", "7", "7"},
    {"int4", "2147483647", TFieldType::ftInteger, "2147483647", "-8", "-8"},
    {"int8", "9000000000", TFieldType::ftLargeint, "9000000000", "-9000000001", "-9000000001"},
    {"numeric(10,2)", "12.50", TFieldType::ftFloat, "12.5", "3.25", "3.25"},
    {"float4", "0.1", TFieldType::ftFloat, "0.1", "2.5", "2.5"},
    {"float8", "-1.25", TFieldType::ftFloat, "-1.25", "1e+20", "1e+20"},
    {"bool", "true", TFieldType::ftBoolean, "True", "False", "false"},
    {"text", "'it''s'", TFieldType::ftString, "it's", "x'); DROP TABLE t; --",
     "x'); DROP TABLE t; --"},
    {"varchar(20)", "'Zoë'", TFieldType::ftString, "Zoë", "back\\slash", "back\\slash"},
    {"char(3)", "'ab'", TFieldType::ftString, "ab ", "xyz", "xyz"},
    {"date", "'2024-02-29'", TFieldType::ftDate, "2024-02-29", "1999-12-31", "1999-12-31"},
    {"time", "'14:05:09.123456'", TFieldType::ftTime, "14:05:09.123", "01:02:03", "01:02:03"},
    {"timestamp", "'2024-05-31 14:05:09.25'", TFieldType::ftDateTime, "2024-05-31 14:05:09.250",
     "2000-01-02 03:04:05", "2000-01-02 03:04:05"},
    {"timestamptz", "'2024-05-31 14:05:09'", TFieldType::ftDateTime, "2024-05-31 14:05:09",
     "2001-02-03 04:05:06", "2001-02-03 04:05:06"},
    {"uuid", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", TFieldType::ftString,
     "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11", "00000000-0000-0000-0000-000000000001",
     "00000000-0000-0000-0000-000000000001"},
};

} // namespace

// A plain TEST rather than a Pg case: the connection is configured but not opened, so it runs
// without a server.
TEST(PgConnection, APasswordIsUsedButNeverAnsweredOrWritten) {
    TComponent form(nullptr);
    form.SetName("Form1");
    auto* db = new TPgConnection(&form);
    db->SetName("DB");
    db->SetConnectionString("host=/nowhere dbname='my db' password=s3cret");
    EXPECT_FALSE(Has(db->ConnectionString(), "s3cret")) << db->ConnectionString();
    EXPECT_TRUE(Has(db->ConnectionString(), "dbname='my db'")) << db->ConnectionString();
    const String text = WriteComponentText(&form);
    EXPECT_FALSE(Has(text, "s3cret")) << text;
    // Shows that the property was written at all; otherwise the check above would also pass on a
    // form text that left it out.
    EXPECT_TRUE(Has(text, "ConnectionString")) << text;
    // A URI's password is its secret too.
    db->SetConnectionString("postgresql://ann:pw%21@/db?host=/nowhere");
    // Looks for the bare start "pw", which catches both the encoded form pw%21 and the decoded
    // pw!.
    EXPECT_FALSE(Has(db->ConnectionString(), "pw")) << db->ConnectionString();
    // The setter itself refuses text it cannot parse, before any attempt to connect.
    EXPECT_TRUE(Has(ErrorOf([&] { db->SetConnectionString("host='unclosed"); }),
                    "Invalid connection string"));
    form.DestroyComponents();
}

// Builds one table with a column for each entry of TypeCases, edits them all in one record and
// posts once, then compares the fields with what the admin's session reads.
TEST_F(Pg, EveryMappedTypeReadsAsItsKindAndPostsBack) {
    String columns, values;
    for (const TypeCase& c : TypeCases) {
        // "numeric(10,2)" gives c_numeric; without a '(' find answers npos and substr keeps the
        // whole name, so "int2" gives c_int2. The two later loops must derive the name in the same
        // way.
        const String name = "c_" + String(c.Type).substr(0, String(c.Type).find('('));
        columns += ", " + name + " " + c.Type;
        values += String(", ") + c.Literal;
    }
    // Both lists start with ", ", so they continue the fixed columns id, b and j. The second
    // INSERT names only id, which leaves every other column of row 2 null.
    Admin->ExecSQL("CREATE TABLE t(id int PRIMARY KEY, b bytea, j json" + columns +
                   "); INSERT INTO t VALUES (1, '\\x00ff41', '{\"a\": 1}'" + values +
                   "); INSERT INTO t(id) VALUES (2)");
    TPgTable* t = Table("t");
    t->Edit();
    for (const TypeCase& c : TypeCases) {
        const String name = "c_" + String(c.Type).substr(0, String(c.Type).find('('));
        SCOPED_TRACE(c.Type);
        TField* f = t->FieldByName(name);
        EXPECT_EQ(f->DataType(), c.Kind);
        EXPECT_EQ(f->AsString(), c.Read);
        f->SetAsString(c.Written);
    }
    EXPECT_EQ(t->FieldByName("c_varchar")->Size(), 20);
    EXPECT_EQ(t->FieldByName("c_char")->Size(), 3);
    EXPECT_EQ(t->FieldByName("b")->DataType(), TFieldType::ftBlob);
    // The length is given because a zero byte would end a C string, and the literal is split
    // because "\xffA" would be read as one hex escape.
    EXPECT_EQ(t->FieldByName("b")->AsString(), String("\0\xff"
                                                      "A",
                                                      3));
    // The explicit length keeps the leading zero byte; the server later shows these two bytes as
    // \x0001.
    t->FieldByName("b")->SetAsString(String("\0\x01", 2));
    // A type without a kind of its own shows its text and cannot be written.
    EXPECT_EQ(t->FieldByName("j")->AsString(), "{\"a\": 1}");
    EXPECT_TRUE(t->FieldByName("j")->ReadOnly());
    t->Post();
    for (const TypeCase& c : TypeCases) {
        const String name = "c_" + String(c.Type).substr(0, String(c.Type).find('('));
        SCOPED_TRACE(c.Type);
        String stored = Scalar("SELECT " + name + " FROM t WHERE id = 1");
        // The server appends the session's time zone offset to this type. The first 19 characters
        // are the date and time, as in "2001-02-03 04:05:06".
        if (String(c.Type) == "timestamptz") stored = stored.substr(0, 19);
        EXPECT_EQ(stored, c.Stored);
        EXPECT_EQ(t->FieldByName(name)->AsString(), c.Written);
    }
    EXPECT_EQ(Scalar("SELECT b FROM t WHERE id = 1"), "\\x0001");
    // The row of nulls reads as nulls.
    t->Next();
    // Starts at 1 to pass over id, the one column of row 2 that holds a value.
    for (Integer i = 1; i < t->Fields()->Count(); ++i)
        EXPECT_TRUE(t->Fields()->Fields(i)->IsNull()) << t->Fields()->Fields(i)->FieldName();
}

// People() makes three rows, so the next serial value is 4. The key and the default qty of 5 must
// show in the fields right after Post, with no Refresh by the caller.
TEST_F(Pg, InsertingTakesTheServersDefaultsAndKey) {
    People();
    TPgTable* t = Table("people");
    EXPECT_EQ(t->FieldByName("id")->DataType(), TFieldType::ftAutoInc);
    EXPECT_TRUE(t->FieldByName("name")->Required());
    // Nullable and with a default, so it may be left empty, unlike name, which is NOT NULL and has
    // no default.
    EXPECT_FALSE(t->FieldByName("qty")->Required());
    t->Append();
    t->FieldByName("name")->SetAsString("Dee");
    t->Post();
    EXPECT_EQ(t->FieldByName("id")->AsInteger(), 4);
    EXPECT_EQ(t->FieldByName("qty")->AsInteger(), 5);
    EXPECT_EQ(t->RecordCount(), 4);
    EXPECT_EQ(t->RecNo(), 4);
    // A refused insert keeps the record and says why.
    t->Append();
    t->FieldByName("name")->SetAsString("Eve");
    // Ann already has code 'a' and the column is UNIQUE, so the server refuses the row.
    t->FieldByName("code")->SetAsString("a");
    EXPECT_TRUE(Has(ErrorOf([&] { t->Post(); }), "duplicate key value"));
    EXPECT_EQ(t->State(), TDataSetState::dsInsert);
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Eve");
}

// Starts on Bob, in the middle: deleting him shows Cid, deleting Cid at the end falls back to Ann,
// and deleting her leaves the set empty.
TEST_F(Pg, DeletingShowsTheNextRecordOrThePriorAtTheEnd) {
    People();
    TPgTable* t = Table("people");
    t->Next();
    t->Delete();
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Cid");
    t->Delete();
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Ann");
    // Reads through the admin's session, which shows that both deletes reached the server and not
    // just the records held here.
    EXPECT_EQ(Scalar("SELECT string_agg(name, ',') FROM people"), "Ann");
    t->Delete();
    EXPECT_TRUE(t->IsEmpty());
}

TEST_F(Pg, HostileNamesAndValuesAreQuotedAndBound) {
    const String table = "we\"ird; DROP TABLE x --";
    // Table x is the bait: the DROP statements hidden in the names and values aim at it, so the
    // later counts on x would fail if one of them ran. In the column names a doubled quote stands
    // for one, so the fields are key"s and Sel"ect.
    Admin->ExecSQL("CREATE TABLE x(i int); CREATE TABLE " + QuoteIdentifier(table) +
                   "(\"key\"\"s\" int PRIMARY KEY, \"a b\" text, \"Sel\"\"ect\" text);"
                   "INSERT INTO " +
                   QuoteIdentifier(table) + " VALUES (1, 'one', 'two')");
    TPgTable* t = Table(QuoteIdentifier(Schema) + "." + QuoteIdentifier(table));
    // Mixes what could break out of a statement or be taken for a parameter: a closing quote, a
    // comment, a backslash, $1 and :name, then a euro sign in UTF-8. The edit below sends it
    // through an update, the append through an insert.
    const String hostile = "'); DROP TABLE x; -- \\ $1 :name \xe2\x82\xac";
    t->Edit();
    t->FieldByName("a b")->SetAsString(hostile);
    t->Post();
    t->Append();
    t->FieldByName("key\"s")->SetAsInteger(2);
    t->FieldByName("Sel\"ect")->SetAsString(hostile);
    t->Post();
    t->Refresh();
    EXPECT_EQ(t->FieldByName("Sel\"ect")->AsString(), hostile);
    EXPECT_EQ(Scalar("SELECT \"a b\" FROM " + QuoteIdentifier(table) + " WHERE \"key\"\"s\" = 1"),
              hostile);
    EXPECT_EQ(Scalar("SELECT count(*) FROM x"), "0");
    // A name that is not one is refused, never run.
    TPgTable* bad = Table("x; DROP TABLE x", nullptr, false);
    // Opened here rather than by Table(), so that ErrorOf catches the refusal; "(no error)" is its
    // answer when nothing was thrown.
    EXPECT_NE(ErrorOf([&] { bad->Open(); }), "(no error)");
    EXPECT_EQ(Scalar("SELECT count(*) FROM x"), "0");
}

TEST_F(Pg, QueryParametersGoToTheServerAsValues) {
    People();
    auto* q = new TPgQuery(&Form);
    q->SetName("Q");
    q->SetConnection(Connection());
    q->SQL()->SetText("SELECT name, :Tag::text AS tag FROM people -- :NotOne\n"
                      "WHERE qty >= :Min AND name <> ':Quoted' AND name <> $q$:Dollar$q$ "
                      "AND name <> :Name ORDER BY id");
    // Tag, Min and Name count. The :: cast does not, nor do :NotOne in the comment, :Quoted in the
    // string and :Dollar between the $q$ marks.
    ASSERT_EQ(q->Params()->Count(), 3);
    q->ParamByName("Tag")->SetAsString("x' OR '1'='1");
    q->ParamByName("Min")->SetAsInteger(2);
    q->ParamByName("Name")->SetAsString("Cid");
    q->Open();
    // Min = 2 leaves Bob and Cid, and Name takes Cid out. The quote in Tag comes back as plain
    // text instead of widening the condition.
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("name")->AsString(), "Bob");
    EXPECT_EQ(q->FieldByName("tag")->AsString(), "x' OR '1'='1");
    EXPECT_TRUE(Has(ErrorOf([&] { q->Edit(); }), "read-only"));
    // Field names come from the statement's description, without running it.
    q->Close();
    auto names = std::make_unique<TStringList>();
    q->GetFieldNames(names.get());
    EXPECT_EQ(names->Text(), "name\ntag\n");

    q->SQL()->SetText("UPDATE people SET qty = :Qty WHERE name = :Name");
    q->ParamByName("Qty")->SetAsInteger(40);
    q->ParamByName("Name")->SetAsString("Ann");
    // Open refuses a statement that returns no rows and points to ExecSQL. The qty of 1 read next
    // proves the update did not run on the way.
    EXPECT_TRUE(Has(ErrorOf([&] { q->Open(); }), "ExecSQL"));
    EXPECT_EQ(Scalar("SELECT qty FROM people WHERE name = 'Ann'"), "1");
    // Answers the number of rows changed, here Ann's alone.
    EXPECT_EQ(q->ExecSQL(), 1);
    EXPECT_EQ(Scalar("SELECT qty FROM people WHERE name = 'Ann'"), "40");
    q->ParamByName("Qty")->Clear();
    q->SQL()->SetText("SELECT :Unset::int");
    // A parameter that was given no value is refused by name, not sent as null.
    EXPECT_TRUE(Has(ErrorOf([&] { q->Open(); }), "No value for parameter 'Unset'"));
}

// Each Table() call without a connection makes its own, so a and b are separate sessions that both
// loaded Ann before either posted.
TEST_F(Pg, TwoUsersOnOneRowTheSecondPostIsRefused) {
    People();
    TPgTable* a = Table("people");
    TPgTable* b = Table("people");
    a->Edit();
    a->FieldByName("name")->SetAsString("Ann by A");
    b->Edit();
    b->FieldByName("name")->SetAsString("Ann by B");
    b->Post();
    // The name a started from is "Ann", but the server now holds "Ann by B". The post must fail
    // rather than overwrite it, and a stays in edit state with its own text.
    const String error = ErrorOf([&] { a->Post(); });
    EXPECT_TRUE(Has(error, "changed by another user")) << error;
    EXPECT_TRUE(error.starts_with(a->Name() + ": ")) << error;
    EXPECT_EQ(a->State(), TDataSetState::dsEdit);
    EXPECT_EQ(a->FieldByName("name")->AsString(), "Ann by A");
    EXPECT_EQ(Scalar("SELECT name FROM people WHERE id = 1"), "Ann by B");
    // The refused edit has to be given up first; the refresh then shows the other user's value.
    a->Cancel();
    a->Refresh();
    EXPECT_EQ(a->FieldByName("name")->AsString(), "Ann by B");

    // Different columns of one row do not conflict: each user's change stays.
    a->Edit();
    a->FieldByName("qty")->SetAsInteger(11);
    b->Edit();
    b->FieldByName("code")->SetAsString("z");
    b->Post();
    // The record in a still holds the old code 'a'. The result "11z" shows that this post wrote
    // qty without putting that code back.
    a->Post();
    EXPECT_EQ(Scalar("SELECT qty || code FROM people WHERE id = 1"), "11z");
}

TEST_F(Pg, TwoUsersOnOneRowADeleteOfAChangedRowIsRefused) {
    People();
    TPgTable* a = Table("people");
    TPgTable* b = Table("people");
    b->Edit();
    b->FieldByName("qty")->SetAsInteger(99);
    b->Post();
    // Still shows qty 1 while the server has 99, so the delete would remove a change this user has
    // not seen.
    const String error = ErrorOf([&] { a->Delete(); });
    EXPECT_TRUE(Has(error, "changed by another user")) << error;
    EXPECT_EQ(Scalar("SELECT qty FROM people WHERE id = 1"), "99");
    // Deleted by the other user: refused the same way.
    b->Delete();
    EXPECT_TRUE(Has(ErrorOf([&] { a->Delete(); }), "changed by another user"));
    // Ann is gone from the server, so the refresh moves to the record after her.
    a->Refresh();
    EXPECT_EQ(a->FieldByName("name")->AsString(), "Bob");
}

TEST_F(Pg, ALostConnectionKeepsTheRecordAndReconnects) {
    People();
    TPgConnection* db = Connection();
    TPgTable* t = Table("people", db);
    // Shares the table's connection, so the pid it reads is that of the session the table posts
    // through.
    auto* pid = new TPgQuery(&Form);
    pid->SetConnection(db);
    pid->SQL()->SetText("SELECT pg_backend_pid()");
    pid->Open();
    const String backend = pid->Fields()->Fields(0)->AsString();
    pid->Close();
    t->Edit();
    t->FieldByName("name")->SetAsString("Unsaved");
    EXPECT_EQ(Scalar("SELECT pg_terminate_backend(" + backend + ")"), "true");
    const String error = ErrorOf([&] { t->Post(); });
    EXPECT_TRUE(Has(error, "Lost the connection to the server")) << error;
    EXPECT_FALSE(db->Connected());
    EXPECT_EQ(t->State(), TDataSetState::dsEdit);
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Unsaved");
    // With the loss known, a further post does not reconnect by itself; it asks the caller to do
    // so.
    EXPECT_TRUE(Has(ErrorOf([&] { t->Post(); }), "set Connected to connect again"));
    db->SetConnected(true);
    // The record never left edit state, so the same values post with nothing typed again.
    t->Post();
    EXPECT_EQ(Scalar("SELECT name FROM people WHERE id = 1"), "Unsaved");
}

TEST_F(Pg, ATableWithoutAKeyIsReadOnlyUntilKeyFieldsNameOne) {
    Admin->ExecSQL("CREATE TABLE loose(code text, n int); "
                   "INSERT INTO loose VALUES ('a', 1), ('b', 2), ('c', 3)");
    TPgTable* t = Table("loose");
    EXPECT_EQ(t->RecordCount(), 3);
    t->Last();
    EXPECT_EQ(t->FieldByName("code")->AsString(), "c");
    const String error = ErrorOf([&] { t->Edit(); });
    EXPECT_TRUE(Has(error, "no primary key; set KeyFields")) << error;
    // Left closed so that KeyFields is set before Open; code then serves as the key and the first
    // record is 'a'.
    TPgTable* keyed = Table("loose", nullptr, false);
    keyed->SetKeyFields("code");
    keyed->Open();
    keyed->Edit();
    keyed->FieldByName("n")->SetAsInteger(10);
    keyed->Post();
    EXPECT_EQ(Scalar("SELECT n FROM loose WHERE code = 'a'"), "10");
}

TEST_F(Pg, FieldNamesComeFromTheCatalogueWithoutOpening) {
    People();
    TPgTable* t = Table("people", nullptr, false);
    auto names = std::make_unique<TStringList>();
    t->GetFieldNames(names.get());
    EXPECT_EQ(names->Text(), "id\nname\nqty\ncode\n");
    EXPECT_FALSE(t->Active());
    // No rows were fetched: the names were answered without reading the table's data.
    EXPECT_EQ(t->Stats().Fetches, 0);
}

TEST_F(Pg, ScrollingALargeTableHoldsOnlyAWindow) {
    Admin->ExecSQL("CREATE TABLE big(id int PRIMARY KEY, v text); INSERT INTO big "
                   "SELECT i, 'row ' || i FROM generate_series(1, 20000) i");
    TPgTable* t = Table("big");
    Int64 sum = 0;
    Integer held = 0, count = 0;
    for (t->First(); !t->Eof(); t->Next()) {
        sum += t->FieldByName("id")->AsInteger();
        // Keeps the highest number of rows held at any step, since a value read after the loop
        // would miss an earlier peak.
        held = std::max(held, t->Stats().RowsHeld);
        ++count;
    }
    EXPECT_EQ(count, 20000);
    // Each row once, and the first page again: Open reads it, then First.
    EXPECT_EQ(t->Stats().RowsRead, 20000 + 256);
    EXPECT_EQ(sum, Int64{20000} * 20001 / 2);
    EXPECT_LE(held, 257);
    for (int i = 0; i < 300; ++i)
        t->Prior();
    // The loop ended on row 20000, and 300 steps back give 19700. That is farther than the 257
    // rows allowed in the window, so earlier rows must be read again.
    EXPECT_EQ(t->FieldByName("id")->AsInteger(), 19700);
    EXPECT_EQ(t->RecNo(), 19700);
    // The ids run from 1 without gaps, so record number and id agree and the jump must land on
    // "row 12345".
    t->SetRecNo(12345);
    EXPECT_EQ(t->FieldByName("v")->AsString(), "row 12345");
    EXPECT_LE(t->Stats().RowsHeld, 257);
}

TEST_F(Pg, PostsJoinTheApplicationsTransaction) {
    People();
    TPgConnection* db = Connection();
    TPgTable* t = Table("people", db);
    db->StartTransaction();
    t->Edit();
    t->FieldByName("qty")->SetAsInteger(50);
    t->Post();
    // A refused post undoes only itself: the transaction goes on.
    t->Next();
    t->Edit();
    // Ann's code again, refused by the UNIQUE constraint. PostgreSQL by itself would let such an
    // error abort the whole open transaction.
    t->FieldByName("code")->SetAsString("a");
    EXPECT_TRUE(Has(ErrorOf([&] { t->Post(); }), "duplicate key value"));
    t->Cancel();
    // The admin's session still reads 1: the accepted post of 50 belongs to the open transaction
    // and is not visible outside it.
    EXPECT_EQ(Scalar("SELECT qty FROM people WHERE id = 1"), "1");
    db->Rollback();
    t->First();
    EXPECT_EQ(t->FieldByName("qty")->AsInteger(), 1);
    db->StartTransaction();
    t->Edit();
    t->FieldByName("qty")->SetAsInteger(60);
    t->Post();
    db->Commit();
    EXPECT_EQ(Scalar("SELECT qty FROM people WHERE id = 1"), "60");
}

TEST_F(Pg, PersistentFieldsAreTheFieldsAndAreCheckedAgainstTheColumns) {
    People();
    TPgTable* t = Table("people", nullptr, false);
    // Ties a field to a column by name and attaches it to the table, which must happen before
    // Open. The form owns the field.
    auto field = [&](TField* F, const char* Name, const char* Column) {
        F->SetName(Name);
        F->SetFieldName(Column);
        F->SetDataSet(t);
        return F;
    };
    TField* name = field(new TStringField(&Form), "PeopleName", "name");
    TField* qty = field(new TIntegerField(&Form), "PeopleQty", "qty");
    t->Open();
    // The table has four columns, but with fields attached beforehand none are created for the
    // others.
    ASSERT_EQ(t->Fields()->Count(), 2);
    EXPECT_EQ(name->AsString(), "Ann");
    // The column's place in the table (id, name, qty, code), not the field's place in Fields,
    // where name comes first.
    EXPECT_EQ(name->FieldNo(), 2);
    // Edits and inserts write the fields' columns; the others keep theirs or their defaults.
    t->Edit();
    qty->SetAsInteger(42);
    t->Post();
    EXPECT_EQ(Scalar("SELECT qty || code FROM people WHERE name = 'Ann'"), "42a");
    t->Append();
    name->SetAsString("Dan");
    t->Post();
    // Neither qty nor code was set: qty takes its default 5 and code stays null, shown as "-".
    EXPECT_EQ(Scalar("SELECT qty::text || coalesce(code, '-') FROM people WHERE name = 'Dan'"),
              "5-");
    // Removes Dan, the record just posted. The key column id has no field here, yet the row is
    // still found.
    t->Delete();
    EXPECT_EQ(Scalar("SELECT count(*) FROM people"), "3");
    t->Close();

    field(new TIntegerField(&Form), "PeopleCode", "code");
    EXPECT_EQ(ErrorOf([&] { t->Open(); }),
              "PeopleCode: Type mismatch for field 'code', expecting: Integer actual: String");
    // Deleting the field takes it off the table; left there, it would stop the next Open with the
    // same type mismatch.
    delete Form.FindComponent("PeopleCode");
    field(new TStringField(&Form), "PeopleNick", "nick");
    EXPECT_EQ(ErrorOf([&] { t->Open(); }), "PeopleNick: Field 'nick' not found");
    EXPECT_FALSE(t->Active());
}
