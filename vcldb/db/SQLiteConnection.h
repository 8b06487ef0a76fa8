// TSQLiteConnection: one SQLite database file, its transactions and statements.
#pragma once

#include "vcldb/db/Connection.h"
#include "vcldb/db/SQLCommon.h"

#include <functional>
#include <map>

struct sqlite3;
struct sqlite3_stmt;

namespace vcl {

class TSQLiteConnection;
class TSQLiteDataSet;

// A prepared statement of a connection; finalized when destroyed. Errors raise
// EDatabaseError with SQLite's message, prefixed with the name of the component
// given to Prepare.
class TSQLiteStatement {
public:
    TSQLiteStatement() = default;
    TSQLiteStatement(TSQLiteStatement&& Other) noexcept;
    TSQLiteStatement& operator=(TSQLiteStatement&& Other) noexcept;
    ~TSQLiteStatement();

    explicit operator bool() const { return FStmt != nullptr; }

    // 1-based parameters. Text binds as text; AsBlob binds it as bytes.
    void Bind(int Index, const TFieldValue& Value, bool AsBlob = false);
    void BindInt64(int Index, Int64 Value);
    int ParamCount() const;
    // ":name" as written in the statement; empty for '?'.
    String ParamName(int Index) const;

    // True when a row is ready, false when the statement is done.
    bool Step();
    // Steps to the end, then resets; answers the rows changed.
    Integer Execute();
    // Ready to run again, bindings kept; releases the locks a read holds.
    void Reset();

    int ColumnCount() const;
    String ColumnName(int Index) const;
    // The declared type of a table column; empty for an expression.
    String ColumnDeclType(int Index) const;
    // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
    int ColumnType(int Index) const;
    TFieldValue Column(int Index) const;
    Int64 ColumnInt64(int Index) const;

private:
    friend class TSQLiteConnection;
    TSQLiteStatement(sqlite3_stmt* Stmt, const TComponent* Owner) : FStmt(Stmt), FOwner(Owner) {}
    [[noreturn]] void Fail() const;

    sqlite3_stmt* FStmt = nullptr;
    const TComponent* FOwner = nullptr;
};

// Maps a declared column type to a field kind: Size receives the length of
// VARCHAR(n) and its kin, else 0. See the table in vcldb/README.md.
TFieldType SQLiteFieldType(const String& DeclaredType, Integer& Size);

// A database file. DatabaseName is a path; a relative one is resolved against the
// folder of the form the connection was loaded from (FormFolder), else against the
// working directory when connecting; ":memory:" is a private in-memory database.
// A missing file is an error unless CreateIfMissing is set. Closing the connection
// closes its data sets first (a refused post keeps it open).
class TSQLiteConnection : public TConnectionBase {
    VCL_CLASS(TSQLiteConnection, TConnectionBase)
public:
    explicit TSQLiteConnection(TComponent* AOwner);
    ~TSQLiteConnection() override;

    const String& DatabaseName() const { return FDatabaseName; }
    // Disconnects first when connected.
    void SetDatabaseName(const String& Value);
    bool Connected() const { return FHandle != nullptr; }
    void SetConnected(bool Value);
    void Open();
    void Close();
    bool CreateIfMissing() const { return FCreateIfMissing; }
    void SetCreateIfMissing(bool Value) { FCreateIfMissing = Value; }
    const String& FormFolder() const { return FFormFolder; }
    void SetFormFolder(const String& Value) { FFormFolder = Value; }
    // The file DatabaseName names, as connecting would open it.
    String FileName() const;

    // Explicit transactions; data sets' posts join an open one.
    void StartTransaction();
    void Commit();
    // Also reloads the records its open data sets show, which may have been undone.
    void Rollback();
    bool InTransaction() const;
    // Runs Body in a transaction of its own, or in a savepoint of the open one, so
    // it takes effect whole or not at all: a failure of Body or of the commit undoes
    // it and passes on.
    // Errors name Owner (or the connection).
    void RunInTransaction(const std::function<void()>& Body, const TComponent* Owner = nullptr);

    // Runs SQL (one or more statements, no parameters); answers the rows changed.
    Integer ExecSQL(const String& SQL);
    // Prepares one statement; errors name Owner (or the connection).
    TSQLiteStatement Prepare(const String& SQL, const TComponent* Owner = nullptr);
    // A prepared statement kept for reuse, reset and with nothing bound.
    TSQLiteStatement& Cached(const String& SQL, const TComponent* Owner = nullptr);
    sqlite3* Handle() const { return FHandle; }

    void Loaded() override;

private:
    String FDatabaseName;
    String FFormFolder;
    bool FCreateIfMissing = false;
    bool FStreamedConnected = false;
    sqlite3* FHandle = nullptr;
    std::map<String, TSQLiteStatement> FCache;
};

} // namespace vcl
