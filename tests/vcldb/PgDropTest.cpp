// The session with the server dropped before, during and after a post: the server
// stopped (fast or immediate) or the backend ended by another session. Each time the
// error reaches the caller as EDatabaseError, a refused post keeps the user's values
// in edit state, the table holds the old row or the new one, and once the server is
// back Connected := True connects again and the values post.
#include "PgFixture.h"

using namespace vcl;
using namespace pgtest;

namespace {

enum class TDrop { Terminate, StopFast, StopImmediate };
enum class TWhen { BeforePost, DuringPost, AfterPost };

struct DropCase {
    TDrop Drop;
    TWhen When;
    const char* Name;
};

const DropCase DropCases[] = {
    {TDrop::Terminate, TWhen::BeforePost, "TerminatedBeforePost"},
    {TDrop::Terminate, TWhen::DuringPost, "TerminatedDuringPost"},
    {TDrop::Terminate, TWhen::AfterPost, "TerminatedAfterPost"},
    {TDrop::StopFast, TWhen::BeforePost, "StoppedFastBeforePost"},
    {TDrop::StopFast, TWhen::DuringPost, "StoppedFastDuringPost"},
    {TDrop::StopFast, TWhen::AfterPost, "StoppedFastAfterPost"},
    {TDrop::StopImmediate, TWhen::BeforePost, "StoppedImmediateBeforePost"},
    {TDrop::StopImmediate, TWhen::DuringPost, "StoppedImmediateDuringPost"},
    {TDrop::StopImmediate, TWhen::AfterPost, "StoppedImmediateAfterPost"},
};

// Test output names the case.
void PrintTo(const DropCase& C, std::ostream* Out) { *Out << C.Name; }

const char* Mode(TDrop Drop) { return Drop == TDrop::StopFast ? "fast" : "immediate"; }

// Pg's cases with the cluster's pg_ctl at hand (scripts/with-postgres.sh names it);
// whatever a case leaves, the next finds the server running.
struct PgServer : Pg {
    String PgCtl;

    void SetUp() override {
        Pg::SetUp();
        if (IsSkipped()) return;
        const char* ctl = std::getenv("VELTA_PG_CTL");
        if (!ctl) GTEST_SKIP() << "no pg_ctl for the server: run under scripts/with-postgres.sh";
        PgCtl = ctl;
    }
    void TearDown() override {
        if (!PgCtl.empty() && !Running()) Start();
        Pg::TearDown();
    }
    // pg_ctl's exit code.
    int Ctl(const String& Args) const {
        return std::system((PgCtl + " " + Args + " >/dev/null 2>&1").c_str());
    }
    bool Running() const { return Ctl("status") == 0; }
    void Stop(TDrop Drop) { ASSERT_EQ(Ctl("-w -m " + String(Mode(Drop)) + " stop"), 0); }
    // Starts the server and connects the admin's session again.
    void Start() {
        ASSERT_EQ(Ctl("-w start"), 0);
        Admin->SetConnected(false);
        Admin->SetConnected(true);
    }
    String Backend(TPgConnection* DB) {
        TPgResult r = DB->Exec("SELECT pg_backend_pid()::text");
        return String(r.Text(0, 0));
    }
    String Row(int Id) {
        return Scalar("SELECT name || '|' || qty FROM people WHERE id = " + IntToStr(Id));
    }
};

struct PgDropped : PgServer, ::testing::WithParamInterface<DropCase> {
    // Ends the backend Pid and waits until it is gone, or stops the server.
    void Drop(const String& Pid) {
        if (GetParam().Drop != TDrop::Terminate) return Stop(GetParam().Drop);
        ASSERT_EQ(Scalar("pg_terminate_backend(" + Pid + ")"), "true");
        while (Scalar("SELECT count(*) FROM pg_stat_activity WHERE pid = " + Pid) != "0") {
        }
    }
    // A trigger on people that drops the session in the middle of an update: the
    // backend ends itself, or has the server stopped, then waits to be ended.
    void DropInTrigger() {
        const String drop = GetParam().Drop == TDrop::Terminate
                                ? String("PERFORM pg_terminate_backend(pg_backend_pid())")
                                : "COPY (SELECT 1) TO PROGRAM '" + PgCtl + " -W -m " +
                                      Mode(GetParam().Drop) + " stop >/dev/null 2>&1'";
        Admin->ExecSQL("CREATE FUNCTION drop_session() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "BEGIN " +
                       drop +
                       "; LOOP PERFORM pg_sleep(1); END LOOP; END $$; "
                       "CREATE TRIGGER drop_session BEFORE UPDATE ON people "
                       "FOR EACH ROW EXECUTE FUNCTION drop_session()");
    }
};

} // namespace

TEST_P(PgDropped, TheErrorReachesTheCallerAndTheValuesPostOnceConnectedAgain) {
    const DropCase& c = GetParam();
    const bool stopped = c.Drop != TDrop::Terminate;
    People();
    TPgConnection* db = Connection();
    TPgTable* t = Table("people", db);
    const String pid = Backend(db);
    auto edit = [&](const char* Name, int Qty) {
        t->Edit();
        t->FieldByName("name")->SetAsString(Name);
        t->FieldByName("qty")->SetAsInteger(Qty);
    };
    auto editing = [&](const char* Name, int Qty) {
        EXPECT_EQ(t->State(), TDataSetState::dsEdit);
        EXPECT_EQ(t->FieldByName("name")->AsString(), Name);
        EXPECT_EQ(t->FieldByName("qty")->AsInteger(), Qty);
    };
    String old = "Ann|1";

    String error;
    switch (c.When) {
    case TWhen::BeforePost:
        edit("Unsaved", 40);
        Drop(pid);
        error = ErrorOf([&] { t->Post(); });
        break;
    case TWhen::DuringPost:
        DropInTrigger();
        edit("Unsaved", 40);
        error = ErrorOf([&] { t->Post(); });
        break;
    case TWhen::AfterPost:
        edit("Posted", 20);
        t->Post();
        old = "Posted|20";
        Drop(pid);
        // Reading finds the loss and leaves the record shown.
        error = ErrorOf([&] { t->Refresh(); });
        EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
        EXPECT_EQ(t->FieldByName("name")->AsString(), "Posted");
        edit("Unsaved", 40);
        EXPECT_TRUE(Has(ErrorOf([&] { t->Post(); }), "set Connected to connect again"));
        break;
    }
    EXPECT_TRUE(Has(error, "Lost the connection to the server")) << error;
    EXPECT_TRUE(error.starts_with(t->Name() + ": ")) << error;
    EXPECT_FALSE(db->Connected());
    editing("Unsaved", 40);

    if (stopped) {
        // The server stops by itself in the trigger: wait until it is down.
        if (c.When == TWhen::DuringPost) Ctl("-w -m immediate stop");
        EXPECT_FALSE(Running());
        const String down = ErrorOf([&] { db->SetConnected(true); });
        EXPECT_TRUE(Has(down, "Cannot connect to the server")) << down;
        EXPECT_FALSE(db->Connected());
        editing("Unsaved", 40);
        Start();
    }
    EXPECT_EQ(Row(1), old);
    if (c.When == TWhen::DuringPost) Admin->ExecSQL("DROP TRIGGER drop_session ON people");

    db->SetConnected(true);
    EXPECT_TRUE(db->Connected());
    t->Post();
    EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Row(1), "Unsaved|40");
    t->Next();
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Bob");
}

INSTANTIATE_TEST_SUITE_P(PgDrop, PgDropped, ::testing::ValuesIn(DropCases),
                         [](const auto& Info) { return String(Info.param.Name); });

TEST_F(PgServer, ATransactionLostWithTheSessionIsUndoneInTheRecordsShown) {
    People();
    TPgConnection* db = Connection();
    TPgTable* t = Table("people", db);
    db->StartTransaction();
    t->Edit();
    t->FieldByName("name")->SetAsString("In transaction");
    t->Post();
    Stop(TDrop::StopFast);
    EXPECT_TRUE(Has(ErrorOf([&] { db->Commit(); }), "Lost the connection to the server"));
    EXPECT_FALSE(db->InTransaction());
    Start();
    EXPECT_EQ(Row(1), "Ann|1");
    db->SetConnected(true);
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Ann");
}

TEST_F(PgServer, ReadsRefusedAfterALossLeaveTheRecordsShown) {
    People();
    TPgConnection* db = Connection();
    TPgTable* t = Table("people", db);
    auto* q = new TPgQuery(&Form);
    q->SetName("Names");
    q->SetConnection(db);
    q->SQL()->SetText("SELECT name FROM people ORDER BY id");
    q->Open();
    t->Next();
    q->Next();
    Stop(TDrop::StopImmediate);
    EXPECT_TRUE(Has(ErrorOf([&] { t->First(); }), "Lost the connection to the server"));
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Bob");
    EXPECT_EQ(t->RecNo(), 2);
    EXPECT_TRUE(Has(ErrorOf([&] { q->Refresh(); }), "set Connected to connect again"));
    EXPECT_EQ(q->Fields()->Fields(0)->AsString(), "Bob");
    EXPECT_EQ(q->RecNo(), 2);
    // The query's rows are at hand: it still moves among them.
    q->Next();
    EXPECT_EQ(q->Fields()->Fields(0)->AsString(), "Cid");

    Start();
    db->SetConnected(true);
    t->First();
    EXPECT_EQ(t->FieldByName("name")->AsString(), "Ann");
    EXPECT_EQ(q->RecNo(), 3);
}
