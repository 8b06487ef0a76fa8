// The fixture of the PostgreSQL cases: a real server named by libpq's environment
// (scripts/with-postgres.sh makes one); without PGHOST the cases are skipped. Each
// case works in a schema of its own, so cases run side by side.
#pragma once

#include "Fixtures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace pgtest {

using namespace vcl;

struct Pg : ::testing::Test {
    TComponent Form{nullptr};
    std::unique_ptr<TPgConnection> Admin;
    String Schema;
    int Names = 0;

    void SetUp() override {
        if (!std::getenv("PGHOST")) GTEST_SKIP() << "no server: run under scripts/with-postgres.sh";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Schema = "vcldb_" + std::to_string(getpid()) + "_" + info->name();
        // A parameterised case's name holds a '/'.
        for (char& c : Schema)
            c = std::isalnum(static_cast<unsigned char>(c)) ? std::tolower(c) : '_';
        Admin = std::make_unique<TPgConnection>(nullptr);
        // In the connection's text, so that a session connected again has it too.
        Admin->SetConnectionString(SearchPath());
        Admin->ExecSQL("DROP SCHEMA IF EXISTS " + Schema + " CASCADE; CREATE SCHEMA " + Schema);
    }
    void TearDown() override {
        Form.DestroyComponents();
        if (Admin) Admin->ExecSQL("DROP SCHEMA IF EXISTS " + Schema + " CASCADE");
    }

    String SearchPath() const { return "options='-c search_path=" + Schema + "'"; }
    // A connection of its own (another user, as far as the server knows).
    TPgConnection* Connection() {
        auto* c = new TPgConnection(&Form);
        c->SetName("DB" + IntToStr(++Names));
        c->SetConnectionString(SearchPath());
        return c;
    }
    TPgTable* Table(const String& Name, TPgConnection* DB = nullptr, bool Open = true) {
        auto* t = new TPgTable(&Form);
        t->SetName("Table" + IntToStr(++Names));
        t->SetConnection(DB ? DB : Connection());
        t->SetTableName(Name);
        if (Open) t->Open();
        return t;
    }
    // One value read by the admin's session, as text ('<null>' for null).
    String Scalar(const String& SQL) {
        TPgResult r = Admin->Exec("SELECT (" + SQL + ")::text");
        return r.IsNull(0, 0) ? "<null>" : String(r.Text(0, 0));
    }
    void People() {
        Admin->ExecSQL("CREATE TABLE people(id serial PRIMARY KEY, name varchar(20) NOT NULL, "
                       "qty integer DEFAULT 5, code text UNIQUE);"
                       "INSERT INTO people(name, qty, code) VALUES ('Ann', 1, 'a'), "
                       "('Bob', 2, 'b'), ('Cid', 3, 'c')");
    }
};

inline String ErrorOf(const std::function<void()>& Body) {
    try {
        Body();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return "(no error)";
}

inline bool Has(const String& Text, const char* Part) { return Text.find(Part) != String::npos; }

} // namespace pgtest
