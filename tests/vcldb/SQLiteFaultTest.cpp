// The SQLite table when the disk fails: a VFS over the default one fails the Nth
// read, write, sync or lock of an open, a post, an insert and a delete, for every
// N the operation reaches. Each time the error reaches the caller as
// EDatabaseError, the data set keeps the user's values, the file passes its
// integrity check and holds the old rows or the new ones, and the same operation
// goes through once the disk is well again.
#include "Fixtures.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

enum class TIo : std::uint8_t { Read, Write, Sync, Lock };

// The fault armed: the Nth call of one kind, counted over every file, fails.
struct TFaultPlan {
    TIo Kind = TIo::Read;
    int Code = SQLITE_OK;
    int FailAt = 0; // 0: none armed
    int Calls = 0;
    bool Fired = false;

    // The result the call of this kind gets instead of the real one, or SQLITE_OK.
    int Hit(TIo Io) {
        if (FailAt == 0 || Io != Kind || ++Calls != FailAt) return SQLITE_OK;
        Fired = true;
        return Code;
    }
};
TFaultPlan Plan;

struct TFaultFile {
    sqlite3_file Base;
    sqlite3_file* Real; // the default VFS's file, right behind this one
};

sqlite3_file* RealOf(sqlite3_file* F) { return reinterpret_cast<TFaultFile*>(F)->Real; }

int FaultClose(sqlite3_file* F) { return RealOf(F)->pMethods->xClose(RealOf(F)); }
int FaultRead(sqlite3_file* F, void* Buf, int Amt, sqlite3_int64 Ofs) {
    if (int rc = Plan.Hit(TIo::Read)) return rc;
    return RealOf(F)->pMethods->xRead(RealOf(F), Buf, Amt, Ofs);
}
int FaultWrite(sqlite3_file* F, const void* Buf, int Amt, sqlite3_int64 Ofs) {
    if (int rc = Plan.Hit(TIo::Write)) return rc;
    return RealOf(F)->pMethods->xWrite(RealOf(F), Buf, Amt, Ofs);
}
int FaultTruncate(sqlite3_file* F, sqlite3_int64 Size) {
    return RealOf(F)->pMethods->xTruncate(RealOf(F), Size);
}
int FaultSync(sqlite3_file* F, int Flags) {
    if (int rc = Plan.Hit(TIo::Sync)) return rc;
    return RealOf(F)->pMethods->xSync(RealOf(F), Flags);
}
int FaultFileSize(sqlite3_file* F, sqlite3_int64* Size) {
    return RealOf(F)->pMethods->xFileSize(RealOf(F), Size);
}
int FaultLock(sqlite3_file* F, int Level) {
    if (int rc = Plan.Hit(TIo::Lock)) return rc;
    return RealOf(F)->pMethods->xLock(RealOf(F), Level);
}
int FaultUnlock(sqlite3_file* F, int Level) {
    return RealOf(F)->pMethods->xUnlock(RealOf(F), Level);
}
int FaultCheckReservedLock(sqlite3_file* F, int* Out) {
    return RealOf(F)->pMethods->xCheckReservedLock(RealOf(F), Out);
}
int FaultFileControl(sqlite3_file* F, int Op, void* Arg) {
    return RealOf(F)->pMethods->xFileControl(RealOf(F), Op, Arg);
}
int FaultSectorSize(sqlite3_file* F) { return RealOf(F)->pMethods->xSectorSize(RealOf(F)); }
int FaultDeviceCharacteristics(sqlite3_file* F) {
    return RealOf(F)->pMethods->xDeviceCharacteristics(RealOf(F));
}

// Version 1 methods: SQLite then keeps to the rollback journal and plain reads.
const sqlite3_io_methods FaultMethods = {1,
                                         FaultClose,
                                         FaultRead,
                                         FaultWrite,
                                         FaultTruncate,
                                         FaultSync,
                                         FaultFileSize,
                                         FaultLock,
                                         FaultUnlock,
                                         FaultCheckReservedLock,
                                         FaultFileControl,
                                         FaultSectorSize,
                                         FaultDeviceCharacteristics,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr,
                                         nullptr};

sqlite3_vfs FaultVfs;

int FaultOpen(sqlite3_vfs* Vfs, const char* Name, sqlite3_file* F, int Flags, int* OutFlags) {
    auto* real = static_cast<sqlite3_vfs*>(Vfs->pAppData);
    auto* file = reinterpret_cast<TFaultFile*>(F);
    file->Real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = real->xOpen(real, Name, file->Real, Flags, OutFlags);
    file->Base.pMethods = file->Real->pMethods ? &FaultMethods : nullptr;
    return rc;
}

// Makes the faulty VFS the default for the test's lifetime.
struct TFaultVfsScope {
    TFaultVfsScope() {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        FaultVfs = *real;
        FaultVfs.zName = "vcldb-fault";
        FaultVfs.pAppData = real;
        FaultVfs.szOsFile = static_cast<int>(sizeof(TFaultFile)) + real->szOsFile;
        FaultVfs.xOpen = FaultOpen;
        FaultVfs.pNext = nullptr;
        sqlite3_vfs_register(&FaultVfs, 1);
    }
    ~TFaultVfsScope() { sqlite3_vfs_unregister(&FaultVfs); }
};

struct TFault {
    const char* Name;
    TIo Kind;
    int Code;
};
constexpr TFault Faults[] = {
    {"read SQLITE_IOERR_READ", TIo::Read, SQLITE_IOERR_READ},
    {"write SQLITE_IOERR_WRITE", TIo::Write, SQLITE_IOERR_WRITE},
    {"write SQLITE_FULL", TIo::Write, SQLITE_FULL},
    {"sync SQLITE_IOERR_FSYNC", TIo::Sync, SQLITE_IOERR_FSYNC},
    {"lock SQLITE_IOERR_LOCK", TIo::Lock, SQLITE_IOERR_LOCK},
    {"lock SQLITE_BUSY", TIo::Lock, SQLITE_BUSY},
};

enum class TOp : std::uint8_t { Open, Post, Insert, Delete };
constexpr std::pair<TOp, const char*> Ops[] = {
    {TOp::Open, "open"}, {TOp::Post, "post"}, {TOp::Insert, "insert"}, {TOp::Delete, "delete"}};

// The rows of the file, one text each, read outside the faulty VFS's plan.
std::string Rows(const fs::path& File, std::string& Integrity) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(File.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::string rows;
    auto each = [](void* Out, int N, char** Values, char**) {
        std::string& s = *static_cast<std::string*>(Out);
        for (int i = 0; i < N; ++i)
            s += std::string(Values[i] ? Values[i] : "NULL") + (i + 1 < N ? "," : ";");
        return 0;
    };
    Integrity.clear();
    sqlite3_exec(db, "PRAGMA integrity_check", each, &Integrity, nullptr);
    sqlite3_exec(db, "SELECT id, name, qty FROM people ORDER BY id", each, &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

constexpr const char* OldRows = "1,Ann,5;2,Bob,7;3,Cid,9;";

const char* NewRows(TOp Op) {
    switch (Op) {
    case TOp::Open:
        return OldRows;
    case TOp::Post:
        return "1,Ann,5;2,Changed,99;3,Cid,9;";
    case TOp::Insert:
        return "1,Ann,5;2,Bob,7;3,Cid,9;4,New,42;";
    case TOp::Delete:
        return "1,Ann,5;3,Cid,9;";
    }
    return "";
}

struct SQLiteFault : ::testing::Test {
    TFaultVfsScope Vfs;
    fs::path Dir, File;
    int Refused = 0; // failing calls that reached the caller as EDatabaseError

    void SetUp() override {
        Dir = fs::temp_directory_path() / ("vcldb-fault-" + std::to_string(getpid()));
        fs::remove_all(Dir);
        fs::create_directories(Dir);
        File = Dir / "test.db";
    }
    void TearDown() override { fs::remove_all(Dir); }

    void MakeFile() {
        fs::remove(File);
        fs::remove(File.string() + "-journal");
        sqlite3* db = nullptr;
        sqlite3_open(File.c_str(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT NOT NULL, qty INTEGER);"
                     "INSERT INTO people(name, qty) VALUES ('Ann', 5), ('Bob', 7), ('Cid', 9);",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Brings the table to just before Op: open on Bob, the user's values typed in.
    static void Prepare(TOp Op, TSQLiteTable& Table) {
        if (Op == TOp::Open) return;
        Table.Open();
        Table.Next();
        if (Op == TOp::Post) {
            Table.Edit();
            Table.FieldByName("name")->SetAsString("Changed");
            Table.FieldByName("qty")->SetAsInteger(99);
        } else if (Op == TOp::Insert) {
            Table.Append();
            Table.FieldByName("name")->SetAsString("New");
            Table.FieldByName("qty")->SetAsInteger(42);
        }
    }

    static void Run(TOp Op, TSQLiteTable& Table) {
        switch (Op) {
        case TOp::Open:
            Table.Open();
            break;
        case TOp::Post:
        case TOp::Insert:
            Table.Post();
            break;
        case TOp::Delete:
            Table.Delete();
            break;
        }
    }

    // What the data set shows after a refused Op: the user's values still there.
    static void ExpectKept(TOp Op, TSQLiteTable& Table) {
        switch (Op) {
        case TOp::Open:
            EXPECT_FALSE(Table.Active());
            break;
        case TOp::Post:
            EXPECT_EQ(Table.State(), TDataSetState::dsEdit);
            EXPECT_EQ(Table.FieldByName("name")->AsString(), "Changed");
            EXPECT_EQ(Table.FieldByName("qty")->AsInteger(), 99);
            break;
        case TOp::Insert:
            EXPECT_EQ(Table.State(), TDataSetState::dsInsert);
            EXPECT_EQ(Table.FieldByName("name")->AsString(), "New");
            EXPECT_EQ(Table.FieldByName("qty")->AsInteger(), 42);
            break;
        case TOp::Delete:
            EXPECT_EQ(Table.State(), TDataSetState::dsBrowse);
            EXPECT_EQ(Table.FieldByName("name")->AsString(), "Bob");
            break;
        }
    }

    // Every N of one fault for one operation; answers how many calls could fail.
    int Sweep(TOp Op, const TFault& Fault) {
        for (int n = 1; n < 1000; ++n) {
            SCOPED_TRACE("fails at call " + std::to_string(n));
            MakeFile();
            TComponent owner(nullptr);
            auto* conn = new TSQLiteConnection(&owner);
            conn->SetDatabaseName(File.string());
            auto* table = new TSQLiteTable(&owner);
            table->SetConnection(conn);
            table->SetTableName("people");
            Prepare(Op, *table);

            Plan = {Fault.Kind, Fault.Code, n, 0, false};
            bool refused = false;
            try {
                Run(Op, *table);
            } catch (const EDatabaseError& e) {
                refused = true;
                EXPECT_FALSE(e.Message().empty());
            }
            const bool fired = Plan.Fired;
            Plan = {};
            std::string integrity;
            const std::string rows = Rows(File, integrity);
            EXPECT_EQ(integrity, "ok;");
            if (!fired) {
                EXPECT_FALSE(refused);
                EXPECT_EQ(rows, NewRows(Op));
                return n - 1;
            }
            if (!refused) {
                // SQLite got over the failure on its own: then the change is whole.
                EXPECT_EQ(rows, NewRows(Op));
                continue;
            }
            ++Refused;
            ExpectKept(Op, *table);
            EXPECT_TRUE(rows == OldRows || rows == NewRows(Op)) << rows;
            if (rows != OldRows) continue;
            // The disk is well again: the same step goes through.
            EXPECT_NO_THROW(Run(Op, *table));
            EXPECT_EQ(Rows(File, integrity), NewRows(Op));
            if (::testing::Test::HasFailure()) return n;
        }
        ADD_FAILURE() << "the operation never ends";
        return 0;
    }
};

TEST_F(SQLiteFault, EveryFailingCallOfEveryOperation) {
    for (const auto& [op, opName] : Ops) {
        int total = 0;
        for (const TFault& fault : Faults) {
            SCOPED_TRACE(std::string(opName) + ", " + fault.Name);
            Refused = 0;
            const int points = Sweep(op, fault);
            std::printf("%-7s %-26s %3d failing calls, %3d refused\n", opName, fault.Name, points,
                        Refused);
            total += points;
            if (HasFailure()) return;
        }
        EXPECT_GT(total, 0) << opName;
    }
}

} // namespace
