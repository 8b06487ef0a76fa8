// TPgConnection: one session with a PostgreSQL server, its transactions and
// statements.
#pragma once

#include "vcldb/db/Connection.h"
#include "vcldb/db/SQLCommon.h"

#include <map>
#include <string_view>

struct pg_conn;
struct pg_result;

namespace vcl {

class TPgDataSet;

// A value sent with a statement: null, or text the server reads by the column's
// type, or raw bytes (Binary) for bytea.
struct TPgValue {
    bool Null = true;
    bool Binary = false;
    String Data;
};
// A value of a record as the server reads it: integers and floats as exact text,
// text as it is; Binary sends text as bytes.
TPgValue PgValue(const TFieldValue& Value, bool Binary = false);

// The rows a statement returned, in the server's text form; frees them when destroyed.
class TPgResult {
public:
    TPgResult() = default;
    explicit TPgResult(pg_result* Result) : FResult(Result) {}
    TPgResult(TPgResult&& Other) noexcept;
    TPgResult& operator=(TPgResult&& Other) noexcept;
    ~TPgResult();

    int RowCount() const;
    int ColumnCount() const;
    String ColumnName(int Column) const;
    // The column's type (its oid) and modifier (the n of varchar(n), plus 4).
    unsigned ColumnType(int Column) const;
    int ColumnModifier(int Column) const;
    bool IsNull(int Row, int Column) const;
    std::string_view Text(int Row, int Column) const;
    // The rows an INSERT, UPDATE or DELETE changed.
    Integer RowsAffected() const;

private:
    pg_result* FResult = nullptr;
};

// A PostgreSQL session. ConnectionString is libpq's "keyword=value ..." text (or a
// postgresql:// URI); empty means libpq's own defaults from the environment (PGHOST,
// PGPORT, PGDATABASE, PGUSER, PGSERVICE, ~/.pgpass). A password in it is used to
// connect but never answered by ConnectionString, so never written to a form file:
// keep passwords in ~/.pgpass or a service file.
//
// A session lost (the server went away, the backend was ended) raises EDatabaseError
// on the operation that finds it; the data sets stay open with their records, and
// Connected becomes false until Connected := true connects again. Closing the
// connection closes its data sets first (a refused post keeps it open).
class TPgConnection : public TConnectionBase {
    VCL_CLASS(TPgConnection, TConnectionBase)
public:
    explicit TPgConnection(TComponent* AOwner);
    ~TPgConnection() override;

    // The text without any password.
    const String& ConnectionString() const { return FConnectionString; }
    // Raises EDatabaseError for text libpq cannot read; disconnects first when connected.
    void SetConnectionString(const String& Value);
    bool Connected() const { return FHandle != nullptr; }
    // True reconnects a lost session.
    void SetConnected(bool Value);
    void Open();
    void Close();
    // The session was lost and not connected again since.
    bool Lost() const { return FLost; }

    // Explicit transactions; data sets' posts join an open one in a savepoint.
    void StartTransaction();
    void Commit();
    // Also reloads the records its open data sets show, which may have been undone.
    void Rollback();
    bool InTransaction() const;
    // Runs Body in a transaction of its own, or in a savepoint of the open one.
    void RunInTransaction(const std::function<void()>& Body, const TComponent* Owner = nullptr);

    // Runs SQL (one or more statements, no parameters); answers the rows the last
    // one changed.
    Integer ExecSQL(const String& SQL);
    // Runs one statement with $1, $2 ... bound to Params, prepared once per session
    // and kept; errors name Owner (or the connection).
    TPgResult Exec(const String& SQL, const std::vector<TPgValue>& Params = {},
                   const TComponent* Owner = nullptr);
    // The result columns of a statement, without running it.
    TPgResult Describe(const String& SQL, const TComponent* Owner = nullptr);
    pg_conn* Handle() const { return FHandle; }

    void Loaded() override;

private:
    friend class TPgDataSet;

    // Connects first; raises when the session was lost.
    pg_conn* Session(const TComponent* Owner);
    // The name of SQL prepared in this session.
    const String& Prepared(const String& SQL, const TComponent* Owner);
    // Raises the error of a failed command; a lost session is let go first.
    [[noreturn]] void Fail(pg_result* Result, const TComponent* Owner);
    TPgResult Check(pg_result* Result, const TComponent* Owner);
    void Run(const char* SQL, const TComponent* Owner);

    String FConnectionString;
    // What libpq connects with: ConnectionString and the password.
    String FConnectInfo;
    bool FStreamedConnected = false;
    bool FLost = false;
    unsigned FNextStatement = 0;
    pg_conn* FHandle = nullptr;
    std::map<String, String> FPrepared;
};

} // namespace vcl
