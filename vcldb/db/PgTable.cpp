/*
 * Browses and edits one server table through a window of rows that are found by key, not by
 * position. Opening looks the table up in the system catalogs, settles its key and prepares the
 * SQL fragments that later statements are built from. FWindow calls back into ReadPage when it
 * needs rows, and each page continues from the key of a row already read. Writes compare the
 * stored row with the values read earlier, and the row returned by an insert or update goes into
 * the window. Row number and record count are fetched on demand and forgotten when they may have
 * changed.
 */
#include "vcldb/db/PgTable.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TPgTable, "TPgTable",
                    .Property("KeyFields", &TPgTable::KeyFields, &TPgTable::SetKeyFields)
                        .Publish("ReadOnly")
                        .Property("TableName", &TPgTable::TableName, &TPgTable::SetTableName))

namespace {

// A page of this many rows, fewer when their values pass WindowBytes: each page is
// a round trip to the server, so pages are larger than a file's.
constexpr int WindowRows = 256;
constexpr std::size_t WindowBytes = 256 * 1024;

// Parameters are numbered from 1, so callers with an index from 0 pass k + 1.
String Param(std::size_t N) { return "$" + IntToStr(static_cast<Int64>(N)); }

bool IsTrue(std::string_view Text) { return Text == "t"; }

} // namespace

TPgTable::TPgTable(TComponent* AOwner)
    : TPgDataSet(AOwner),
      FWindow(WindowRows, WindowBytes,
              [this](TWindowDirection Direction, const TKey* After, bool Inclusive,
                     const std::function<bool(TWindow::TRow&&)>& Take) {
                  // The window knows nothing of SQL: it names a direction and a key, and gets rows
                  // through Take until that answers false.
                  ReadPage(Direction, After, Inclusive, Take);
              }) {}

// Closed here, while this class's InternalClose can still be reached and FWindow exists.
TPgTable::~TPgTable() { CloseForDestroy(); }

void TPgTable::SetTableName(const String& Value) {
    // Comes before the open check, so assigning the same name to an open table is no error.
    if (Value == FTableName) return;
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset", this);
    FTableName = Value;
    FieldDefs()->SetUpdated(false);
}

void TPgTable::SetKeyFields(const String& Value) {
    if (Value == FKeyFields) return;
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset", this);
    // The definitions need no reset here: InternalOpen runs InternalInitFieldDefs each time, and
    // that works the key out again.
    FKeyFields = Value;
}

String TPgTable::ReadOnlyMessage() const {
    // A reason is known only when the table had no key on the last look at the catalogs; otherwise
    // the inherited message serves.
    if (FWritable || FReadOnlyReason.empty()) return TPgDataSet::ReadOnlyMessage();
    return "Cannot modify a read-only dataset: " + FReadOnlyReason;
}

// ---------------------------------------------------------------- opening

void TPgTable::InternalInitFieldDefs() {
    TPgConnection& conn = Connect();
    if (FTableName.empty()) DatabaseError("No TableName given", this);

    // The server reads the name as SQL writes it, sent as a value, never spliced.
    TPgResult rel =
        conn.Exec("SELECT c.oid, format('%I.%I', n.nspname, c.relname), c.relkind FROM pg_class c "
                  "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = to_regclass($1)",
                  {PgValue(FTableName)}, this);
    // to_regclass gives null for a name it cannot find, so the query then returns no row.
    if (rel.RowCount() == 0) DatabaseError("no such table: " + FTableName, this);
    const TPgValue oid = PgValue(String(rel.Text(0, 0)));
    FTable = String(rel.Text(0, 1));
    const char kind = rel.Text(0, 2)[0];

    // A domain reports its base type and the domain's modifier, so its column maps like a plain
    // one. System columns have numbers below 1 and are left out, as are dropped columns, which
    // keep an entry in the catalog.
    TPgResult cols = conn.Exec(
        "SELECT a.attname, CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE a.atttypid END, "
        "CASE WHEN t.typtype = 'd' THEN t.typtypmod ELSE a.atttypmod END, a.attnotnull, "
        "a.atthasdef, a.attidentity <> '', a.attgenerated <> '', "
        "coalesce(pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%', false) "
        "FROM pg_attribute a JOIN pg_type t ON t.oid = a.atttypid "
        "LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
        "WHERE a.attrelid = $1 AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum",
        {oid}, this);
    ClearColumnDefs();
    for (int r = 0; r < cols.RowCount(); ++r) {
        // An oid is unsigned and may pass the range of a signed 32-bit integer, hence the 64-bit
        // conversion.
        const unsigned type = static_cast<unsigned>(StrToInt64(String(cols.Text(r, 1))));
        TFieldDef* def = AddColumnDef(String(cols.Text(r, 0)), type,
                                      static_cast<int>(StrToInt(String(cols.Text(r, 2)))));
        const bool identity = IsTrue(cols.Text(r, 5)), generated = IsTrue(cols.Text(r, 6));
        // An identity column, or one whose default calls nextval as serial columns do, gets its
        // number from the server.
        const bool numbered = identity || IsTrue(cols.Text(r, 7));
        // Only int4 becomes ftAutoInc; a numbered bigint stays ftLargeint and a smallint
        // ftSmallint.
        if (numbered && type == pgtype::Int4) def->SetDataType(TFieldType::ftAutoInc);
        // Starts from the attributes AddColumnDef gave, so the read-only mark of an unmapped type
        // is kept.
        TFieldAttributes attrs = def->Attributes();
        // A value is demanded from the user only when the column refuses null and the server has
        // no default, identity or expression to fill it.
        if (IsTrue(cols.Text(r, 3)) && !IsTrue(cols.Text(r, 4)) && !identity && !generated)
            attrs.Include(TFieldAttribute::faRequired);
        // The server computes generated columns and refuses values for them.
        if (generated) attrs.Include(TFieldAttribute::faReadonly);
        def->SetAttributes(attrs);
    }

    // The key: the primary key, else KeyFields, else (read only) the row's place.
    TPgResult pk = conn.Exec(
        "SELECT a.attname FROM pg_index i CROSS JOIN LATERAL unnest(i.indkey::int2[]) "
        "WITH ORDINALITY AS k(attnum, ord) JOIN pg_attribute a ON a.attrelid = i.indrelid "
        "AND a.attnum = k.attnum WHERE i.indrelid = $1 AND i.indisprimary ORDER BY k.ord",
        {oid}, this);
    // The names come in the order of the index, which may differ from that of the table, so that
    // paging follows the primary key's index.
    std::vector<String> key;
    for (int r = 0; r < pk.RowCount(); ++r)
        key.emplace_back(pk.Text(r, 0));
    const bool primary = !key.empty();
    // Skipped when there is a primary key. For "a; b" the first pass takes "a" and moves to 2; the
    // second finds no ';', ends at the length 4, trims " b" to "b", and moves to 5, which stops
    // the loop. Empty parts are passed over.
    for (std::size_t at = 0; !primary && at <= FKeyFields.size();) {
        const std::size_t end = std::min(FKeyFields.find(';', at), FKeyFields.size());
        if (const String name = Trim(FKeyFields.substr(at, end - at)); !name.empty())
            key.push_back(FieldDefs()->Find(name)->Name());
        at = end + 1;
    }
    FKeyExpr.clear();
    FKeyColumn.clear();
    FWritable = !key.empty();
    FReadOnlyReason.clear();
    for (const String& name : key) {
        FKeyExpr.push_back(QuoteIdentifier(name));
        // The select list follows the definitions, so this index is also the column's place in
        // each result row.
        FKeyColumn.push_back(static_cast<int>(FieldDefs()->IndexOf(name)));
    }
    if (key.empty()) {
        // Ordinary tables ('r') and materialized views ('m') can fall back on ctid, the row's
        // physical place. Other kinds, such as views, are refused without a key.
        if (kind != 'r' && kind != 'm')
            DatabaseError("'" + FTableName +
                              "' has no key to keep its place: set KeyFields, or read it "
                              "with a query",
                          this);
        FKeyExpr.push_back("ctid");
        // InternalOpen appends ctid after the named columns: with 3 definitions it is result
        // column 3.
        FKeyColumn.push_back(static_cast<int>(FieldDefs()->Count()));
        FReadOnlyReason = "'" + FTableName + "' has no primary key; set KeyFields to edit it";
    }
    FieldDefs()->SetUpdated(true);
}

void TPgTable::InternalOpen() {
    // Run at every open, even when definitions exist, because it also sets FTable, the key and
    // FWritable, which everything below depends on.
    InternalInitFieldDefs();
    FColumns.clear();
    for (Integer i = 0; i < FieldDefs()->Count(); ++i)
        FColumns += (i ? ", " : "") + QuoteIdentifier(FieldDefs()->Items(i)->Name());
    // Must stay last in the list, where FKeyColumn expects it and ReadRow does not look.
    if (!FWritable) FColumns += String(FColumns.empty() ? "" : ", ") + "ctid";
    FOrderAsc = FOrderDesc = FKeyRow = FKeyParams = "";
    // For key columns a and b this gives the orders "a, b" and "a DESC, b DESC", the row "(a, b)"
    // and the parameters "($1, $2)", with the names quoted.
    for (std::size_t k = 0; k < FKeyExpr.size(); ++k) {
        const String sep = k ? ", " : "";
        FOrderAsc += sep + FKeyExpr[k];
        FOrderDesc += sep + FKeyExpr[k] + " DESC";
        FKeyParams += sep + Param(k + 1);
    }
    // The server compares rows from left to right, just as ORDER BY sorts on the same list, so one
    // comparison with a key splits the table exactly at that row.
    FKeyRow = "(" + FOrderAsc + ")";
    FKeyParams = "(" + FKeyParams + ")";
    FWindow.Clear();
    // 0 stands for a row number not known yet; GetRecNo then counts it.
    FWindow.RecNo = 0;
    FRecordCount = -1;
}

void TPgTable::InternalClose() { FWindow.Clear(); }

// ---------------------------------------------------------------- the window

std::vector<TPgValue> TPgTable::KeyValues(const TKey& Key) const {
    std::vector<TPgValue> values;
    for (const String& k : Key)
        values.push_back(PgValue(k));
    return values;
}

TPgTable::TWindow::TRow TPgTable::RowOf(const TPgResult& Result, int Index) const {
    TWindow::TRow row;
    ReadRow(Result, Index, row.Values);
    // The key keeps the server's own text rather than the decoded value, which may have lost
    // digits, so it matches the row exactly when sent back.
    for (int column : FKeyColumn)
        row.Key.emplace_back(Result.Text(Index, column));
    return row;
}

void TPgTable::ReadPage(TWindowDirection Direction, const TKey* After, bool Inclusive,
                        const std::function<bool(TWindow::TRow&&)>& Take) {
    // Backward pages are read in descending order, so rows nearest the key come first: before key
    // 40 come 39, 38 and so on. Inclusive matters only going forward.
    const bool forward = Direction == TWindowDirection::Forward;
    String sql = "SELECT " + FColumns + " FROM " + FTable;
    if (After)
        sql += " WHERE " + FKeyRow + (forward ? (Inclusive ? " >= " : " > ") : " < ") + FKeyParams;
    sql += " ORDER BY " + (forward ? FOrderAsc : FOrderDesc) + " LIMIT " + IntToStr(WindowRows);
    // Without After there is no WHERE, and the page starts at the first row, or at the last one
    // going backward.
    const TPgResult r =
        Connection()->Exec(sql, After ? KeyValues(*After) : std::vector<TPgValue>{}, this);
    // The condition does the work: Take receives each row and ends the page by answering false,
    // and the remaining rows are dropped.
    for (int i = 0; i < r.RowCount() && Take(RowOf(r, i)); ++i) {
    }
}

bool TPgTable::ReadAt(const TKey& Key, TWindow::TRow& Row) {
    const TPgResult r = Connection()->Exec("SELECT " + FColumns + " FROM " + FTable + " WHERE " +
                                               FKeyRow + " = " + FKeyParams,
                                           KeyValues(Key), this);
    const bool found = r.RowCount() > 0;
    // Row is left alone when the key is gone.
    if (found) Row = RowOf(r, 0);
    FWindow.CountRead(found);
    return found;
}

// ---------------------------------------------------------------- navigation

bool TPgTable::InternalFirst(TRecordBuffer& Buffer) { return FWindow.First(Buffer); }

bool TPgTable::InternalLast(TRecordBuffer& Buffer) { return FWindow.Last(Buffer); }

bool TPgTable::InternalNext(TRecordBuffer& Buffer) { return FWindow.Next(Buffer); }

bool TPgTable::InternalPrior(TRecordBuffer& Buffer) { return FWindow.Prior(Buffer); }

void TPgTable::InternalSetRecNo(Integer RecNo, TRecordBuffer& Buffer) {
    String keys;
    for (std::size_t k = 0; k < FKeyExpr.size(); ++k)
        keys += (k ? ", " : "") + FKeyExpr[k];
    // Only the key is fetched by position: record 5 skips 4 rows. The server still has to walk
    // past the skipped rows, so distant numbers cost more than scrolling does.
    TPgResult r = Connection()->Exec("SELECT " + keys + " FROM " + FTable + " ORDER BY " +
                                         FOrderAsc + " LIMIT 1 OFFSET $1",
                                     {PgValue(Int64{RecNo - 1})}, this);
    // A number past the end leaves the window and the buffer as they were.
    if (r.RowCount() == 0) return;
    TKey key;
    for (int k = 0; k < r.ColumnCount(); ++k)
        key.emplace_back(r.Text(0, k));
    // Inclusive, so the page begins with the wanted row itself.
    if (FWindow.Fetch(TWindowDirection::Forward, &key, true)) {
        // The number is given, which spares GetRecNo its count.
        FWindow.RecNo = RecNo;
        FWindow.Show(0, Buffer);
    }
}

bool TPgTable::InternalRefresh(TRecordBuffer& Buffer) {
    // Other users may have added or removed rows, so both the total and the row's number are
    // forgotten.
    FRecordCount = -1;
    FWindow.RecNo = 0;
    TWindow::TRow row;
    // Answers false when there is no current row or its key no longer exists on the server.
    if (FWindow.Empty() || !ReadAt(FWindow.CurrentKey(), row)) return false;
    FWindow.Keep(std::move(row));
    return FWindow.Show(0, Buffer);
}

Integer TPgTable::GetRecNo() const {
    if (FWindow.RecNo == 0 && !FWindow.Empty()) {
        // The row's number is one more than the count of smaller keys: 4 before it make it record
        // 5. The answer is kept in the window, so the query is not repeated until RecNo returns to
        // 0.
        TPgResult r = Connection()->Exec("SELECT count(*) FROM " + FTable + " WHERE " + FKeyRow +
                                             " < " + FKeyParams,
                                         KeyValues(FWindow.CurrentKey()), this);
        FWindow.RecNo = static_cast<Integer>(StrToInt64(String(r.Text(0, 0))) + 1);
    }
    return FWindow.RecNo;
}

Integer TPgTable::GetRecordCount() const {
    if (FRecordCount < 0) {
        TPgResult r = Connection()->Exec("SELECT count(*) FROM " + FTable, {}, this);
        // Kept until an insert, delete, refresh or reopening sets it back to -1.
        FRecordCount = static_cast<Integer>(StrToInt64(String(r.Text(0, 0))));
    }
    return FRecordCount;
}

// ---------------------------------------------------------------- writing

String TPgTable::SameAs(Integer Index, std::size_t N) const {
    // IS NOT DISTINCT FROM counts two nulls as equal; with "=" a null column would yield null and
    // the row would never match.
    const String column = QuoteIdentifier(FieldDefs()->Items(Index)->Name());
    const String p = Param(N);
    switch (ColumnType(Index)) {
    case pgtype::Numeric:
        // Read as a double: compared as one.
        return column + "::float8 IS NOT DISTINCT FROM " + p + "::float8";
    case pgtype::Timestamp:
    case pgtype::TimestampTz:
        // Kept to the millisecond.
        return "date_trunc('milliseconds', " + column + ") IS NOT DISTINCT FROM " + p;
    case pgtype::Time:
        // Truncating gives an interval here, so the parameter is read as a time and turned into an
        // interval too.
        return "date_trunc('milliseconds', " + column + "::interval) IS NOT DISTINCT FROM " + p +
               "::time::interval";
    default:
        return column + " IS NOT DISTINCT FROM " + p;
    }
}

TPgResult TPgTable::Write(const String& SQL, const std::vector<TPgValue>& Params) {
    TPgConnection& conn = *Connection();
    TPgResult result;
    // One statement is a transaction of its own; inside the application's, a
    // savepoint keeps a refused write from ending it.
    auto run = [&] {
        result = conn.Exec(SQL, Params, this);
        // Each statement passed in has a RETURNING clause, so no rows means its WHERE found
        // nothing. Raising inside run lets the error pass through RunInTransaction when there is a
        // savepoint.
        if (result.RowCount() == 0) DatabaseError(ChangedByAnotherUser, this);
    };
    if (conn.InTransaction())
        conn.RunInTransaction(run, this);
    else
        run();
    return result;
}

void TPgTable::InternalPost(bool Inserting, const TRecordBuffer& OldBuffer, TRecordBuffer& Buffer) {
    CheckCanModify();
    const std::vector<Integer> columns =
        ColumnsToWrite(ColumnCount(), Inserting, OldBuffer, Buffer);
    // An edit that changes nothing sends nothing; an insert without values goes on and becomes
    // DEFAULT VALUES.
    if (!Inserting && columns.empty()) return;

    std::vector<TPgValue> params;
    String sql;
    if (Inserting) {
        String names, values;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            names += (k ? ", " : "") + QuoteIdentifier(FieldDefs()->Items(columns[k])->Name());
            values += (k ? ", " : "") + Param(k + 1);
            params.push_back(ValueOf(columns[k], Buffer));
        }
        sql = "INSERT INTO " + FTable +
              (columns.empty() ? String(" DEFAULT VALUES")
                               : " (" + names + ") VALUES (" + values + ")");
    } else {
        // Parameters are numbered in the order they are pushed: new values, key, old values. Two
        // changed columns and a key of one column give $1 and $2 in SET, $3 for the key, and $4
        // and $5 for the values read before. Moving a push without its text would pair values with
        // the wrong columns.
        String sets, where = FKeyRow + " = (";
        for (std::size_t k = 0; k < columns.size(); ++k) {
            sets += (k ? ", " : "") + QuoteIdentifier(FieldDefs()->Items(columns[k])->Name()) +
                    " = " + Param(k + 1);
            params.push_back(ValueOf(columns[k], Buffer));
        }
        for (std::size_t k = 0; k < FKeyExpr.size(); ++k) {
            where += (k ? ", " : "") + Param(params.size() + 1);
            // The row is sought by the key it was read with, so an edit to a key column still
            // finds it.
            params.push_back(PgValue(FWindow.CurrentKey()[k]));
        }
        where += ")";
        // The columns changed must still hold what the user saw.
        for (Integer c : columns) {
            where += " AND " + SameAs(c, params.size() + 1);
            params.push_back(ValueOf(c, OldBuffer));
        }
        sql = "UPDATE " + FTable + " SET " + sets + " WHERE " + where;
    }
    // Only a written row joins the window.
    FWindow.Keep(RowOf(Write(sql + " RETURNING " + FColumns, params), 0));
    FWindow.CountRead(true);
    if (Inserting) {
        // The total has grown, and where the new row falls in key order is not known.
        FRecordCount = -1;
        FWindow.RecNo = 0;
    }
    // Fills Buffer from the returned row, so defaults and changes made by triggers show at once.
    FWindow.Show(0, Buffer);
}

bool TPgTable::InternalDelete(TRecordBuffer& Buffer) {
    CheckCanModify();
    // A copy, so the key does not depend on the window that Deleted is about to change.
    const TKey key = FWindow.CurrentKey();
    std::vector<TPgValue> params = KeyValues(key);
    String sql = "DELETE FROM " + FTable + " WHERE " + FKeyRow + " = " + FKeyParams;
    // Every column must still hold what the user saw; those of types without a
    // kind of their own may have no equality, and are left out.
    for (Integer i = 0; i < ColumnCount(); ++i) {
        // Generated columns carry the same mark and are left out as well; their values follow from
        // other columns.
        if (FieldDefs()->Items(i)->Attributes().Contains(TFieldAttribute::faReadonly)) continue;
        // The key took the first numbers: after a key of two columns, the first comparison uses
        // $3.
        sql += " AND " + SameAs(i, params.size() + 1);
        params.push_back(ValueOf(i, Buffer));
    }
    // RETURNING 1 yields a row per deleted record, which is how Write knows that one was found.
    Write(sql + " RETURNING 1", params);
    FRecordCount = -1;
    return FWindow.Deleted(key, Buffer);
}

} // namespace vcl
