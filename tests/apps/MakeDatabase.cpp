// make_database FILE SQL: a new SQLite database FILE, replacing an old one, made by
// the statements of the text file SQL. The velta run tests on data start from it.
#include <vcldb/DB.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_database FILE SQL\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "make_database: cannot open " << argv[2] << '\n';
        return 2;
    }
    std::ostringstream sql;
    sql << in.rdbuf();
    try {
        std::filesystem::remove(argv[1]);
        vcl::TSQLiteConnection db(nullptr);
        db.SetCreateIfMissing(true);
        db.SetDatabaseName(argv[1]);
        db.ExecSQL(sql.str());
    } catch (const std::exception& e) {
        std::cerr << "make_database: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
