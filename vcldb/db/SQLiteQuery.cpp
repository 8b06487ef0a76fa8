/*
 * Runs one SQL statement and serves its rows as a data set, stepping on as rows are asked for and
 * keeping those read, so that moving back needs no new query. FStatement, FRows, FRowPending and
 * FDone form one state: FetchTo appends rows until the wanted index is held or the statement is
 * done, and Show makes that row current. Opening, describing and ExecSQL all bind their parameters
 * through PrepareBound.
 */
#include "vcldb/db/SQLiteQuery.h"

#include <sqlite3.h>

namespace vcl {

VCL_IMPLEMENT_CLASS(TSQLiteQuery, "TSQLiteQuery",
                    .Property("SQL", &TSQLiteQuery::SQL, &TSQLiteQuery::SetSQL))

TSQLiteQuery::TSQLiteQuery(TComponent* AOwner)
    : TSQLiteDataSet(AOwner), FSQL(std::make_unique<TStringList>()),
      FParams(std::make_unique<TParams>(this)) {
    FSQL->SetOnChange([this](TObject*) {
        if (Active()) Close();
        FParams->ParseSQL(FSQL->Text());
        FieldDefs()->SetUpdated(false);
    });
}

TSQLiteQuery::~TSQLiteQuery() {
    CloseForDestroy();
    // The handler uses FParams and the field definitions, so it must not fire while the members
    // are being destroyed.
    FSQL->SetOnChange(nullptr);
}

TSQLiteStatement TSQLiteQuery::PrepareBound() {
    TSQLiteStatement st = Connect().Prepare(FSQL->Text(), this);
    for (int i = 1; i <= st.ParamCount(); ++i) {
        const String marker = st.ParamName(i);
        if (marker.empty()) DatabaseError("Name the parameters (:Name) instead of using '?'", this);
        const TParam* p = ParamByName(marker.substr(1));
        if (!p->Bound()) DatabaseError("No value for parameter '" + p->Name() + "'", this);
        st.Bind(i, p->StorageValue(), p->DataType() == TFieldType::ftBlob);
    }
    return st;
}

void TSQLiteQuery::DefineColumns(const TSQLiteStatement& Statement, bool HasRow) {
    FieldDefs()->Clear();
    for (int i = 0; i < Statement.ColumnCount(); ++i) {
        String decl = Statement.ColumnDeclType(i);
        // An expression such as COUNT(*) has no declared type, so the first row decides: a count
        // of 5 makes it BIGINT. With no row, or with text or null in it, the type stays empty and
        // maps to a string.
        if (decl.empty() && HasRow) {
            switch (Statement.ColumnType(i)) {
            case SQLITE_INTEGER:
                decl = "BIGINT";
                break;
            case SQLITE_FLOAT:
                decl = "REAL";
                break;
            case SQLITE_BLOB:
                decl = "BLOB";
                break;
            default:
                break;
            }
        }
        AddColumnDef(Statement.ColumnName(i), decl);
    }
    FieldDefs()->SetUpdated(true);
}

void TSQLiteQuery::InternalInitFieldDefs() {
    TSQLiteStatement st = PrepareBound();
    // Without result columns the step is skipped, so a plain INSERT is not run just to describe
    // it.
    DefineColumns(st, st.ColumnCount() > 0 && st.Step());
}

void TSQLiteQuery::InternalOpen() {
    FStatement = PrepareBound();
    if (FStatement.ColumnCount() == 0)
        DatabaseError("The statement returns no rows; run it with ExecSQL", this);
    // Steps to the first row before the columns are defined, as its values may decide their types.
    // The flag makes FetchTo read this row before stepping again, or it would be lost.
    FRowPending = FStatement.Step();
    FDone = !FRowPending;
    DefineColumns(FStatement, FRowPending);
    FRows.clear();
    FCurrent = -1;
}

void TSQLiteQuery::InternalClose() {
    FStatement = {};
    FRows.clear();
    FRowPending = FDone = false;
    FCurrent = -1;
}

Integer TSQLiteQuery::ExecSQL() {
    Close();
    return PrepareBound().Execute();
}

bool TSQLiteQuery::FetchTo(std::ptrdiff_t Index) const {
    while (static_cast<std::ptrdiff_t>(FRows.size()) <= Index && !FDone) {
        if (!FRowPending && !FStatement.Step()) {
            FDone = true;
            // Done: the read lock goes with the reset.
            FStatement.Reset();
            break;
        }
        FRowPending = false;
        ReadRow(FStatement, 0, FRows.emplace_back());
    }
    return Index >= 0 && Index < static_cast<std::ptrdiff_t>(FRows.size());
}

bool TSQLiteQuery::Show(std::ptrdiff_t Index, TRecordBuffer& Buffer) {
    if (!FetchTo(Index)) return false;
    FCurrent = Index;
    Buffer = FRows[static_cast<std::size_t>(Index)];
    return true;
}

bool TSQLiteQuery::InternalLast(TRecordBuffer& Buffer) {
    // No index reaches PTRDIFF_MAX, so this reads to the end; with no rows Show gets -1 and
    // answers false.
    FetchTo(PTRDIFF_MAX);
    return Show(static_cast<std::ptrdiff_t>(FRows.size()) - 1, Buffer);
}

bool TSQLiteQuery::InternalRefresh(TRecordBuffer& Buffer) {
    // Run the statement again and come back to the same row number.
    const std::ptrdiff_t at = FCurrent;
    InternalClose();
    InternalOpen();
    // When the new result is shorter, say 3 rows for index 5, this answers false and FCurrent
    // stays -1.
    return Show(at, Buffer);
}

Integer TSQLiteQuery::GetRecordCount() const {
    FetchTo(PTRDIFF_MAX);
    return static_cast<Integer>(FRows.size());
}

} // namespace vcl
