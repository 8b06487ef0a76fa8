// What the gallery's tests share: a private folder for the user's data, so no
// test sees the real one or another test's files.
#pragma once

#include <vcldb/DB.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace gallerytest {

// Sets an environment variable for its lifetime, then restores the old value.
class TScopedEnv {
public:
    TScopedEnv(const char* Name, const char* Value) : FName(Name) {
        if (const char* old = std::getenv(Name)) FOld = old;
        if (Value)
            ::setenv(Name, Value, 1);
        else
            ::unsetenv(Name);
    }
    ~TScopedEnv() {
        if (FOld)
            ::setenv(FName.c_str(), FOld->c_str(), 1);
        else
            ::unsetenv(FName.c_str());
    }
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    std::string FName;
    std::optional<std::string> FOld;
};

// A fresh folder under the system's temporary one, removed with its contents.
class TTempFolder {
public:
    TTempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gallery-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
    }
    ~TTempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

// The first column of the first row SQL gives, read from File as another
// program would read it.
inline vcl::Int64 Scalar(const std::filesystem::path& File, const vcl::String& SQL) {
    vcl::TSQLiteConnection db(nullptr);
    db.SetDatabaseName(File.string());
    vcl::TSQLiteStatement s = db.Prepare(SQL);
    EXPECT_TRUE(s.Step()) << SQL;
    return s.ColumnInt64(0);
}
inline vcl::String ScalarText(const std::filesystem::path& File, const vcl::String& SQL) {
    vcl::TSQLiteConnection db(nullptr);
    db.SetDatabaseName(File.string());
    vcl::TSQLiteStatement s = db.Prepare(SQL);
    EXPECT_TRUE(s.Step()) << SQL;
    const vcl::TFieldValue v = s.Column(0);
    return std::holds_alternative<vcl::String>(v) ? std::get<vcl::String>(v) : vcl::String();
}

// XDG_DATA_HOME pointed at a fresh folder for one test.
class DataHomeTest : public ::testing::Test {
protected:
    TTempFolder Home;
    TScopedEnv DataHome{"XDG_DATA_HOME", Home.Path().c_str()};
};

} // namespace gallerytest
