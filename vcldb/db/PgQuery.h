// TPgQuery: the read-only result of an SQL statement with parameters, on a server.
#pragma once

#include "vcl/classes/Strings.h"
#include "vcldb/db/Params.h"
#include "vcldb/db/PgDataSet.h"

namespace vcl {

// Runs SQL with its parameters (":Name" in the text, Params in code) sent to the
// server as values, never spliced into the text, and shows the rows it returns,
// read only. The whole result is read when the query opens: browse large tables
// with TPgTable, which holds a window. Field definitions come from the server's
// description of the statement, without running it.
class TPgQuery : public TPgDataSet {
    VCL_CLASS(TPgQuery, TPgDataSet)
public:
    explicit TPgQuery(TComponent* AOwner);
    ~TPgQuery() override;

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
    bool InternalLast(TRecordBuffer& Buffer) override {
        return Show(FResult.RowCount() - 1, Buffer);
    }
    bool InternalNext(TRecordBuffer& Buffer) override { return Show(FCurrent + 1, Buffer); }
    bool InternalPrior(TRecordBuffer& Buffer) override { return Show(FCurrent - 1, Buffer); }
    void InternalSetRecNo(Integer RecNo, TRecordBuffer& Buffer) override {
        Show(static_cast<int>(RecNo - 1), Buffer);
    }
    bool InternalRefresh(TRecordBuffer& Buffer) override;
    Integer GetRecNo() const override { return FCurrent + 1; }
    Integer GetRecordCount() const override { return FResult.RowCount(); }
    void InternalInsert(bool) override {}
    void InternalPost(bool, const TRecordBuffer&, TRecordBuffer&) override { CheckCanModify(); }
    bool InternalDelete(TRecordBuffer&) override {
        CheckCanModify();
        return false;
    }
    bool GetCanModify() const override { return false; }

private:
    // The text with $1, $2 ... for the parameters, and their values in that order.
    String ServerText(std::vector<TPgValue>* Values) const;
    void DefineColumns(const TPgResult& Result);
    bool Show(int Index, TRecordBuffer& Buffer);

    std::unique_ptr<TStringList> FSQL;
    std::unique_ptr<TParams> FParams;
    TPgResult FResult;
    int FCurrent = -1;
};

} // namespace vcl
