// The peers' people(id, first, last, addr1, addr2, city, state, zip, qty) table of
// 100,000 rows: the peers' own file for the jobs that only read it, a copy made
// once in the temporary folder for those that write.
#pragma once

#include "BenchSupport.h"

#include <vcldb/DB.h>

#include <filesystem>
#include <string>

namespace bench {

inline constexpr int PeopleRows = 100000;

// The database file the writing jobs use, made on first use.
inline const std::string& PeopleDatabase() {
    static const std::string file = [] {
        const auto dir = std::filesystem::temp_directory_path() / "velta-bench";
        std::filesystem::create_directories(dir);
        const auto path = (dir / "people.db").string();
        vcl::TSQLiteConnection db(nullptr);
        db.SetCreateIfMissing(true);
        db.SetDatabaseName(path);
        db.ExecSQL(
            "CREATE TABLE IF NOT EXISTS people(id INTEGER PRIMARY KEY, first TEXT, last TEXT,"
            " addr1 TEXT, addr2 TEXT, city TEXT, state TEXT, zip TEXT, qty INTEGER)");
        vcl::TSQLiteStatement count = db.Prepare("SELECT count(*) FROM people");
        count.Step();
        if (count.ColumnInt64(0) != PeopleRows) {
            count.Reset();
            db.ExecSQL(
                "DELETE FROM people;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)"
                " INSERT INTO people SELECT i, 'First' || i, 'Last' || i, i || ' Main Street',"
                " 'Suite ' || (i % 100), 'City' || (i % 500), 'IL', printf('%05d', i % 99999),"
                " i % 1000 FROM n;");
        }
        return path;
    }();
    return file;
}

// The file the peers' run made (PeersDir()/people.db), for jobs that only read
// it; without it, the copy above.
inline std::string PeersPeopleDatabase() {
    const std::string peers = PeersDir() + "/people.db";
    return std::filesystem::exists(peers) ? peers : PeopleDatabase();
}

// The people table, open.
struct People {
    using Table_t = vcl::TSQLiteTable;
    vcl::TSQLiteConnection DB{nullptr};
    vcl::TSQLiteTable Table{nullptr};
    explicit People(const std::string& File = PeopleDatabase()) {
        DB.SetDatabaseName(File);
        Table.SetConnection(&DB);
        Table.SetTableName("people");
        Table.Open();
    }
};

// The same table on the PostgreSQL server libpq's environment names (PGHOST):
// the one the peers' run made there, else made now with the same rows.
struct PgPeople {
    using Table_t = vcl::TPgTable;
    vcl::TPgConnection DB{nullptr};
    vcl::TPgTable Table{nullptr};
    PgPeople() {
        DB.ExecSQL("CREATE TABLE IF NOT EXISTS people(id INTEGER PRIMARY KEY, first TEXT, last "
                   "TEXT, addr1 TEXT, addr2 TEXT, city TEXT, state TEXT, zip TEXT, qty INTEGER)");
        if (DB.Exec("SELECT count(*) = 100000 FROM people").Text(0, 0) != "t")
            DB.ExecSQL("BEGIN; DELETE FROM people; INSERT INTO people SELECT i, 'First' || i, "
                       "'Last' || i, i || ' Main Street', 'Suite ' || (i % 100), "
                       "'City' || (i % 500), 'IL', lpad((i % 99999)::text, 5, '0'), i % 1000 "
                       "FROM generate_series(1, 100000) i; COMMIT");
        Table.SetConnection(&DB);
        Table.SetTableName("people");
        Table.Open();
    }
};

} // namespace bench
