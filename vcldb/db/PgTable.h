// TPgTable: the rows of one table on a PostgreSQL server, in key order, editable.
#pragma once

#include "vcldb/db/PgDataSet.h"
#include "vcldb/db/RecordWindow.h"

namespace vcl {

using TPgTableStats = TTableStats;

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

    const TPgTableStats& Stats() const { return FWindow.Stats(); }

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
    // The key's values as the server wrote them.
    using TKey = std::vector<String>;
    using TWindow = TRecordWindow<TKey>;

    // Reads a page of the window from the server.
    void ReadPage(TWindowDirection Direction, const TKey* After, bool Inclusive,
                  const std::function<bool(TWindow::TRow&&)>& Take);
    // Reads the row with that key; false when it is gone.
    bool ReadAt(const TKey& Key, TWindow::TRow& Row);
    TWindow::TRow RowOf(const TPgResult& Result, int Index) const;
    std::vector<TPgValue> KeyValues(const TKey& Key) const;
    // "c IS NOT DISTINCT FROM $n" for field Index, at the precision the field keeps.
    String SameAs(Integer Index, std::size_t Param) const;
    // Runs a write, in a savepoint of the application's transaction when it holds one.
    TPgResult Write(const String& SQL, const std::vector<TPgValue>& Params);

    String FTableName, FKeyFields;
    String FTable;                // schema-qualified and quoted
    std::vector<String> FKeyExpr; // quoted key columns, or ctid
    std::vector<int> FKeyColumn;  // their positions among the selected columns
    bool FWritable = false;
    String FReadOnlyReason;
    String FColumns; // the select list
    String FOrderAsc, FOrderDesc, FKeyRow, FKeyParams;
    mutable TWindow FWindow;
    mutable Integer FRecordCount = -1; // -1: not known
};

} // namespace vcl
