// TSQLiteQuery: the read-only result of an SQL statement with parameters.
#pragma once

#include "vcl/classes/Strings.h"
#include "vcldb/db/Params.h"
#include "vcldb/db/SQLiteDataSet.h"

namespace vcl {

// Runs SQL with its parameters bound by name (":Name" in the text, Params in code)
// and shows the rows it returns, read only. Rows are read as the cursor reaches
// them and kept, so going back costs nothing; Last and RecordCount read them all.
// Until the last row is read SQLite keeps its read lock on the database: scroll
// large tables with TSQLiteTable, which holds none. Columns take their kinds from
// their declared types; an expression's column takes it from its first value.
class TSQLiteQuery : public TSQLiteDataSet {
    VCL_CLASS(TSQLiteQuery, TSQLiteDataSet)
public:
    explicit TSQLiteQuery(TComponent* AOwner);
    ~TSQLiteQuery() override;

    // Changing the text closes the query and renews Params (keeping known values).
    TStrings* SQL() const { return FSQL.get(); }
    void SetSQL(TStrings* Value) { FSQL->Assign(Value); }
    TParams* Params() const { return FParams.get(); }
    void SetParams(TParams* Value) { FParams->Assign(Value); }
    // Raises EDatabaseError "Parameter 'X' not found".
    TParam* ParamByName(const String& Name) const { return FParams->ParamByName(Name); }

    // Runs a statement that returns no rows (INSERT, UPDATE, CREATE ...) with the
    // parameters; answers the rows it changed.
    Integer ExecSQL();

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void InternalInitFieldDefs() override;
    bool InternalFirst(TRecordBuffer& Buffer) override { return Show(0, Buffer); }
    bool InternalLast(TRecordBuffer& Buffer) override;
    bool InternalNext(TRecordBuffer& Buffer) override { return Show(FCurrent + 1, Buffer); }
    bool InternalPrior(TRecordBuffer& Buffer) override { return Show(FCurrent - 1, Buffer); }
    void InternalSetRecNo(Integer RecNo, TRecordBuffer& Buffer) override {
        Show(RecNo - 1, Buffer);
    }
    bool InternalRefresh(TRecordBuffer& Buffer) override;
    Integer GetRecNo() const override { return static_cast<Integer>(FCurrent + 1); }
    Integer GetRecordCount() const override;
    void InternalInsert(bool) override {}
    void InternalPost(bool, const TRecordBuffer&, TRecordBuffer&) override { CheckCanModify(); }
    bool InternalDelete(TRecordBuffer&) override {
        CheckCanModify();
        return false;
    }
    bool GetCanModify() const override { return false; }

private:
    TSQLiteStatement PrepareBound();
    // Defines the fields by the result's columns; HasRow: the statement stands on
    // its first row, which gives the kinds of expression columns.
    void DefineColumns(const TSQLiteStatement& Statement, bool HasRow);
    // Reads rows until Index is among them; false when the result has fewer.
    bool FetchTo(std::ptrdiff_t Index) const;
    bool Show(std::ptrdiff_t Index, TRecordBuffer& Buffer);

    std::unique_ptr<TStringList> FSQL;
    std::unique_ptr<TParams> FParams;
    mutable TSQLiteStatement FStatement;
    mutable std::vector<TRecordBuffer> FRows;
    // The statement stands on a row not yet read into FRows.
    mutable bool FRowPending = false;
    mutable bool FDone = false;
    std::ptrdiff_t FCurrent = -1;
};

} // namespace vcl
