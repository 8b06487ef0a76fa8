// The gallery's customers database: one SQLite file in the user's data folder, or
// a table on a PostgreSQL server; created with sample rows on the first run and
// never overwritten afterwards.
#pragma once

#include <vcl/SysUtils.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vcl {
class TPgConnection;
}

namespace gallery {

// $XDG_DATA_HOME/velta-samples when XDG_DATA_HOME is an absolute path, else
// ~/.local/share/velta-samples. Raises vcl::EInvalidOperation when neither
// XDG_DATA_HOME nor HOME names a folder.
std::filesystem::path DataFolder();

// The database file inside DataFolder().
std::filesystem::path CustomersDatabaseFile();

// Makes sure File holds the customers table: creates the folder, the file and
// the table with its sample rows when the table is missing, in one transaction,
// so a run that fails half-way leaves nothing behind. A table that exists is
// left exactly as it is. True when the table was created now. A file that is not
// a database raises vcl::EDatabaseError and stays untouched.
bool EnsureCustomersDatabase(const std::filesystem::path& File);

// The PostgreSQL server the gallery uses instead of the file (--database), as
// libpq's connection text (empty: libpq's defaults); none for the file.
std::optional<std::string>& CustomersServer();

// Makes sure the server holds the customers table, as EnsureCustomersDatabase does
// for the file: created with its sample rows when missing, in one transaction, an
// existing table left as it is. True when the table was created now.
bool EnsureCustomersTable(vcl::TPgConnection& DB);

} // namespace gallery
