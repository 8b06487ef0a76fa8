// The peers' people(id, first, last, addr1, addr2, city, state, zip, qty) table of
// 100,000 rows, made once in the temporary folder, and the process's memory.
#pragma once

#include <vcldb/DB.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

inline constexpr int PeopleRows = 100000;

// The database file, made on first use.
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

// The people table, open.
struct People {
    vcl::TSQLiteConnection DB{nullptr};
    vcl::TSQLiteTable Table{nullptr};
    People() {
        DB.SetDatabaseName(PeopleDatabase());
        Table.SetConnection(&DB);
        Table.SetTableName("people");
        Table.Open();
    }
};

// Resident memory now ("VmRSS:") and at its peak ("VmHWM:"), in KiB.
inline long StatusKiB(const char* Key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(Key, 0) == 0) return std::stol(line.substr(std::string(Key).size()));
    return 0;
}

} // namespace bench
