/*
 * Runs an SQL statement with parameters and steps through its result, which is held whole in
 * memory. A change of the text closes the query and parses the parameters again; opening numbers
 * them for the server, has the statement described, executes it and defines the fields from the
 * result. Navigation then moves an index over the stored rows through Show.
 */
#include "vcldb/db/PgQuery.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TPgQuery, "TPgQuery", .Property("SQL", &TPgQuery::SQL, &TPgQuery::SetSQL))

TPgQuery::TPgQuery(TComponent* AOwner)
    : TPgDataSet(AOwner), FSQL(std::make_unique<TStringList>()),
      FParams(std::make_unique<TParams>(this)) {
    FSQL->SetOnChange([this](TObject*) {
        if (Active()) Close();
        FParams->ParseSQL(FSQL->Text());
        // The definitions belonged to the old text, so they are marked to be fetched again.
        FieldDefs()->SetUpdated(false);
    });
}

TPgQuery::~TPgQuery() {
    // Closing comes first, while virtual calls still reach this class's InternalClose and its
    // members exist.
    CloseForDestroy();
    // The handler uses FParams, which is destroyed before FSQL.
    FSQL->SetOnChange(nullptr);
}

String TPgQuery::ServerText(std::vector<TPgValue>* Values) const {
    const String sql = FSQL->Text();
    String text;
    std::size_t done = 0;
    ScanParams(sql, [&](std::size_t At, std::size_t Length, const String& Name) {
        // A name used twice shares one number: with X first and Y second in Params, ":X, :Y, :X"
        // becomes "$1, $2, $1".
        const Integer n = FParams->ParamByName(Name)->Index();
        text += sql.substr(done, At - done) + "$" + IntToStr(n + 1);
        done = At + Length;
    });
    text += sql.substr(done);
    // Without Values the text alone is wanted, so unbound parameters are no error when describing.
    for (Integer i = 0; Values && i < FParams->Count(); ++i) {
        const TParam* p = FParams->Items(i);
        if (!p->Bound()) DatabaseError("No value for parameter '" + p->Name() + "'", this);
        Values->push_back(PgValue(p->StorageValue(), p->DataType() == TFieldType::ftBlob));
    }
    return text;
}

void TPgQuery::DefineColumns(const TPgResult& Result) {
    ClearColumnDefs();
    for (int i = 0; i < Result.ColumnCount(); ++i)
        AddColumnDef(Result.ColumnName(i), Result.ColumnType(i), Result.ColumnModifier(i));
    FieldDefs()->SetUpdated(true);
}

void TPgQuery::InternalInitFieldDefs() {
    DefineColumns(Connect().Describe(ServerText(nullptr), this));
}

void TPgQuery::InternalOpen() {
    TPgConnection& conn = Connect();
    std::vector<TPgValue> values;
    const String text = ServerText(&values);
    // Asked before it runs: a statement without rows would change data on Open.
    if (conn.Describe(text, this).ColumnCount() == 0)
        DatabaseError("The statement returns no rows; run it with ExecSQL", this);
    FResult = conn.Exec(text, values, this);
    DefineColumns(FResult);
    // Before the first row: InternalNext then shows row 0.
    FCurrent = -1;
}

void TPgQuery::InternalClose() {
    FResult = {};
    FCurrent = -1;
}

Integer TPgQuery::ExecSQL() {
    Close();
    std::vector<TPgValue> values;
    const String text = ServerText(&values);
    return Connect().Exec(text, values, this).RowsAffected();
}

bool TPgQuery::Show(int Index, TRecordBuffer& Buffer) {
    // Out of range, FCurrent and Buffer stay as they are, so a step past either end keeps the
    // current row.
    if (Index < 0 || Index >= FResult.RowCount()) return false;
    FCurrent = Index;
    ReadRow(FResult, Index, Buffer);
    return true;
}

bool TPgQuery::InternalRefresh(TRecordBuffer& Buffer) {
    // Run the statement again and come back to the same row number; when it
    // fails, the rows read before stay.
    const int at = FCurrent;
    // Set aside because InternalOpen replaces both FResult and FCurrent.
    TPgResult before = std::move(FResult);
    try {
        InternalOpen();
    } catch (...) {
        FResult = std::move(before);
        FCurrent = at;
        throw;
    }
    // When the new result is too short for that row, Show answers false and FCurrent stays at -1.
    return Show(at, Buffer);
}

} // namespace vcl
