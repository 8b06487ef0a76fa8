/*
 * Runs statements on one libpq session and turns its failures into EDatabaseError. Commands take
 * the handle from Session, which connects on demand but refuses after a loss, and pass their
 * result to Check, which wraps it in a TPgResult or hands it to Fail to raise. Exec and Describe
 * go through Prepared, whose map from SQL text to statement name is valid for one session and is
 * emptied when that opens, closes or is lost. FHandle and FLost together give the state:
 * connected, closed, or lost until Open or Close.
 */
#include "vcldb/db/PgConnection.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <utility>

namespace vcl {

VCL_IMPLEMENT_CLASS(TPgConnection, "TPgConnection",
                    .Property("Connected", &TPgConnection::Connected, &TPgConnection::SetConnected)
                        .Default(false)
                        .Property("ConnectionString", &TPgConnection::ConnectionString,
                                  &TPgConnection::SetConnectionString))

TPgValue PgValue(const TFieldValue& Value, bool Binary) {
    if (auto* i = std::get_if<Int64>(&Value)) return {false, false, IntToStr(*i)};
    if (auto* d = std::get_if<double>(&Value)) {
        // The shortest text that reads back as the same double.
        char text[32];
        // The shortest form of a double takes at most 24 characters, so the buffer suffices and
        // the error code is not looked at.
        const auto end = std::to_chars(text, text + sizeof text, *d).ptr;
        return {false, false, String(text, end)};
    }
    // Binary counts for strings only; numbers go as text whatever the caller asks.
    if (auto* s = std::get_if<String>(&Value)) return {false, Binary, *s};
    return {};
}

// ---------------------------------------------------------------- TPgResult

TPgResult::TPgResult(TPgResult&& Other) noexcept : FResult(std::exchange(Other.FResult, nullptr)) {}

TPgResult& TPgResult::operator=(TPgResult&& Other) noexcept {
    // Without this test, moving a result onto itself would free it and then keep the dangling
    // pointer.
    if (this != &Other) {
        PQclear(FResult);
        FResult = std::exchange(Other.FResult, nullptr);
    }
    return *this;
}

TPgResult::~TPgResult() { PQclear(FResult); }

int TPgResult::RowCount() const { return FResult ? PQntuples(FResult) : 0; }

int TPgResult::ColumnCount() const { return FResult ? PQnfields(FResult) : 0; }

String TPgResult::ColumnName(int Column) const { return PQfname(FResult, Column); }

unsigned TPgResult::ColumnType(int Column) const { return PQftype(FResult, Column); }

int TPgResult::ColumnModifier(int Column) const { return PQfmod(FResult, Column); }

bool TPgResult::IsNull(int Row, int Column) const { return PQgetisnull(FResult, Row, Column) != 0; }

// The view points into the result and is valid only as long as that lives. A null value reads as
// empty, so IsNull has to tell the two apart.
std::string_view TPgResult::Text(int Row, int Column) const {
    return {PQgetvalue(FResult, Row, Column),
            static_cast<std::size_t>(PQgetlength(FResult, Row, Column))};
}

Integer TPgResult::RowsAffected() const {
    // libpq answers an empty string for commands that count no rows, such as CREATE TABLE; they
    // give 0.
    const char* n = FResult ? PQcmdTuples(FResult) : "";
    return *n ? static_cast<Integer>(std::strtol(n, nullptr, 10)) : 0;
}

// ---------------------------------------------------------------- connection text

namespace {

struct TConnInfo {
    PQconninfoOption* Options = nullptr;
    ~TConnInfo() { PQconninfoFree(Options); }
};

// A value as libpq's keyword=value text reads it back.
String QuoteConnValue(const char* Value) {
    String v = Value;
    // An empty value needs quotes as well, to stand as ''. Inside quotes a backslash goes before
    // each quote and backslash: a b'c becomes 'a b\'c'.
    bool plain = !v.empty();
    for (char c : v)
        plain = plain && c != ' ' && c != '\'' && c != '\\' && c != '\t' && c != '\n';
    if (plain) return v;
    String q = "'";
    for (char c : v) {
        if (c == '\'' || c == '\\') q += '\\';
        q += c;
    }
    return q + "'";
}

} // namespace

// ---------------------------------------------------------------- TPgConnection

TPgConnection::TPgConnection(TComponent* AOwner) : TConnectionBase(AOwner) {}

TPgConnection::~TPgConnection() {
    // The data sets are let go while FHandle is still valid; PQfinish comes last and accepts null.
    SetComponentState(TComponentStateFlag::csDestroying, true);
    ReleaseDataSets();
    PQfinish(FHandle);
}

void TPgConnection::SetConnectionString(const String& Value) {
    // Compares with the full text, so a change of the password alone is noticed.
    if (Value == FConnectInfo) return;
    String stored;
    if (!Trim(Value).empty()) {
        char* error = nullptr;
        TConnInfo info{PQconninfoParse(Value.c_str(), &error)};
        if (!info.Options) {
            // Copied before the buffer is freed, and freed before DatabaseError raises, as nothing
            // after that runs.
            const String msg = error ? Trim(error) : "out of memory";
            PQfreemem(error);
            DatabaseError("Invalid connection string: " + msg, this);
        }
        // Secrets (libpq marks them for hiding) are used, never kept in the text.
        for (const PQconninfoOption* o = info.Options; o->keyword; ++o)
            if (o->val && String(o->dispchar) != "*")
                stored +=
                    (stored.empty() ? "" : " ") + String(o->keyword) + "=" + QuoteConnValue(o->val);
    }
    // Closing waits until the text has parsed, so that an unreadable one leaves the connection and
    // both strings as they were.
    Close();
    FConnectInfo = Value;
    FConnectionString = stored;
}

void TPgConnection::SetConnected(bool Value) {
    // While a form loads the value is only noted, because Connected may be read before
    // ConnectionString. Loaded acts on it.
    if (IsLoading()) {
        FStreamedConnected = Value;
        return;
    }
    if (Value)
        Open();
    else
        Close();
}

void TPgConnection::Loaded() {
    TConnectionBase::Loaded();
    if (FStreamedConnected) {
        // Cleared before Open, so that a failed attempt is not repeated by a later Loaded.
        FStreamedConnected = false;
        Open();
    }
}

void TPgConnection::Open() {
    if (Connected()) return;
    PGconn* conn = PQconnectdb(FConnectInfo.c_str());
    // PQstatus answers CONNECTION_BAD for a null handle, so this test covers running out of memory
    // too.
    if (PQstatus(conn) != CONNECTION_OK) {
        const String msg = conn ? Trim(PQerrorMessage(conn)) : "out of memory";
        PQfinish(conn);
        DatabaseError("Cannot connect to the server: " + msg, this);
    }
    // The server's notices (NOTICE: ... skipping) are not for the application's users.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    // Dates and times come as ISO 8601 text, all text as UTF-8.
    PGresult* r = PQexec(conn, "SET DateStyle = 'ISO, YMD'; SET client_encoding = 'UTF8'");
    // PQexec returns the result of the last statement, or of the first that failed, so one check
    // covers both SETs.
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!ok) {
        const String msg = Trim(PQerrorMessage(conn));
        PQfinish(conn);
        DatabaseError("Cannot set up the session: " + msg, this);
    }
    // Stored only once the session is set up: until here Connected stays false, and the failure
    // paths above finish conn themselves.
    FHandle = conn;
    FPrepared.clear();
    // What a lost session wrote in its transaction is undone: the records shown
    // are read again, as after a rollback.
    if (std::exchange(FLost, false)) RefreshDataSets();
}

void TPgConnection::Close() {
    // A lost session has no handle, but its data sets are still open and have to be closed.
    if (!Connected() && !FLost) return;
    CloseDataSets();
    FLost = false;
    FPrepared.clear();
    PQfinish(std::exchange(FHandle, nullptr));
}

PGconn* TPgConnection::Session(const TComponent* Owner) {
    // No silent reconnect: the transaction went with the session, and later statements must not
    // run as if it were still open.
    if (FLost)
        DatabaseError("The connection to the server was lost; set Connected to connect again",
                      Owner ? Owner : this);
    if (!FHandle) Open();
    return FHandle;
}

void TPgConnection::Fail(PGresult* Result, const TComponent* Owner) {
    const TComponent* owner = Owner ? Owner : this;
    const char* primary = Result ? PQresultErrorField(Result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // The field points into Result, so the text is copied before PQclear. Without a primary
    // message the connection's own error text serves.
    String msg = primary ? String(primary) : Trim(PQerrorMessage(FHandle));
    if (const auto eol = msg.find('\n'); eol != String::npos) msg = Trim(msg.substr(0, eol));
    // The server's errors carry a SQLSTATE. One of libpq's own may be a socket
    // found closed while sending, reported before the connection is marked bad:
    // reading what is left tells.
    const bool fromServer = Result && PQresultErrorField(Result, PG_DIAG_SQLSTATE);
    PQclear(Result);
    if (PQstatus(FHandle) == CONNECTION_BAD || (!fromServer && !PQconsumeInput(FHandle))) {
        // The session is gone with its transaction and statements; the data sets
        // keep what they show until the application connects again.
        PQfinish(std::exchange(FHandle, nullptr));
        FPrepared.clear();
        FLost = true;
        DatabaseError("Lost the connection to the server: " + msg, owner);
    }
    // Only the command failed here; the session and its prepared statements stay in use.
    DatabaseError(msg, owner);
}

TPgResult TPgConnection::Check(PGresult* Result, const TComponent* Owner) {
    // A null result means that libpq could not make one. All but the two statuses below count as
    // failures, an empty statement included. Fail clears the result it is given, so it is freed on
    // either path.
    const ExecStatusType status = Result ? PQresultStatus(Result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(Result, Owner);
    return TPgResult(Result);
}

void TPgConnection::Run(const char* SQL, const TComponent* Owner) {
    Check(PQexec(Session(Owner), SQL), Owner);
}

bool TPgConnection::InTransaction() const {
    // Also true in a transaction that an error has aborted, which stays open on the server until
    // it is ended.
    return FHandle && PQtransactionStatus(FHandle) != PQTRANS_IDLE;
}

void TPgConnection::StartTransaction() { Run("BEGIN", this); }

void TPgConnection::Commit() { Run("COMMIT", this); }

void TPgConnection::Rollback() {
    Run("ROLLBACK", this);
    RefreshDataSets();
}

void TPgConnection::RunInTransaction(const std::function<void()>& Body, const TComponent* Owner) {
    // Connects, or raises after a loss, before InTransaction is asked, which would answer false
    // without a handle.
    Session(Owner);
    RunWriteTransaction(
        !InTransaction(), "BEGIN", [&](const char* SQL) { Run(SQL, Owner); }, Body);
}

Integer TPgConnection::ExecSQL(const String& SQL) {
    return Check(PQexec(Session(this), SQL.c_str()), this).RowsAffected();
}

const String& TPgConnection::Prepared(const String& SQL, const TComponent* Owner) {
    // Has to come before the lookup: connecting empties FPrepared.
    PGconn* conn = Session(Owner);
    auto it = FPrepared.find(SQL);
    if (it != FPrepared.end()) return it->second;
    // Statements of a few shapes come back again and again; past them, start over.
    if (FPrepared.size() >= 64) {
        // Server and map are emptied together. FNextStatement keeps counting, so a dropped name is
        // not taken up again.
        Run("DEALLOCATE ALL", Owner);
        FPrepared.clear();
    }
    const String name = "vcldb_" + IntToStr(++FNextStatement);
    // Parameter types are left for the server to infer. The map gets its entry only after the
    // server accepted the statement, so a failed one is prepared anew next time.
    Check(PQprepare(conn, name.c_str(), SQL.c_str(), 0, nullptr), Owner);
    return FPrepared.emplace(SQL, name).first->second;
}

TPgResult TPgConnection::Exec(const String& SQL, const std::vector<TPgValue>& Params,
                              const TComponent* Owner) {
    const String& name = Prepared(SQL, Owner);
    std::vector<const char*> values(Params.size());
    std::vector<int> lengths(Params.size()), formats(Params.size());
    for (std::size_t i = 0; i < Params.size(); ++i) {
        // These pointers lead into Params, which outlives the blocking call below. libpq heeds the
        // lengths for binary values only; a text value ends at its zero byte.
        values[i] = Params[i].Null ? nullptr : Params[i].Data.c_str();
        lengths[i] = static_cast<int>(Params[i].Data.size());
        formats[i] = Params[i].Binary ? 1 : 0;
    }
    // The final 0 asks for results in text form, which is what TPgResult::Text hands on.
    return Check(PQexecPrepared(FHandle, name.c_str(), static_cast<int>(Params.size()),
                                values.data(), lengths.data(), formats.data(), 0),
                 Owner);
}

TPgResult TPgConnection::Describe(const String& SQL, const TComponent* Owner) {
    const String& name = Prepared(SQL, Owner);
    // The result carries column names, types and modifiers but no rows, so its RowCount is 0.
    return Check(PQdescribePrepared(FHandle, name.c_str()), Owner);
}

} // namespace vcl
