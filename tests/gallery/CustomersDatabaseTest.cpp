/*
 * Checks where the gallery keeps its sample customers database and what becomes of that file on a
 * first run, on a later run, and when something else stands in its place. The cases take the path
 * under the fixture's Home, let EnsureCustomersDatabase work on it, and then look at the result
 * from outside, by SQL, through a table of their own or as raw bytes.
 */
#include "CustomersDatabase.h"
#include "GalleryTestSupport.h"

#include <vcldb/DB.h>

#include <fstream>

using namespace gallerytest;
using namespace vcl;

namespace {

class CustomersDatabase : public DataHomeTest {};

TEST_F(CustomersDatabase, TheDataFolderFollowsXdgDataHomeElseHome) {
    EXPECT_EQ(gallery::DataFolder(), Home.Path() / "velta-samples");
    EXPECT_EQ(gallery::CustomersDatabaseFile(), Home.Path() / "velta-samples" / "customers.db");
    TScopedEnv home("HOME", "/home/ada");
    // An empty or a relative XDG_DATA_HOME counts as not set, so the folder comes from HOME
    // instead.
    for (const char* ignored : {"", "relative/share"}) {
        TScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(gallery::DataFolder(), "/home/ada/.local/share/velta-samples") << ignored;
    }
    TScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    TScopedEnv noHome("HOME", nullptr);
    EXPECT_THROW(gallery::DataFolder(), EInvalidOperation);
}

TEST_F(CustomersDatabase, TheFirstRunCreatesTheTableWithSampleRowsInANewFolder) {
    const auto file = gallery::CustomersDatabaseFile();
    // The folder must be missing here, or the case would not show that the call creates it.
    ASSERT_FALSE(std::filesystem::exists(file.parent_path()));
    EXPECT_TRUE(gallery::EnsureCustomersDatabase(file));
    EXPECT_EQ(Scalar(file, "SELECT COUNT(*) FROM customers"), 8);
    // Counts the rows that break a rule, so 0 means that every sample row is fit to show.
    EXPECT_EQ(Scalar(file, "SELECT COUNT(*) FROM customers WHERE FirstName = '' OR City = '' "
                           "OR length(State) <> 2 OR ZIP = '' OR Quantity < 0"),
              0);

    // The columns are those the address controls and the data-aware spinner bind.
    TSQLiteConnection db(nullptr);
    db.SetDatabaseName(file.string());
    TSQLiteTable table(nullptr);
    table.SetConnection(&db);
    table.SetTableName("customers");
    table.Open();
    for (const char* name :
         {"FirstName", "LastName", "Address1", "Address2", "City", "State", "ZIP"})
        EXPECT_EQ(table.FieldByName(name)->DataType(), TFieldType::ftString) << name;
    EXPECT_EQ(table.FieldByName("Quantity")->DataType(), TFieldType::ftInteger);
}

TEST_F(CustomersDatabase, ALaterRunKeepsWhatTheUserChanged) {
    const auto file = gallery::CustomersDatabaseFile();
    gallery::EnsureCustomersDatabase(file);
    {
        // The block closes this connection before the next run opens the same file.
        TSQLiteConnection db(nullptr);
        db.SetDatabaseName(file.string());
        db.ExecSQL("UPDATE customers SET Quantity = 99 WHERE ID = 1; "
                   "DELETE FROM customers WHERE ID = 2");
    }
    // False means that nothing was created: the edited 99 stays, and the 8 rows less the deleted
    // one make 7.
    EXPECT_FALSE(gallery::EnsureCustomersDatabase(file));
    EXPECT_EQ(Scalar(file, "SELECT Quantity FROM customers WHERE ID = 1"), 99);
    EXPECT_EQ(Scalar(file, "SELECT COUNT(*) FROM customers"), 7);
}

TEST_F(CustomersDatabase, AFileThatIsNoDatabaseIsReportedAndLeftAlone) {
    const auto file = gallery::CustomersDatabaseFile();
    std::filesystem::create_directories(file.parent_path());
    const std::string text(4096, 'x');
    std::ofstream(file, std::ios::binary) << text;
    try {
        gallery::EnsureCustomersDatabase(file);
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        // rfind from position 0 matches only at the start, so the message has to begin with the
        // file's path.
        EXPECT_EQ(e.Message().rfind(file.string() + ": ", 0), 0u) << e.Message();
    }
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
}

TEST_F(CustomersDatabase, AFolderThatCannotBeMadeIsReported) {
    // A file stands where the folder should be.
    std::ofstream(Home.Path() / "velta-samples") << "in the way";
    EXPECT_THROW(gallery::EnsureCustomersDatabase(gallery::CustomersDatabaseFile()),
                 EInvalidOperation);
}

} // namespace
