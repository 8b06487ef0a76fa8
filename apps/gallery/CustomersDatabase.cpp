/*
 * Creates the customers table with its sample rows, in an SQLite file or on a PostgreSQL server,
 * and works out where the file lives. Both Ensure functions take the same path: inside one
 * transaction they look for the table, leave early when it is there, and otherwise create it and
 * insert the samples through bound parameters. A flag set as the last step of that transaction
 * becomes the result. CustomersServer holds the process-wide choice between the two stores and has
 * to be set before the data page is built, because its constructor reads it.
 */
#include "CustomersDatabase.h"

#include <vcldb/DB.h>

#include <cstdlib>

namespace gallery {

using namespace vcl;

namespace {

// One sample row, without the key, which the store assigns. A new column has to be added here, in
// CustomersColumns, in InsertColumns, in both placeholder lists and in both insert loops.
struct TCustomer {
    const char* FirstName;
    const char* LastName;
    const char* Address1;
    const char* Address2;
    const char* City;
    const char* State;
    const char* ZIP;
    Integer Quantity;
};

// An empty second address line is stored as an empty string, since every column is NOT NULL.
constexpr TCustomer SampleCustomers[] = {
    {"Ada", "Whitfield", "12 Orchard Lane", "Apartment 3", "Springfield", "IL", "62704", 3},
    {"Marcus", "Delgado", "450 Harbor Road", "", "Portland", "OR", "97205", 12},
    {"Priya", "Raman", "88 Birch Street", "Suite 200", "Austin", "TX", "78701", 7},
    {"Jonas", "Lindqvist", "3 Mill Pond Way", "", "Burlington", "VT", "05401", 1},
    {"Grace", "Okafor", "1200 Lakeview Drive", "Unit 14", "Madison", "WI", "53703", 25},
    {"Tomás", "Herrera", "77 Cactus Flat Road", "", "Tucson", "AZ", "85701", 4},
    {"Hannah", "Brooks", "9 Beacon Court", "", "Boston", "MA", "02108", 9},
    {"Kenji", "Sato", "2400 Pine Ridge Boulevard", "Floor 2", "Denver", "CO", "80202", 16},
};

// Column names match the address controls' field names, so the forms bind them
// as they stand. The key column comes first, per store.
constexpr const char* CustomersColumns = R"(
  FirstName VARCHAR(30) NOT NULL DEFAULT '',
  LastName VARCHAR(30) NOT NULL DEFAULT '',
  Address1 VARCHAR(60) NOT NULL DEFAULT '',
  Address2 VARCHAR(60) NOT NULL DEFAULT '',
  City VARCHAR(40) NOT NULL DEFAULT '',
  State VARCHAR(2) NOT NULL DEFAULT '',
  ZIP VARCHAR(10) NOT NULL DEFAULT '',
  Quantity INTEGER NOT NULL DEFAULT 0
))";

// CustomersColumns supplies the closing parenthesis. An INTEGER PRIMARY KEY in SQLite numbers rows
// by itself when an insert leaves ID out, as InsertCustomer does.
const String CreateCustomers =
    String("CREATE TABLE customers (ID INTEGER PRIMARY KEY,") + CustomersColumns;
// The server numbers new customers itself.
const String CreateServerCustomers =
    String("CREATE TABLE customers (ID serial PRIMARY KEY,") + CustomersColumns;

constexpr const char* InsertColumns = "INSERT INTO customers (FirstName, LastName, Address1, "
                                      "Address2, City, State, ZIP, Quantity) VALUES ";
const String InsertCustomer = String(InsertColumns) + "(?, ?, ?, ?, ?, ?, ?, ?)";
// PostgreSQL takes numbered placeholders where SQLite takes question marks; the order of the
// values is the same for both.
const String InsertServerCustomer = String(InsertColumns) + "($1, $2, $3, $4, $5, $6, $7, $8)";

bool HasCustomersTable(TSQLiteConnection& DB) {
    TSQLiteStatement s =
        DB.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'customers'");
    // The query yields a row only if the table exists, so having a row to step to is the answer.
    return s.Step();
}

} // namespace

std::optional<std::string>& CustomersServer() {
    // Made on the first call and shared by all callers through the reference. No value means the
    // file, while an empty string is a value and still means a server.
    static std::optional<std::string> server;
    return server;
}

bool EnsureCustomersTable(TPgConnection& DB) {
    bool created = false;
    DB.RunInTransaction([&] {
        // Two galleries starting at once: the second waits here, then finds the table.
        DB.Exec("SELECT pg_advisory_xact_lock(hashtext('velta-gallery customers'))");
        // to_regclass gives NULL for an unknown table, so "t" means missing. The check must follow
        // the lock, which is held until the transaction ends and so covers the inserts too.
        if (DB.Exec("SELECT to_regclass('customers') IS NULL").Text(0, 0) != "t") return;
        DB.ExecSQL(CreateServerCustomers);
        for (const TCustomer& c : SampleCustomers) {
            std::vector<TPgValue> values;
            for (const char* t :
                 {c.FirstName, c.LastName, c.Address1, c.Address2, c.City, c.State, c.ZIP})
                values.push_back(PgValue(String(t)));
            // Pushed last because Quantity is $8, after the seven texts.
            values.push_back(PgValue(Int64{c.Quantity}));
            DB.Exec(InsertServerCustomer, values);
        }
        created = true;
    });
    return created;
}

std::filesystem::path DataFolder() {
    // XDG base directories ignore relative paths.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Unset, empty and relative values all fall through to HOME: "data" is passed over, while
    // "/srv/data" gives "/srv/data/velta-samples".
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "velta-samples";
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        throw EInvalidOperation(
            "No folder for the gallery's data: set XDG_DATA_HOME or HOME to a folder");
    return std::filesystem::path(home) / ".local" / "share" / "velta-samples";
}

std::filesystem::path CustomersDatabaseFile() { return DataFolder() / "customers.db"; }

bool EnsureCustomersDatabase(const std::filesystem::path& File) {
    // With an error code the call reports failure without throwing, so the message can name the
    // folder. A folder that already exists is no error.
    std::error_code error;
    std::filesystem::create_directories(File.parent_path(), error);
    if (error)
        throw EInvalidOperation("Cannot create the folder \"" + File.parent_path().string() +
                                "\": " + error.message());
    bool created = false;
    try {
        TSQLiteConnection db(nullptr);
        db.SetDatabaseName(File.string());
        db.SetCreateIfMissing(true);
        db.Open();
        // Asked again inside the write lock, so two galleries starting at once fill
        // the table once.
        db.RunInTransaction([&] {
            if (HasCustomersTable(db)) return;
            db.ExecSQL(CreateCustomers);
            TSQLiteStatement insert = db.Prepare(InsertCustomer);
            for (const TCustomer& c : SampleCustomers) {
                const char* texts[] = {c.FirstName, c.LastName, c.Address1, c.Address2,
                                       c.City,      c.State,    c.ZIP};
                // SQLite counts parameters from 1. The seven texts take 1 to 7, which leaves
                // column at 8 for Quantity.
                int column = 1;
                for (const char* t : texts)
                    insert.Bind(column++, String(t));
                insert.BindInt64(column, c.Quantity);
                insert.Execute();
            }
            // Reached only after every insert succeeded; an exception on the way skips it.
            created = true;
        });
    } catch (const EDatabaseError& e) {
        // SQLite's words alone do not say which file.
        throw EDatabaseError(File.string() + ": " + e.Message());
    }
    return created;
}

} // namespace gallery
