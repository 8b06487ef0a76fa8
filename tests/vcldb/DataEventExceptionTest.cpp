// An exception from a data event's handler, raised while the user types into a
// data-aware edit or moves in a grid, is reported once through
// Application->HandleException; the loop goes on, the record can be given up with
// Escape and edited again.
#include "Fixtures.h"

#include <vcl/Forms.h>
#include <vcl/backend/Headless.h>
#include <vcldb/DBCtrls.h>
#include <vcldb/DBGrids.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Arm and Act are plain function pointers, so a row can name a function or hold a lambda without
// captures. Whatever a row needs must therefore come in through the arguments.
struct TDataEventCase {
    // Also the first half of the expected message: it must equal the text the row's handler hands
    // to Fail, so "DataChange" expects "DataChange failed".
    const char* Name;
    // Installs a handler that fails while Failing is set.
    void (*Arm)(TDataSource& Source, TMemDataSet& People, const bool& Failing);
    // What the user does to raise it.
    void (*Act)(THeadlessWindowSystem& H, TForm& Form);
    // The record shown once the user gave up.
    const char* Shown = "Ann";
};

// Reads the flag when the event fires, not when the handler is installed. Clearing it silences a
// handler that stays in place.
void Fail(const bool& Failing, const char* What) {
    if (Failing) throw EInvalidOperation(String(What) + " failed");
}

// The input is addressed to the form's window, so the focus must already be on the edit meant to
// get it.
void TypeX(THeadlessWindowSystem& H, TForm& Form) {
    H.Type(Form.Handle(), "x");
    Application->ProcessMessages();
}

// Typing alone leaves the text in the edit. Tab moves the focus away, which makes the edit write
// its field and so fires the field's validate and change events.
void TypeAndLeave(THeadlessWindowSystem& H, TForm& Form) {
    TypeX(H, Form);
    H.Key(Form.Handle(), VK_TAB);
    Application->ProcessMessages();
}

// The focus change is processed before the key is sent, so the key meets a grid that already has
// the focus.
void GridKey(THeadlessWindowSystem& H, TForm& Form, Word Key) {
    As<TDBGrid>(Form.FindComponent("Grid"))->SetFocus();
    Application->ProcessMessages();
    H.Key(Form.Handle(), Key);
    Application->ProcessMessages();
}

// Typed into the edit, then down in the grid: the record is posted.
void TypeAndPost(THeadlessWindowSystem& H, TForm& Form) {
    TypeX(H, Form);
    GridKey(H, Form, VK_DOWN);
}

const TDataEventCase Cases[] = {
    {"DataChange",
     [](TDataSource& S, TMemDataSet&, const bool& F) {
         // Capturing the reference parameter by reference binds to the fixture's flag itself, so
         // the handler stays valid after Arm returns.
         S.SetOnDataChange([&F](TObject*, TField*) { Fail(F, "DataChange"); });
     },
     TypeX},
    {"StateChange",
     [](TDataSource& S, TMemDataSet&, const bool& F) {
         // The first typed character takes the data set from browsing to editing, and that change
         // of state is what raises the event.
         S.SetOnStateChange([&F](TObject*) { Fail(F, "StateChange"); });
     },
     TypeX},
    {"FieldValidate",
     [](TDataSource&, TMemDataSet& P, const bool& F) {
         P.FieldByName("NAME")->SetOnValidate([&F](TField*) { Fail(F, "FieldValidate"); });
     },
     TypeAndLeave},
    {"FieldChange",
     [](TDataSource&, TMemDataSet& P, const bool& F) {
         P.FieldByName("NAME")->SetOnChange([&F](TField*) { Fail(F, "FieldChange"); });
     },
     TypeAndLeave},
    {"NewRecord",
     [](TDataSource&, TMemDataSet& P, const bool& F) {
         P.SetOnNewRecord([&F](TDataSet*) { Fail(F, "NewRecord"); });
     },
     [](THeadlessWindowSystem& H, TForm& Form) { GridKey(H, Form, VK_INSERT); }},
    {"BeforePost",
     [](TDataSource&, TMemDataSet& P, const bool& F) {
         P.SetBeforePost([&F](TDataSet*) { Fail(F, "BeforePost"); });
     },
     TypeAndPost},
    {"AfterScroll",
     [](TDataSource&, TMemDataSet& P, const bool& F) {
         // This event comes after the move, so the failure does not undo it. Bob stays current,
         // which is why this row overrides Shown.
         P.SetAfterScroll([&F](TDataSet*) { Fail(F, "AfterScroll"); });
     },
     [](THeadlessWindowSystem& H, TForm& Form) { GridKey(H, Form, VK_DOWN); }, "Bob"},
};

class DataEventExceptions : public ::testing::TestWithParam<TDataEventCase> {
protected:
    THeadlessWindowSystem& H = Headless();
    std::unique_ptr<TMemDataSet> People = dbtest::MakePeople();
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    // Owned by the form and freed with it, so the pointer is dead once TearDown has reset Form.
    TDataSource* Source = new TDataSource(Form.get());
    std::vector<String> Errors;
    bool Failing = true;

    void SetUp() override {
        H.ResetCounters();
        // The handler captures the fixture while Application outlives it, so TearDown has to take
        // it off again.
        Application->SetOnException(
            [this](TObject*, const Exception& E) { Errors.push_back(E.Message()); });
        Form->SetBounds(10, 20, 300, 200);
        Source->SetDataSet(People.get());
        int top = 10;
        for (const char* field : {"NAME", "QTY"}) {
            auto* e = new TDBEdit(Form.get());
            e->SetName(String("edt") + field);
            e->SetBounds(10, top, 120, 23);
            e->SetParent(Form.get());
            e->SetDataSource(Source);
            e->SetDataField(field);
            top += 30;
        }
        auto* grid = new TDBGrid(Form.get());
        grid->SetName("Grid");
        grid->SetBounds(140, 10, 150, 150);
        grid->SetParent(Form.get());
        grid->SetDataSource(Source);
        Form->Show();
        Application->ProcessMessages();
        // Gives the typing actions their target; the grid actions move the focus themselves.
        As<TDBEdit>(Form->FindComponent("edtNAME"))->SetFocus();
        Application->ProcessMessages();
    }
    void TearDown() override {
        Application->SetOnException(nullptr);
        Form.reset();
        // Handles what is still queued now, so that it does not run into the next test.
        Application->ProcessMessages();
    }
};

// Test output names the case.
void PrintTo(const TDataEventCase& C, std::ostream* Out) { *Out << C.Name; }

} // namespace

TEST_P(DataEventExceptions, AreReportedAndTheRecordCanBeGivenUp) {
    const TDataEventCase& c = GetParam();
    // Armed only after SetUp, so binding, showing and focusing have already raised their events
    // without a failure.
    c.Arm(*Source, *People, Failing);
    c.Act(H, *Form);
    // Comparing the whole list checks the count as well as the text: a second report of the same
    // failure breaks it.
    EXPECT_EQ(Errors, std::vector<String>{String(c.Name) + " failed"});

    Failing = false;
    for (int i = 0; i < 3; ++i) {
        H.Key(Form->Handle(), VK_ESCAPE);
        Application->ProcessMessages();
    }
    // The AfterScroll row never began an edit, so Cancel must also be harmless while the data set
    // is browsing.
    People->Cancel();
    EXPECT_EQ(People->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(People->FieldByName("NAME")->AsString(), c.Shown);
    // And the edit takes input again.
    As<TDBEdit>(Form->FindComponent("edtNAME"))->SetFocus();
    TypeX(H, *Form);
    EXPECT_EQ(People->State(), TDataSetState::dsEdit);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, DataEventExceptions, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });
