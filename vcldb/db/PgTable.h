// TPgTable: the rows of one table on a PostgreSQL server, in key order, editable.
#pragma once

#include "vcldb/db/PgDataSet.h"

namespace vcl {

// What a table has read from the server: for tests and benchmarks.
struct TPgTableStats {
    Int64 RowsRead = 0;   // rows read from the server
    Int64 Fetches = 0;    // statements run to fetch them
    Integer RowsHeld = 0; // rows kept in memory now, the current one included
};

// The table (or view) TableName, as SQL writes it ("customers", "sales.customers",
// "\"Order Lines\""), ordered by its key: the primary key, else KeyFields ("a;b").
// A table with neither is read in its physical order and is read only; a view
// needs KeyFields.
//
// Only a window of rows around the current one is in memory: scrolling reads the
// next page after the current key, so a table of any size costs the same.
//
// Post sends one parameterised UPDATE of the changed columns or one INSERT of the
// columns that have values, RETURNING the row as the server keeps it (defaults,
// serial keys, triggers' work); Delete one DELETE. An UPDATE also requires the
// changed columns, a DELETE every column, to hold the values they were read with:
// when another user changed or deleted the row, nothing is written and the error
// says "changed by another user", the record staying in edit state with the
// user's values. Each write joins the application's transaction in a savepoint.
class TPgTable : public TPgDataSet {
    VCL_CLASS(TPgTable, TPgDataSet)
public:
    explicit TPgTable(TComponent* AOwner);
    ~TPgTable() override;

    const String& TableName() const { return FTableName; }
    // Refused while the table is open.
    void SetTableName(const String& Value);
    // The key of a table without a primary key: column names separated by ';'.
    const String& KeyFields() const { return FKeyFields; }
    void SetKeyFields(const String& Value);

    const TPgTableStats& Stats() const { return FStats; }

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
    bool GetCanModify() const override { return FWritable && TPgDataSet::GetCanModify(); }
    String ReadOnlyMessage() const override;

private:
    struct TRow {
        std::vector<String> Key; // the key's values as the server wrote them
        TRecordBuffer Values;
    };
    enum class TDirection : std::uint8_t { Forward, Backward };
    using TKey = std::vector<String>;

    // Replaces the window with rows past Key (at it too when Inclusive; from the
    // edge without one) in key order; false when there are none.
    bool Fetch(TDirection Direction, const TKey* Key, bool Inclusive = false);
    // Like Fetch, but keeps the current row at the near end.
    bool Extend(TDirection Direction);
    bool Show(std::size_t Index, TRecordBuffer& Buffer);
    // Reads the row with that key; false when it is gone.
    bool ReadAt(const TKey& Key, TRow& Row);
    // Makes Row the window, alone.
    void Keep(TRow Row);
    void ReadRowAt(const TPgResult& Result, int Index, TRow& Row);
    const TKey& CurrentKey() const { return FWindow[FPos].Key; }
    std::vector<TPgValue> KeyValues(const TKey& Key) const;
    // "c IS NOT DISTINCT FROM $n" for field Index, at the precision the field keeps.
    String SameAs(Integer Index, std::size_t Param) const;
    // Runs a write, in a savepoint of the application's transaction when it holds one.
    TPgResult Write(const String& SQL, const std::vector<TPgValue>& Params);
    void HoldStats();

    String FTableName, FKeyFields;
    String FTable;                // schema-qualified and quoted
    std::vector<String> FKeyExpr; // quoted key columns, or ctid
    std::vector<int> FKeyColumn;  // their positions among the selected columns
    bool FWritable = false;
    String FReadOnlyReason;
    String FColumns; // the select list
    String FOrderAsc, FOrderDesc, FKeyRow, FKeyParams;
    std::vector<TRow> FWindow;
    std::size_t FPos = 0;
    bool FAtStart = false, FAtEnd = false;
    mutable Integer FRecNo = 0;        // 0: not known
    mutable Integer FRecordCount = -1; // -1: not known
    TPgTableStats FStats;
};

} // namespace vcl
