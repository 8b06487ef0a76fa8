// Fuzz target of the SQLite column-type mapping from hostile schemas: the input
// completes "CREATE TABLE ", run as one statement in a private in-memory
// database; the table opens as a TSQLiteTable or is refused with EDatabaseError,
// every field reads its value and a new record posts or is refused in words.
#include <vcldb/DB.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    using namespace vcl;
    TComponent owner(nullptr);
    auto* db = new TSQLiteConnection(&owner);
    db->SetDatabaseName(":memory:");
    auto* table = new TSQLiteTable(&owner);
    table->SetConnection(db);
    try {
        // Prepare takes one statement only: the input cannot attach a file.
        db->Prepare("CREATE TABLE " + String(reinterpret_cast<const char*>(Data), Size)).Execute();
        TSQLiteStatement names = db->Prepare("SELECT name FROM sqlite_schema WHERE type = 'table'");
        if (!names.Step()) return 0;
        table->SetTableName(std::get<String>(names.Column(0)));
    } catch (const EDatabaseError&) {
        return 0;
    }
    auto readAll = [&] {
        for (Integer i = 0; i < table->Fields()->Count(); ++i)
            (void)table->Fields()->Fields(i)->AsString();
    };
    try {
        table->Open();
        readAll();
        table->Append();
        table->Post();
        readAll();
    } catch (const EDatabaseError&) {
    }
    return 0;
}
