// Data components in text forms: references between them, the memory data set's
// records, and a database file named relative to its form.
#include "Fixtures.h"

#include <vcl/classes/TextForm.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace vcl;
namespace fs = std::filesystem;

namespace {

// Loads data components from form text and checks that they find each other, open, and survive
// being written and read again. The first test uses this text, whose flat Records list is cut into
// records by the number of definitions: six values over three fields make two records. The second
// test puts a form and a database file in one folder and opens a table through them.
const char* const MemoryForm = R"(object Form1: TComponent
  object People: TMemDataSet
    Active = True
    FieldDefs = <
      item
        Name = 'ID'
        DataType = ftInteger
      end
      item
        Name = 'NAME'
        DataType = ftString
        Size = 10
      end
      item
        Name = 'OK'
        DataType = ftBoolean
      end>
    Records = (
      1
      'O''Neil'
      True
      2
      Null
      False)
  end
  object Source: TDataSource
    DataSet = People
  end
end
)";

} // namespace

TEST(DataForms, AMemoryDataSetLoadsWithItsRecordsAndASourceFindsIt) {
    std::unique_ptr<TComponent> form(ReadComponentText(MemoryForm, "memory.vfm"));
    auto* people = As<TMemDataSet>(form->FindComponent("People"));
    auto* source = As<TDataSource>(form->FindComponent("Source"));
    ASSERT_TRUE(people && source);
    EXPECT_EQ(source->DataSet(), people);
    // Active stands before FieldDefs and Records in the text, so opening has to wait until those
    // have been read.
    EXPECT_TRUE(people->Active());
    EXPECT_EQ(source->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(people->RecordCount(), 2);
    EXPECT_EQ(people->FieldByName("NAME")->AsString(), "O'Neil");
    EXPECT_EQ(people->FieldByName("NAME")->Size(), 10);

    // Written back the same way, and read again to the same records.
    const String text = WriteComponentText(form.get());
    EXPECT_NE(text.find("'O''Neil'"), String::npos) << text;
    std::unique_ptr<TComponent> again(ReadComponentText(text, "again.vfm"));
    auto* copy = As<TMemDataSet>(again->FindComponent("People"));
    // The second record holds Null and False, which shows that a null survives the round trip.
    copy->Last();
    EXPECT_TRUE(copy->FieldByName("NAME")->IsNull());
    EXPECT_FALSE(copy->FieldByName("OK")->AsBoolean());

    delete people; // the source lets go
    EXPECT_EQ(source->DataSet(), nullptr);
}

TEST(DataForms, ATableFindsItsDatabaseBesideTheForm) {
    // The process number keeps parallel runs apart, and the removal clears what an interrupted run
    // left behind.
    const fs::path dir = fs::temp_directory_path() / ("vcldb-form-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "forms");
    {
        // The connection lives only in this block, so it is gone before the form opens the same
        // file.
        TSQLiteConnection make(nullptr);
        make.SetCreateIfMissing(true);
        make.SetDatabaseName((dir / "forms" / "people.db").string());
        make.ExecSQL("CREATE TABLE people(id INTEGER PRIMARY KEY, name TEXT);"
                     "INSERT INTO people(name) VALUES ('Ann'), ('Bob');");
    }
    // The temporary stream is closed at the end of the statement, so the text is complete on disk
    // before it is read.
    std::ofstream((dir / "forms" / "people.vfm").string()) << R"(object Form1: TComponent
  object DB: TSQLiteConnection
    Connected = True
    DatabaseName = 'people.db'
  end
  object Table1: TSQLiteTable
    Active = True
    Connection = DB
    TableName = 'people'
  end
  object Source: TDataSource
    DataSet = Table1
  end
end
)";
    std::unique_ptr<TComponent> form(ReadComponentFile((dir / "forms" / "people.vfm").string()));
    auto* table = As<TSQLiteTable>(form->FindComponent("Table1"));
    EXPECT_TRUE(table->Active());
    EXPECT_EQ(table->RecordCount(), 2);
    EXPECT_EQ(As<TSQLiteConnection>(form->FindComponent("DB"))->FileName(),
              (dir / "forms" / "people.db").string());
    // The form says only 'people.db'. Resolving that against the working directory would look for
    // the file there.
    EXPECT_FALSE(fs::exists(fs::current_path() / "people.db"));
    // Destroying the form releases its connection before the folder is deleted.
    form.reset();
    fs::remove_all(dir);
}
