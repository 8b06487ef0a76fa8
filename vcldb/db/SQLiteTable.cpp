/*
 * Browses and edits one SQLite table through a small window of rows keyed by rowid. Opening reads
 * the column definitions, picks a usable name for the rowid and prepares the seek statements;
 * navigation then goes to the window, which calls back into ReadPage for more rows. Inserts and
 * updates run in a transaction and are read back by ReadAt before they join the window. The record
 * number and record count are worked out on demand and forgotten when a change may have made them
 * wrong, with 0 and -1 standing for not known.
 */
#include "vcldb/db/SQLiteTable.h"

#include <sqlite3.h>

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TSQLiteTable, "TSQLiteTable",
                    .Publish("ReadOnly")
                        .Property("TableName", &TSQLiteTable::TableName,
                                  &TSQLiteTable::SetTableName))

namespace {

// A window of this many rows, or fewer when their values pass WindowBytes: enough
// to make stepping as cheap as SQLite's own, small enough not to matter.
constexpr int WindowRows = 64;
constexpr std::size_t WindowBytes = 256 * 1024;

} // namespace

TSQLiteTable::TSQLiteTable(TComponent* AOwner)
    : TSQLiteDataSet(AOwner),
      FWindow(WindowRows, WindowBytes,
              [this](TWindowDirection Direction, const Int64* After, bool Inclusive,
                     const std::function<bool(TWindow::TRow&&)>& Take) {
                  ReadPage(Direction, After, Inclusive, Take);
              }) {}

// Closes here because virtual calls made from a base destructor no longer reach this class's
// overrides.
TSQLiteTable::~TSQLiteTable() { CloseForDestroy(); }

void TSQLiteTable::SetTableName(const String& Value) {
    if (Value == FTableName) return;
    // The open statements have the old name built into their text, so it cannot change under them.
    if (Active()) DatabaseError("Cannot perform this operation on an open dataset", this);
    FTableName = Value;
    FieldDefs()->SetUpdated(false);
}

// ---------------------------------------------------------------- opening

void TSQLiteTable::InternalInitFieldDefs() {
    TSQLiteConnection& conn = Connect();
    if (FTableName.empty()) DatabaseError("No TableName given", this);

    // The name is bound as a value here, so it needs no quoting; wr is 1 for a WITHOUT ROWID
    // table.
    TSQLiteStatement& kind = conn.Cached("SELECT type, wr FROM pragma_table_list(?1)", this);
    kind.Bind(1, FTableName);
    if (!kind.Step()) {
        // DatabaseError raises, so the cached statement has to be reset first or it would stay in
        // the middle of its read.
        kind.Reset();
        DatabaseError("no such table: " + FTableName, this);
    }
    const bool view = std::get<String>(kind.Column(0)) == "view";
    const bool withoutRowId = kind.ColumnInt64(1) != 0;
    kind.Reset();
    if (view || withoutRowId)
        DatabaseError("'" + FTableName + "' has no rowid to keep its place; read it with a query",
                      this);

    struct TColumn {
        String Name, Type;
        bool NotNull, HasDefault, Generated;
        Int64 Key;
    };
    // Gathered before any field is defined, since whether a column is the rowid depends on how
    // many key columns the whole table has.
    std::vector<TColumn> columns;
    TSQLiteStatement& info = conn.Cached("SELECT name, type, \"notnull\", dflt_value IS NOT NULL, "
                                         "pk, hidden FROM pragma_table_xinfo(?1)",
                                         this);
    info.Bind(1, FTableName);
    int keys = 0;
    while (info.Step()) {
        // 0 is an ordinary column, 2 and 3 are generated ones, which can be read but not written.
        const Int64 hidden = info.ColumnInt64(5);
        if (hidden == 1) continue; // a virtual table's hidden column
        columns.push_back({std::get<String>(info.Column(0)), std::get<String>(info.Column(1)),
                           info.ColumnInt64(2) != 0, info.ColumnInt64(3) != 0, hidden >= 2,
                           info.ColumnInt64(4)});
        // Key is the column's place in the primary key counted from 1, or 0 outside it; PRIMARY
        // KEY (a, b) gives keys = 2, so neither column is taken for the rowid.
        keys += columns.back().Key > 0;
    }
    info.Reset();

    FieldDefs()->Clear();
    FRowIdField = -1;
    for (const TColumn& c : columns) {
        TFieldDef* def = AddColumnDef(c.Name, c.Type);
        // A lone INTEGER PRIMARY KEY is the rowid itself: SQLite numbers new rows.
        const bool rowId = keys == 1 && c.Key == 1 && SameText(Trim(c.Type), "INTEGER");
        // The type must be INTEGER in full: SQLite keeps an INT PRIMARY KEY as a separate column
        // beside the rowid.
        if (rowId) {
            def->SetDataType(TFieldType::ftAutoInc);
            FRowIdField = def->Index();
        }
        TFieldAttributes attrs;
        // A value is demanded from the user only when SQLite could not supply one itself, by a
        // default or by numbering the row.
        if (c.NotNull && !c.HasDefault && !rowId) attrs.Include(TFieldAttribute::faRequired);
        if (c.Generated) attrs.Include(TFieldAttribute::faReadonly);
        def->SetAttributes(attrs);
    }
    // The name under which this table's rowid is reachable: one no column hides.
    FRowIdName.clear();
    // A column named rowid takes that name over in SQL; such a table is then reached by _rowid_,
    // or by oid if that is taken as well.
    for (const char* name : {"rowid", "_rowid_", "oid"})
        if (FieldDefs()->IndexOf(name) < 0) {
            FRowIdName = name;
            break;
        }
    if (FRowIdName.empty()) DatabaseError("Columns hide the rowid of '" + FTableName + "'", this);
    FieldDefs()->SetUpdated(true);
}

void TSQLiteTable::InternalOpen() {
    // Read afresh at each opening, because the statements below need FRowIdName and the current
    // columns.
    InternalInitFieldDefs();
    TSQLiteConnection& conn = *Connection();
    const String table = QuoteIdentifier(FTableName);
    // The rowid is result column 0 and the fields follow from 1, the layout that ReadPage and
    // ReadAt rely on.
    FSelect = "SELECT " + FRowIdName;
    for (Integer i = 0; i < FieldDefs()->Count(); ++i)
        FSelect += ", " + QuoteIdentifier(FieldDefs()->Items(i)->Name());
    FSelect += " FROM " + table;
    FForward = conn.Prepare(
        FSelect + " WHERE " + FRowIdName + " >= ?1 ORDER BY " + FRowIdName + " LIMIT ?2", this);
    // Descending, so that LIMIT keeps the rows nearest the starting rowid rather than those at the
    // top of the table.
    FBackward = conn.Prepare(FSelect + " WHERE " + FRowIdName + " <= ?1 ORDER BY " + FRowIdName +
                                 " DESC LIMIT ?2",
                             this);
    FAt = conn.Prepare(FSelect + " WHERE " + FRowIdName + " = ?1", this);
    FCountBefore =
        conn.Prepare("SELECT count(*) FROM " + table + " WHERE " + FRowIdName + " < ?1", this);
    FWindow.Clear();
    FWindow.RecNo = 0;
    FRecordCount = -1;
}

void TSQLiteTable::InternalClose() {
    FForward = {};
    FBackward = {};
    FAt = {};
    FCountBefore = {};
    FWindow.Clear();
}

// ---------------------------------------------------------------- the window

void TSQLiteTable::ReadPage(TWindowDirection Direction, const Int64* After, bool Inclusive,
                            const std::function<bool(TWindow::TRow&&)>& Take) {
    // After is the key to continue from, null for the first or last page. The SQL comparisons
    // include their bound, so an exclusive start moves one step: after 41 the forward read seeks
    // from 42 and the backward one from 40. At the largest or smallest rowid nothing can follow,
    // and stepping on would overflow, so the read ends there.
    const bool forward = Direction == TWindowDirection::Forward;
    // The statements seek from a rowid on: the one past After, or the edge.
    Int64 start = forward ? INT64_MIN : INT64_MAX;
    if (After && Inclusive)
        start = *After;
    else if (After && *After == (forward ? INT64_MAX : INT64_MIN))
        return;
    else if (After)
        start = forward ? *After + 1 : *After - 1;
    TSQLiteStatement& s = forward ? FForward : FBackward;
    s.BindInt64(1, start);
    s.BindInt64(2, WindowRows);
    while (s.Step()) {
        TWindow::TRow r{s.ColumnInt64(0), {}};
        ReadRow(s, 1, r.Values);
        // Take answers false when the window wants no more, which can come before the LIMIT is
        // reached.
        if (!Take(std::move(r))) break;
    }
    // Resetting ends the read, so no lock is held while the user looks at a record.
    s.Reset();
}

// Serves both a refresh and the read after a write. Row is left untouched when the rowid is gone,
// and the window's statistics count the read either way.
bool TSQLiteTable::ReadAt(Int64 RowId, TWindow::TRow& Row) {
    FAt.BindInt64(1, RowId);
    const bool found = FAt.Step();
    if (found) {
        Row.Key = RowId;
        ReadRow(FAt, 1, Row.Values);
    }
    FAt.Reset();
    FWindow.CountRead(found);
    return found;
}

// ---------------------------------------------------------------- navigation

bool TSQLiteTable::InternalFirst(TRecordBuffer& Buffer) { return FWindow.First(Buffer); }

bool TSQLiteTable::InternalLast(TRecordBuffer& Buffer) { return FWindow.Last(Buffer); }

bool TSQLiteTable::InternalNext(TRecordBuffer& Buffer) { return FWindow.Next(Buffer); }

bool TSQLiteTable::InternalPrior(TRecordBuffer& Buffer) { return FWindow.Prior(Buffer); }

// Finds the rowid of the RecNo-th row, then loads a page starting with that row itself. RecNo
// counts from 1 and OFFSET from 0, so record 5 skips 4 rows. Past the end nothing is found, and
// the window and Buffer stay as they were.
void TSQLiteTable::InternalSetRecNo(Integer RecNo, TRecordBuffer& Buffer) {
    TSQLiteStatement& nth =
        Connection()->Cached("SELECT " + FRowIdName + " FROM " + QuoteIdentifier(FTableName) +
                                 " ORDER BY " + FRowIdName + " LIMIT 1 OFFSET ?1",
                             this);
    nth.BindInt64(1, RecNo - 1);
    const bool found = nth.Step();
    // Copied out before the reset, which ends the row it is read from.
    const Int64 rowId = found ? nth.ColumnInt64(0) : 0;
    nth.Reset();
    if (found && FWindow.Fetch(TWindowDirection::Forward, &rowId, true)) {
        // The position is known here, which spares GetRecNo a count.
        FWindow.RecNo = RecNo;
        FWindow.Show(0, Buffer);
    }
}

bool TSQLiteTable::InternalRefresh(TRecordBuffer& Buffer) {
    // Others may have added or removed rows, so both numbers are dropped even when the current row
    // turns out to be gone.
    FRecordCount = -1;
    FWindow.RecNo = 0;
    TWindow::TRow row;
    if (FWindow.Empty() || !ReadAt(CurrentRowId(), row)) return false;
    FWindow.Keep(std::move(row));
    return FWindow.Show(0, Buffer);
}

Integer TSQLiteTable::GetRecNo() const {
    // Counts the rows before the current one: with rowids 2, 5 and 9 and the cursor on 9, two are
    // smaller, so the record number is 3. The result is kept until RecNo is set to 0 again.
    if (FWindow.RecNo == 0 && !FWindow.Empty()) {
        FCountBefore.BindInt64(1, CurrentRowId());
        FCountBefore.Step();
        FWindow.RecNo = static_cast<Integer>(FCountBefore.ColumnInt64(0) + 1);
        FCountBefore.Reset();
    }
    return FWindow.RecNo;
}

Integer TSQLiteTable::GetRecordCount() const {
    // Counting may scan the whole table, so the answer is kept until an insert, a delete, a
    // refresh or a reopening.
    if (FRecordCount < 0) {
        TSQLiteStatement& count =
            Connection()->Cached("SELECT count(*) FROM " + QuoteIdentifier(FTableName), this);
        count.Step();
        FRecordCount = static_cast<Integer>(count.ColumnInt64(0));
        count.Reset();
    }
    return FRecordCount;
}

// ---------------------------------------------------------------- writing

void TSQLiteTable::InternalPost(bool Inserting, const TRecordBuffer& OldBuffer,
                                TRecordBuffer& Buffer) {
    TSQLiteConnection& conn = *Connection();
    const String table = QuoteIdentifier(FTableName);
    // Each column written is bound as the store keeps it.
    const std::vector<Integer> columns =
        ColumnsToWrite(ColumnCount(), Inserting, OldBuffer, Buffer);
    // An edit that changed no column sends no SQL.
    if (!Inserting && columns.empty()) return;

    String sql;
    // An INSERT with an empty column list is not valid SQL; this form lets the table fill in
    // everything.
    if (Inserting && columns.empty()) {
        sql = "INSERT INTO " + table + " DEFAULT VALUES";
    } else if (Inserting) {
        String names, params;
        // Parameters are numbered by place in the list, not by field: writing columns 0 and 2
        // binds ?1 and ?2.
        for (std::size_t k = 0; k < columns.size(); ++k) {
            names += (k ? ", " : "") + QuoteIdentifier(FieldDefs()->Items(columns[k])->Name());
            params += (k ? ", ?" : "?") + IntToStr(static_cast<Int64>(k + 1));
        }
        sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + params + ")";
    } else {
        String sets;
        for (std::size_t k = 0; k < columns.size(); ++k)
            sets += (k ? ", " : "") + QuoteIdentifier(FieldDefs()->Items(columns[k])->Name()) +
                    " = ?" + IntToStr(static_cast<Int64>(k + 1));
        // The rowid takes the number after the last column: with two columns changed it is ?3.
        sql = "UPDATE " + table + " SET " + sets + " WHERE " + FRowIdName + " = ?" +
              IntToStr(static_cast<Int64>(columns.size() + 1));
    }

    Int64 rowId = Inserting ? 0 : CurrentRowId();
    TWindow::TRow written;
    conn.RunInTransaction(
        [&] {
            TSQLiteStatement& st = conn.Cached(sql, this);
            for (std::size_t k = 0; k < columns.size(); ++k) {
                TField* f = ColumnField(columns[k]);
                st.Bind(static_cast<int>(k + 1),
                        f->ToStorage(Buffer[static_cast<std::size_t>(columns[k])]),
                        f->DataType() == TFieldType::ftBlob);
            }
            if (!Inserting) st.BindInt64(static_cast<int>(columns.size() + 1), rowId);
            // No row affected means the statement found nothing to write, as when the record was
            // deleted meanwhile; raising inside the transaction keeps it from committing.
            if (st.Execute() == 0) DatabaseError(ChangedByAnotherUser, this);
            // The row must be read back under the key it has now. An insert asks SQLite for it; an
            // update that changed the INTEGER PRIMARY KEY from 5 to 9 has moved the row to 9,
            // where the old rowid would miss it.
            if (Inserting)
                rowId = sqlite3_last_insert_rowid(conn.Handle());
            else if (FRowIdField >= 0 &&
                     std::find(columns.begin(), columns.end(), FRowIdField) != columns.end())
                rowId = ColumnField(FRowIdField)->AsLargeInt();
            // Read back what the table keeps: defaults, the new key, triggers' work.
            if (!ReadAt(rowId, written)) DatabaseError(ChangedByAnotherUser, this);
        },
        this);
    // Only a committed row joins the window.
    FWindow.Keep(std::move(written));
    // A new row may fall anywhere in rowid order, so its number has to be counted again.
    if (Inserting) {
        FRecordCount = -1;
        FWindow.RecNo = 0;
    }
    FWindow.Show(0, Buffer);
}

bool TSQLiteTable::InternalDelete(TRecordBuffer& Buffer) {
    TSQLiteConnection& conn = *Connection();
    const Int64 rowId = CurrentRowId();
    conn.RunInTransaction(
        [&] {
            TSQLiteStatement& st = conn.Cached("DELETE FROM " + QuoteIdentifier(FTableName) +
                                                   " WHERE " + FRowIdName + " = ?1",
                                               this);
            st.BindInt64(1, rowId);
            st.Execute();
        },
        this);
    // Reached only once the delete has gone through; a failure raises earlier and leaves the count
    // and window alone.
    FRecordCount = -1;
    return FWindow.Deleted(rowId, Buffer);
}

} // namespace vcl
