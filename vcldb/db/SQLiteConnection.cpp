/*
 * Wraps an SQLite handle and its prepared statements, raising failures as database errors that
 * name a component. Prepare and ExecSQL open the handle on demand. Prepare hands a statement to
 * its caller, while Cached keeps statements in FCache by their SQL text, and the transaction
 * methods run through it. Values go in through Bind and come out through Column, and
 * SQLiteFieldType maps declared column types to field kinds. Closing takes the data sets first,
 * then the cache, then the handle.
 */
#include "vcldb/db/SQLiteConnection.h"

#include "vcl/classes/Filer.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace vcl {

VCL_IMPLEMENT_CLASS(TSQLiteConnection, "TSQLiteConnection",
                    .Property("Connected", &TSQLiteConnection::Connected,
                              &TSQLiteConnection::SetConnected)
                        .Default(false)
                        .Property("CreateIfMissing", &TSQLiteConnection::CreateIfMissing,
                                  &TSQLiteConnection::SetCreateIfMissing)
                        .Default(false)
                        .Property("DatabaseName", &TSQLiteConnection::DatabaseName,
                                  &TSQLiteConnection::SetDatabaseName))

// ---------------------------------------------------------------- TSQLiteStatement

TSQLiteStatement::TSQLiteStatement(TSQLiteStatement&& Other) noexcept
    : FStmt(std::exchange(Other.FStmt, nullptr)), FOwner(Other.FOwner) {}

TSQLiteStatement& TSQLiteStatement::operator=(TSQLiteStatement&& Other) noexcept {
    // Without this test a self-move would finalize the statement and then keep the dead pointer.
    if (this != &Other) {
        sqlite3_finalize(FStmt);
        FStmt = std::exchange(Other.FStmt, nullptr);
        FOwner = Other.FOwner;
    }
    return *this;
}

TSQLiteStatement::~TSQLiteStatement() { sqlite3_finalize(FStmt); }

void TSQLiteStatement::Fail() const {
    // Copied before the reset, as SQLite owns the text and later calls may overwrite it.
    const String msg = sqlite3_errmsg(sqlite3_db_handle(FStmt));
    // A failed step leaves the statement to be reset before it runs again.
    sqlite3_reset(FStmt);
    DatabaseError(msg, FOwner);
}

// SQLite takes its own copy of text and bytes (SQLITE_TRANSIENT), so Value may go once this
// returns. A value that is neither integer, float nor string binds as NULL, and AsBlob matters for
// strings alone. A statement that has been stepped must be reset first, or SQLite refuses the
// binding.
void TSQLiteStatement::Bind(int Index, const TFieldValue& Value, bool AsBlob) {
    int rc = SQLITE_OK;
    if (auto* i = std::get_if<Int64>(&Value))
        rc = sqlite3_bind_int64(FStmt, Index, *i);
    else if (auto* d = std::get_if<double>(&Value))
        rc = sqlite3_bind_double(FStmt, Index, *d);
    else if (auto* s = std::get_if<String>(&Value))
        rc = AsBlob ? sqlite3_bind_blob64(FStmt, Index, s->data(), s->size(), SQLITE_TRANSIENT)
                    : sqlite3_bind_text64(FStmt, Index, s->data(), s->size(), SQLITE_TRANSIENT,
                                          SQLITE_UTF8);
    else
        rc = sqlite3_bind_null(FStmt, Index);
    if (rc != SQLITE_OK) Fail();
}

void TSQLiteStatement::BindInt64(int Index, Int64 Value) {
    if (sqlite3_bind_int64(FStmt, Index, Value) != SQLITE_OK) Fail();
}

int TSQLiteStatement::ParamCount() const { return sqlite3_bind_parameter_count(FStmt); }

String TSQLiteStatement::ParamName(int Index) const {
    const char* n = sqlite3_bind_parameter_name(FStmt, Index);
    return n ? n : "";
}

bool TSQLiteStatement::Step() {
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail();
}

Integer TSQLiteStatement::Execute() {
    while (Step()) {
    }
    // Ends the run, so that a cached statement is ready for its next use.
    sqlite3_reset(FStmt);
    return sqlite3_changes(sqlite3_db_handle(FStmt));
}

void TSQLiteStatement::Reset() { sqlite3_reset(FStmt); }

int TSQLiteStatement::ColumnCount() const { return sqlite3_column_count(FStmt); }

String TSQLiteStatement::ColumnName(int Index) const {
    const char* n = sqlite3_column_name(FStmt, Index);
    return n ? n : "";
}

String TSQLiteStatement::ColumnDeclType(int Index) const {
    const char* t = sqlite3_column_decltype(FStmt, Index);
    return t ? t : "";
}

int TSQLiteStatement::ColumnType(int Index) const { return sqlite3_column_type(FStmt, Index); }

// A NULL reads as 0 here; Column keeps the two apart.
Int64 TSQLiteStatement::ColumnInt64(int Index) const { return sqlite3_column_int64(FStmt, Index); }

TFieldValue TSQLiteStatement::Column(int Index) const {
    switch (sqlite3_column_type(FStmt, Index)) {
    case SQLITE_INTEGER:
        return Int64{sqlite3_column_int64(FStmt, Index)};
    case SQLITE_FLOAT:
        return sqlite3_column_double(FStmt, Index);
    case SQLITE_TEXT: {
        // The length is asked for after the text, when it is the size in UTF-8 bytes; building
        // from it keeps text with zero bytes inside whole.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, Index));
        return String(text, static_cast<std::size_t>(sqlite3_column_bytes(FStmt, Index)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(FStmt, Index));
        // SQLite answers a null pointer for an empty blob, and a String must not be built from
        // null.
        return String(data ? data : "",
                      static_cast<std::size_t>(sqlite3_column_bytes(FStmt, Index)));
    }
    default:
        return {};
    }
}

// ---------------------------------------------------------------- type mapping

namespace {

bool Has(const String& S, const char* Part) { return S.find(Part) != String::npos; }

// The first number between parentheses: VARCHAR(30) gives 30.
Integer DeclaredLength(const String& Decl) {
    const auto open = Decl.find('(');
    if (open == String::npos) return 0;
    Integer n = 0;
    std::size_t i = open + 1;
    while (i < Decl.size() && Decl[i] == ' ')
        ++i;
    // Stops at the first character that is no digit, so VARCHAR(30 CHAR) gives 30. Once n has
    // reached 100000000 further digits are ignored, which keeps it at 999999999 or less and free
    // of overflow.
    for (; i < Decl.size() && Decl[i] >= '0' && Decl[i] <= '9'; ++i)
        n = n < 100000000 ? n * 10 + (Decl[i] - '0') : n;
    return n;
}

} // namespace

// The order of the tests matters, since the substring tests would swallow names meant for others:
// SMALLINT must be met before INT, MEDIUMTEXT before TEXT, and FLOATING POINT must find FLOA
// before the INT inside POINT. NVARCHAR(40) gives ftWideString with Size 40; an empty or unknown
// type gives ftString with Size 0.
TFieldType SQLiteFieldType(const String& DeclaredType, Integer& Size) {
    using enum TFieldType;
    const String decl = UpperCase(Trim(DeclaredType));
    const String base = Trim(decl.substr(0, decl.find('(')));
    Size = 0;
    if (Has(base, "BOOL")) return ftBoolean;
    if (base == "SMALLINT" || base == "INT2" || base == "TINYINT") return ftSmallint;
    if (base == "WORD" || base == "UNSIGNED SMALLINT") return ftWord;
    if (base == "BIGINT" || base == "INT8" || base == "UNSIGNED BIG INT") return ftLargeint;
    if (base == "DATE") return ftDate;
    if (base == "TIME") return ftTime;
    if (base == "DATETIME" || base == "TIMESTAMP") return ftDateTime;
    if (base == "MONEY" || base == "SMALLMONEY" || base == "CURRENCY") return ftCurrency;
    if (Has(base, "REAL") || Has(base, "FLOA") || Has(base, "DOUB")) return ftFloat;
    if (Has(base, "INT")) return ftInteger;
    if (base == "CLOB" || base == "MEMO" || base == "LONGTEXT" || base == "MEDIUMTEXT")
        return ftMemo;
    if (Has(base, "CHAR") || Has(base, "TEXT")) {
        Size = DeclaredLength(decl);
        return base.starts_with("N") ? ftWideString : ftString;
    }
    if (Has(base, "BLOB") || Has(base, "BINARY")) return ftBlob;
    if (base == "NUMERIC" || base == "DECIMAL" || base == "NUMBER") return ftFloat;
    return ftString;
}

// ---------------------------------------------------------------- TSQLiteConnection

TSQLiteConnection::TSQLiteConnection(TComponent* AOwner) : TConnectionBase(AOwner) {}

TSQLiteConnection::~TSQLiteConnection() {
    SetComponentState(TComponentStateFlag::csDestroying, true);
    ReleaseDataSets();
    // The cached statements belong to the handle, so they are finalized before it is closed.
    FCache.clear();
    sqlite3_close_v2(FHandle);
}

void TSQLiteConnection::SetDatabaseName(const String& Value) {
    if (Value == FDatabaseName) return;
    // Closing comes first: if it throws, the old name still matches the open file.
    Close();
    FDatabaseName = Value;
}

void TSQLiteConnection::SetConnected(bool Value) {
    // While loading, the wish is only noted, since DatabaseName may not have been read yet; Loaded
    // acts on it.
    if (IsLoading()) {
        FStreamedConnected = Value;
        return;
    }
    if (Value)
        Open();
    else
        Close();
}

void TSQLiteConnection::Loaded() {
    TConnectionBase::Loaded();
    if (FFormFolder.empty()) FFormFolder = CurrentFormFolder();
    if (FStreamedConnected) {
        FStreamedConnected = false;
        Open();
    }
}

String TSQLiteConnection::FileName() const {
    namespace fs = std::filesystem;
    if (FDatabaseName.empty() || FDatabaseName == ":memory:") return FDatabaseName;
    const fs::path name(FDatabaseName);
    if (name.is_absolute()) return name.lexically_normal().string();
    const fs::path base = FFormFolder.empty() ? fs::current_path() : fs::absolute(FFormFolder);
    // Normalizing works on the text of the path, not on the disk: folder /app/forms with
    // ../data/a.db gives /app/data/a.db.
    return (base / name).lexically_normal().string();
}

void TSQLiteConnection::Open() {
    if (Connected()) return;
    if (FDatabaseName.empty()) DatabaseError("No DatabaseName given", this);
    const String file = FileName();
    std::error_code ec;
    // An error while looking lands in ec and counts as a missing file too; ":memory:" names no
    // file and skips the test.
    if (!FCreateIfMissing && file != ":memory:" && !std::filesystem::exists(file, ec))
        DatabaseError("Database file \"" + file + "\" does not exist", this);
    // A connection is only ever used on the thread that opened it: it needs none of
    // the locks SQLite otherwise takes around every call.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (FCreateIfMissing) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still gives a handle, which holds the message and must be closed;
        // null means it could not be allocated.
        const String msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        DatabaseError("Cannot open \"" + file + "\": " + msg, this);
    }
    FHandle = db;
}

void TSQLiteConnection::Close() {
    if (!Connected()) return;
    // An exception here leaves the cache and the handle untouched, so the connection stays open.
    CloseDataSets();
    FCache.clear();
    sqlite3_close_v2(std::exchange(FHandle, nullptr));
}

bool TSQLiteConnection::InTransaction() const {
    // Asks SQLite itself, so a BEGIN run through ExecSQL counts too.
    return FHandle && !sqlite3_get_autocommit(FHandle);
}

void TSQLiteConnection::StartTransaction() { Cached("BEGIN").Execute(); }

void TSQLiteConnection::Commit() { Cached("COMMIT").Execute(); }

void TSQLiteConnection::Rollback() {
    Cached("ROLLBACK").Execute();
    RefreshDataSets();
}

void TSQLiteConnection::RunInTransaction(const std::function<void()>& Body,
                                         const TComponent* Owner) {
    // BEGIN IMMEDIATE takes the write lock first: a locked database refuses at once.
    RunWriteTransaction(
        !InTransaction(), "BEGIN IMMEDIATE", [&](const char* SQL) { Cached(SQL, Owner).Execute(); },
        Body);
}

Integer TSQLiteConnection::ExecSQL(const String& SQL) {
    if (!Connected()) Open();
    char* error = nullptr;
    // Earlier statements of the text keep their effect when a later one fails, unless a
    // transaction encloses them.
    if (sqlite3_exec(FHandle, SQL.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const String msg = error ? error : sqlite3_errmsg(FHandle);
        sqlite3_free(error);
        DatabaseError(msg, this);
    }
    return sqlite3_changes(FHandle);
}

TSQLiteStatement TSQLiteConnection::Prepare(const String& SQL, const TComponent* Owner) {
    if (!Connected()) Open();
    const TComponent* owner = Owner ? Owner : this;
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(FHandle, SQL.data(), static_cast<int>(SQL.size()),
                           SQLITE_PREPARE_PERSISTENT, &stmt, &tail) != SQLITE_OK)
        DatabaseError(sqlite3_errmsg(FHandle), owner);
    // Takes ownership at once, so that the throws below finalize the statement.
    TSQLiteStatement result(stmt, owner);
    if (!stmt) DatabaseError("The SQL holds no statement", owner);
    // A second statement would silently not run: refuse it (comments may follow).
    sqlite3_stmt* next = nullptr;
    // tail points just past the first statement: for "SELECT 1; SELECT 2" rest is 9, the length of
    // " SELECT 2".
    const int rest = static_cast<int>(SQL.data() + SQL.size() - tail);
    const int rc = sqlite3_prepare_v2(FHandle, tail, rest, &next, nullptr);
    sqlite3_finalize(next);
    if (rc != SQLITE_OK || next) DatabaseError("The SQL holds more than one statement", owner);
    return result;
}

// The reference is good until the cache is emptied, by Close or by new SQL arriving when 64
// statements are held, so finish with it before asking for another. SQL that fails to compile is
// not stored, as Prepare throws before the entry is made.
TSQLiteStatement& TSQLiteConnection::Cached(const String& SQL, const TComponent* Owner) {
    auto it = FCache.find(SQL);
    if (it == FCache.end()) {
        // Statements of a few shapes come back again and again; a cache that has
        // grown past them is dropped whole rather than tracked.
        if (FCache.size() >= 64) FCache.clear();
        it = FCache.emplace(SQL, Prepare(SQL, Owner)).first;
    }
    // The statement may have served another component before; its errors must name the present
    // one.
    it->second.FOwner = Owner ? Owner : this;
    // A reset keeps the old values, so they are cleared here; a parameter left unbound then reads
    // as NULL.
    sqlite3_clear_bindings(it->second.FStmt);
    return it->second;
}

} // namespace vcl
