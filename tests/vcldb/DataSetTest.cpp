// TDataSet through the memory data set: states, events, navigation and editing.
#include "Fixtures.h"

#include <gtest/gtest.h>

using namespace vcl;
using dbtest::MakePeople;

namespace {

using Log = std::vector<std::string>;

// Appends the name of every data set event it fires to Out.
void TraceEvents(TDataSet& DS, Log& Out) {
    // Builds one handler per event. Name is copied as a pointer, which is sound because the
    // arguments are literals; Out is shared, so all events land in one list in the order they
    // fire.
    auto add = [&Out](const char* Name) {
        return [&Out, Name](TDataSet*) { Out.push_back(Name); };
    };
    // Only the Before and After events are taken over. OnNewRecord stays free for a test to set
    // itself.
    DS.SetBeforeOpen(add("BeforeOpen"));
    DS.SetAfterOpen(add("AfterOpen"));
    DS.SetBeforeClose(add("BeforeClose"));
    DS.SetAfterClose(add("AfterClose"));
    DS.SetBeforeInsert(add("BeforeInsert"));
    DS.SetAfterInsert(add("AfterInsert"));
    DS.SetBeforeEdit(add("BeforeEdit"));
    DS.SetAfterEdit(add("AfterEdit"));
    DS.SetBeforePost(add("BeforePost"));
    DS.SetAfterPost(add("AfterPost"));
    DS.SetBeforeCancel(add("BeforeCancel"));
    DS.SetAfterCancel(add("AfterCancel"));
    DS.SetBeforeDelete(add("BeforeDelete"));
    DS.SetAfterDelete(add("AfterDelete"));
    DS.SetBeforeScroll(add("BeforeScroll"));
    DS.SetAfterScroll(add("AfterScroll"));
}

// Moves the cursor: afterwards the data set stands at its end with Eof set. Each name is followed
// by a space, also the last one.
String Names(TDataSet& DS) {
    String s;
    for (DS.First(); !DS.Eof(); DS.Next())
        s += DS.FieldByName("NAME")->AsString() + " ";
    return s;
}

} // namespace

TEST(DataSet, LifeCycleRunsTheEventsInOrder) {
    auto ds = MakePeople();
    // The sample data set comes open. Closing it before the handlers are installed keeps this
    // close out of the log.
    ds->Close();
    Log log;
    TraceEvents(*ds, log);

    ds->Open();
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    ds->Edit();
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    ds->FieldByName("NAME")->SetAsString("Ada");
    ds->Post();
    ds->Insert();
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    ds->Cancel();
    ds->Delete();
    ds->Close();
    EXPECT_EQ(ds->State(), TDataSetState::dsInactive);

    // Opening has an AfterScroll but no BeforeScroll, as there is no record to leave. Insert and
    // Delete wrap a pair of scroll events, with BeforeScroll after their own Before event and
    // AfterScroll last. Edit, Post, Cancel and Close do not scroll.
    EXPECT_EQ(log,
              (Log{"BeforeOpen", "AfterOpen", "AfterScroll", "BeforeEdit", "AfterEdit",
                   "BeforePost", "AfterPost", "BeforeInsert", "BeforeScroll", "AfterInsert",
                   "AfterScroll", "BeforeCancel", "AfterCancel", "BeforeDelete", "BeforeScroll",
                   "AfterDelete", "AfterScroll", "BeforeClose", "AfterClose"}));
}

TEST(DataSet, NavigatesWithBofEofAndRecNo) {
    auto ds = MakePeople();
    // Bof already holds on opening, without an attempt to move before the first record.
    EXPECT_TRUE(ds->Bof());
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(Names(*ds), "Ann Bob Cid ");
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 3); // Next at the end stays on the last record

    // MoveBy returns the steps really made. From record 3 only two lead back, so -10 gives -2 and
    // sets Bof; below, 10 from record 1 gives 2 and sets Eof.
    EXPECT_EQ(ds->MoveBy(-10), -2);
    EXPECT_TRUE(ds->Bof());
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Ann");
    EXPECT_EQ(ds->MoveBy(0), 0);
    EXPECT_EQ(ds->MoveBy(10), 2);
    EXPECT_TRUE(ds->Eof());

    ds->Last();
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Cid");
    ds->Prior();
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 2);

    ds->SetRecNo(1);
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Ann");
    // Record numbers run from 1 to RecordCount, so 4 is refused with three records.
    EXPECT_THROW(ds->SetRecNo(4), EDatabaseError);
}

TEST(DataSet, EmptyAndClosedDataSetsAnswerSafely) {
    TMemDataSet ds(nullptr);
    EXPECT_EQ(ds.RecNo(), 0);
    EXPECT_EQ(ds.RecordCount(), 0);
    // On a closed data set the counters answer 0, but navigation throws.
    EXPECT_THROW(ds.First(), EDatabaseError);
    EXPECT_THROW(ds.Open(), EDatabaseError); // no field definitions
    EXPECT_FALSE(ds.Active());

    ds.FieldDefs()->Add("A", TFieldType::ftInteger);
    // Also leaves the data set open, so no call to Open follows.
    ds.CreateDataSet();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Bof());
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 0);
    // With no current record a field reads as null instead of throwing.
    EXPECT_TRUE(ds.FieldByName("A")->IsNull());
    EXPECT_EQ(ds.MoveBy(1), 0);
    // Moving in an empty data set is harmless and returns 0, whereas deleting needs a record and
    // throws.
    EXPECT_THROW(ds.Delete(), EDatabaseError);

    // Edit on an empty data set inserts.
    ds.Edit();
    EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
    ds.FieldByName("A")->SetAsInteger(1);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_FALSE(ds.IsEmpty());
}

TEST(DataSet, PostKeepsAndCancelRestores) {
    auto ds = MakePeople();
    // The field object reads whatever record is current, so one pointer serves across edits and
    // moves while the data set stays open.
    TField* name = ds->FieldByName("NAME");
    ds->Edit();
    name->SetAsString("Ada");
    EXPECT_TRUE(ds->Modified());
    ds->Cancel();
    EXPECT_EQ(name->AsString(), "Ann");
    EXPECT_FALSE(ds->Modified());

    ds->Edit();
    name->SetAsString("Ada");
    ds->Post();
    // Going away and back makes the check read the stored record and not what the edit left
    // behind.
    ds->Last();
    ds->First();
    EXPECT_EQ(name->AsString(), "Ada");
}

TEST(DataSet, InsertGoesBeforeTheCurrentRecordAndAppendAtTheEnd) {
    auto ds = MakePeople();
    ds->Next(); // Bob
    ds->Insert();
    // A new record has no number until it is posted.
    EXPECT_EQ(ds->RecNo(), 0);
    EXPECT_TRUE(ds->FieldByName("NAME")->IsNull());
    ds->FieldByName("NAME")->SetAsString("Ben");
    ds->Post();
    // Ben takes Bob's place as number 2 and pushes Bob to 3.
    EXPECT_EQ(ds->RecNo(), 2);
    ds->Append();
    ds->FieldByName("NAME")->SetAsString("Zoe");
    ds->Post();
    // Append ignores the current position: from record 2 the new one still goes last, as number 5
    // of 5.
    EXPECT_EQ(ds->RecNo(), 5);
    EXPECT_EQ(Names(*ds), "Ann Ben Bob Cid Zoe ");

    // A cancelled insert returns to the record that was current.
    ds->SetRecNo(3);
    // Record 3 is Bob by now, since Ben was put in before him.
    ds->Insert();
    ds->FieldByName("NAME")->SetAsString("Nobody");
    ds->Cancel();
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Bob");
    EXPECT_EQ(ds->RecordCount(), 5);
}

TEST(DataSet, DeleteMovesToTheNextRecordOrThePriorAtTheEnd) {
    auto ds = MakePeople();
    ds->Delete();
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Bob");
    ds->Last();
    // Cid has no successor, so the cursor falls back to Bob, the only record left.
    ds->Delete();
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Bob");
    ds->Delete();
    EXPECT_TRUE(ds->IsEmpty());
    EXPECT_TRUE(ds->Bof() && ds->Eof());
    EXPECT_TRUE(ds->FieldByName("NAME")->IsNull());

    // Delete while inserting only drops the new record.
    ds->Append();
    ds->Delete();
    // The same call on an empty data set that is only browsing throws; here it acts as a cancel
    // and leaves the count at 0.
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds->RecordCount(), 0);
}

TEST(DataSet, LeavingARecordPostsItWhenModifiedAndCancelsOtherwise) {
    auto ds = MakePeople();
    ds->Edit();
    ds->FieldByName("NAME")->SetAsString("Ada");
    ds->Next();
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    ds->First();
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Ada");

    Log log;
    // Traced only from here on, so the posted edit above is not in the log.
    TraceEvents(*ds, log);
    ds->Edit();
    ds->Next();
    // The record was not modified, so Next cancels the edit before it scrolls; no post event
    // appears.
    EXPECT_EQ(log, (Log{"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeScroll",
                        "AfterScroll"}));

    // New records whose only values came from OnNewRecord are not kept either.
    ds->SetOnNewRecord([](TDataSet* D) { D->FieldByName("QTY")->SetAsInteger(1); });
    ds->Append();
    EXPECT_EQ(ds->FieldByName("QTY")->AsInteger(), 1);
    // Values set by OnNewRecord do not count as modifications, and this flag decides between post
    // and cancel when the record is left.
    EXPECT_FALSE(ds->Modified());
    ds->First();
    EXPECT_EQ(ds->RecordCount(), 3);
}

TEST(DataSet, CloseInEditStatePostsAndARefusedPostKeepsItOpenWithTheValues) {
    auto ds = MakePeople();
    ds->Edit();
    ds->FieldByName("NAME")->SetAsString("Ada");
    ds->Close();
    ds->Open();
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Ada");

    // Stays installed to the end of the test, so the last Close succeeds only because it does not
    // post.
    ds->SetBeforePost([](TDataSet*) { throw EDatabaseError("no"); });
    ds->Edit();
    ds->FieldByName("NAME")->SetAsString("Eve");
    // Close posts first, and the exception stops it before anything is closed. State and values
    // survive, so the user can correct the record or cancel it.
    EXPECT_THROW(ds->Close(), EDatabaseError);
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_EQ(ds->FieldByName("NAME")->AsString(), "Eve");

    // Without changes a record in edit state is cancelled and the data set closes.
    ds->Cancel();
    ds->Edit();
    ds->Close();
    EXPECT_FALSE(ds->Active());
}

TEST(DataSet, ErrorsNameTheDataSetAndTheField) {
    auto ds = MakePeople();
    TField* name = ds->FieldByName("name"); // names compare without case
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(ds->FindField("NOPE"), nullptr);

    // Runs the call and returns its error text, or "no error" when nothing was thrown. The literal
    // is wrapped in String because both returns must have the same type. Exceptions of other kinds
    // pass through and fail the test.
    auto message = [](auto&& Fn) {
        try {
            Fn();
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return String("no error");
    };
    EXPECT_EQ(message([&] { ds->FieldByName("NOPE"); }), "People: Field 'NOPE' not found");
    EXPECT_EQ(message([&] { name->SetAsString("x"); }),
              "People: Dataset not in edit or insert mode");
    EXPECT_EQ(message([&] { ds->Post(); }), "People: Dataset not in edit or insert mode");
    // Without a name the message loses its "People: " prefix, colon included.
    ds->SetName("");
    EXPECT_EQ(message([&] { name->Clear(); }), "Dataset not in edit or insert mode");

    ds->SetName("People");
    ds->SetReadOnly(true);
    EXPECT_FALSE(ds->CanModify());
    EXPECT_FALSE(name->CanModify());
    // The read-only check comes when an edit is started, so the data set never leaves the browse
    // state.
    EXPECT_EQ(message([&] { ds->Edit(); }), "People: Cannot modify a read-only dataset");
    EXPECT_THROW(ds->Append(), EDatabaseError);
    EXPECT_THROW(ds->Delete(), EDatabaseError);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);

    ds->SetReadOnly(false);
    ds->FieldByName("ID")->SetReadOnly(true);
    // A read-only field does not keep the record from being edited; only the write to that field
    // is refused.
    ds->Edit();
    EXPECT_EQ(message([&] { ds->FieldByName("ID")->SetAsInteger(5); }),
              "Field 'ID' cannot be modified");
    ds->Close();
    EXPECT_EQ(message([&] { ds->First(); }),
              "People: Cannot perform this operation on a closed dataset");
}

TEST(DataSet, GetFieldNamesAppendsInRecordOrder) {
    auto ds = MakePeople();
    TStringList names;
    names.Add("keep");
    ds->GetFieldNames(&names);
    // The names are added after what the list already holds, so a caller who wants only the fields
    // has to clear it first.
    EXPECT_EQ(names.CommaText(), "keep,ID,NAME,QTY,PRICE");
    ds->Close();
    names.Clear();
    ds->GetFieldNames(&names); // from the definitions
    EXPECT_EQ(names.CommaText(), "ID,NAME,QTY,PRICE");
}

TEST(DataSet, RequiredFieldsRefuseThePostAndAskForFocus) {
    dbtest::LinkedPeople people;
    auto& ds = people.DS;
    auto& link = people.Link;
    // Set on the field of the open data set; the value is checked by Post and not while the record
    // is being filled.
    ds->FieldByName("NAME")->SetRequired(true);

    ds->Append();
    ds->FieldByName("QTY")->SetAsInteger(4);
    try {
        ds->Post();
        FAIL() << "posted a record without a required value";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'NAME' must have a value");
    }
    // The refused post leaves the insert open with QTY still 4, so the user need only add the
    // missing name.
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    EXPECT_EQ(ds->FieldByName("QTY")->AsInteger(), 4);
    // The link was asked to focus the offending field, which lets a control bound to it take the
    // focus.
    EXPECT_EQ(link.Focus, ds->FieldByName("NAME"));
}

TEST(DataSet, OnValidateSeesTheNewValueAndMayRefuseIt) {
    auto ds = MakePeople();
    TField* qty = ds->FieldByName("QTY");
    Log log;
    // While this runs the field already returns the new value, although it has not been accepted
    // yet.
    qty->SetOnValidate([&](TField* F) {
        log.push_back("validate " + F->AsString());
        if (F->AsInteger() < 0) throw EDatabaseError("QTY must not be negative");
    });
    qty->SetOnChange([&](TField* F) { log.push_back("change " + F->AsString()); });
    ds->Edit();
    qty->SetAsInteger(8);
    EXPECT_THROW(qty->SetAsInteger(-1), EDatabaseError);
    // The exception brings back the last accepted value, 8, and no change event follows for -1.
    EXPECT_EQ(qty->AsInteger(), 8);
    EXPECT_EQ(log, (Log{"validate 8", "change 8", "validate -1"}));
}

TEST(DataSet, DisableControlsHoldsDisplayNoticesButNotStateOrPendingValues) {
    dbtest::LinkedPeople people;
    auto& ds = people.DS;
    auto& link = people.Link;

    ds->DisableControls();
    // The calls nest: two of them need two EnableControls before notices flow again.
    ds->DisableControls();
    ds->Next();
    ds->Next();
    ds->Edit();
    ds->FieldByName("NAME")->SetAsString("Cyd");
    ds->Post();
    // Each Next gives "check", Edit gives "check" and "editing", and Post gives "update", "check"
    // and "browsing". The scrolls and the change to NAME leave no entry.
    EXPECT_EQ(link.Log, (Log{"check", "check", "check", "editing", "update", "check", "browsing"}));
    EXPECT_TRUE(ds->ControlsDisabled());
    link.Log.clear();
    ds->EnableControls();
    EXPECT_TRUE(link.Log.empty());
    ds->EnableControls();
    // One "dataset" stands for all the display notices held back, however many changes there were.
    EXPECT_EQ(link.Log, (Log{"dataset"}));

    ds->DisableControls();
    // Closing is not held back: the link is inactive at once, and enabling the controls on the
    // closed data set must still work.
    ds->Close();
    EXPECT_FALSE(link.Active());
    ds->EnableControls();
}

TEST(DataSet, ScrollingSendsScrollInsideAndDataSetChangeAtTheEnds) {
    dbtest::LinkedPeople people;
    auto& ds = people.DS;
    auto& link = people.Link;
    ds->Next();
    ds->MoveBy(5);
    ds->First();
    ds->Edit();
    ds->FieldByName("QTY")->SetAsInteger(6);
    // Next from 1 to 2 stays inside and reports "scroll 1". MoveBy(5) makes one step and runs into
    // the end, and First goes to the beginning, so both report "dataset". Each move, and Edit too,
    // is preceded by a "check".
    EXPECT_EQ(link.Log, (Log{"check", "scroll 1", "check", "dataset", "check", "dataset", "check",
                             "editing", "record", "field QTY"}));
}
