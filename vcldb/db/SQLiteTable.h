// TSQLiteTable: the rows of one table, in rowid order, editable.
#pragma once

#include "vcldb/db/SQLiteDataSet.h"

namespace vcl {

// What a table has read from SQLite: for tests and benchmarks.
struct TSQLiteTableStats {
    Int64 RowsRead = 0;   // rows stepped from the table
    Int64 Fetches = 0;    // statements run to fetch them
    Integer RowsHeld = 0; // rows kept in memory now, the current one included
};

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

    const TSQLiteTableStats& Stats() const { return FStats; }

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
    struct TRow {
        Int64 RowId = 0;
        TRecordBuffer Values;
    };
    enum class TDirection : std::uint8_t { Forward, Backward };

    // Replaces the window with rows from Start on (rowid >= Start going forward,
    // <= Start going back), in rowid order; false when there are none.
    bool Fetch(TDirection Direction, Int64 Start);
    // Like Fetch, but keeps the current row at the near end so stepping back and
    // forth across the edge reads nothing.
    bool Extend(TDirection Direction);
    bool Show(std::size_t Index, TRecordBuffer& Buffer);
    // Reads the row with that rowid; false when it is gone.
    bool ReadAt(Int64 RowId, TRow& Row);
    // Makes Row the window, alone.
    void Keep(TRow Row);
    Int64 CurrentRowId() const { return FWindow[FPos].RowId; }
    void HoldStats();

    String FTableName;
    // The rowid's name in this table (rowid, _rowid_ or oid: one no column hides)
    // and the rowid column's field, when the table has one (INTEGER PRIMARY KEY).
    String FRowIdName;
    Integer FRowIdField = -1;
    String FSelect;
    TSQLiteStatement FForward, FBackward, FAt;
    mutable TSQLiteStatement FCountBefore;
    std::vector<TRow> FWindow;
    std::size_t FPos = 0;
    // No rows before the window's first, after its last.
    bool FAtStart = false, FAtEnd = false;
    mutable Integer FRecNo = 0;        // 0: not known
    mutable Integer FRecordCount = -1; // -1: not known
    TSQLiteTableStats FStats;
};

} // namespace vcl
