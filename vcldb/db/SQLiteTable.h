// TSQLiteTable: the rows of one table, in rowid order, editable.
#pragma once

#include "vcldb/db/RecordWindow.h"
#include "vcldb/db/SQLiteDataSet.h"

namespace vcl {

using TSQLiteTableStats = TTableStats;

// The table named TableName, ordered by rowid. Only a small window of rows around
// the current one is in memory: scrolling reads ahead a few dozen rows by seeking
// on the rowid, so a table of any size costs the same.
//
// Post writes the record at once, as one UPDATE of the changed columns or one
// INSERT of the columns that have values, parameterised, each identifier quoted,
// inside a transaction (or a savepoint of the caller's transaction); the record is
// then read back, with its defaults and key. A refused write (a constraint, a
// locked or read-only database) raises EDatabaseError with SQLite's message and
// leaves the record in edit state with the user's values. Delete runs one DELETE.
class TSQLiteTable : public TSQLiteDataSet {
    VCL_CLASS(TSQLiteTable, TSQLiteDataSet)
public:
    explicit TSQLiteTable(TComponent* AOwner);
    ~TSQLiteTable() override;

    const String& TableName() const { return FTableName; }
    // Refused while the table is open.
    void SetTableName(const String& Value);

    const TSQLiteTableStats& Stats() const { return FWindow.Stats(); }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalInitFieldDefs() override;
    bool InternalFirst(TRecordBuffer& Buffer) override;
    bool InternalLast(TRecordBuffer& Buffer) override;
    bool InternalNext(TRecordBuffer& Buffer) override;
    bool InternalPrior(TRecordBuffer& Buffer) override;
    void InternalSetRecNo(Integer RecNo, TRecordBuffer& Buffer) override;
    bool InternalRefresh(TRecordBuffer& Buffer) override;
    Integer GetRecNo() const override;
    Integer GetRecordCount() const override;
    void InternalInsert(bool) override {}
    void InternalPost(bool Inserting, const TRecordBuffer& OldBuffer,
                      TRecordBuffer& Buffer) override;
    bool InternalDelete(TRecordBuffer& Buffer) override;

private:
    using TWindow = TRecordWindow<Int64>;

    // Reads a page of the window from the table.
    void ReadPage(TWindowDirection Direction, const Int64* After, bool Inclusive,
                  const std::function<bool(TWindow::TRow&&)>& Take);
    // Reads the row with that rowid; false when it is gone.
    bool ReadAt(Int64 RowId, TWindow::TRow& Row);
    Int64 CurrentRowId() const { return FWindow.CurrentKey(); }

    String FTableName;
    // The rowid's name in this table (rowid, _rowid_ or oid: one no column hides)
    // and the rowid column's field, when the table has one (INTEGER PRIMARY KEY).
    String FRowIdName;
    Integer FRowIdField = -1;
    String FSelect;
    TSQLiteStatement FForward, FBackward, FAt;
    mutable TSQLiteStatement FCountBefore;
    mutable TWindow FWindow;
    mutable Integer FRecordCount = -1; // -1: not known
};

} // namespace vcl
