// The data-aware edit and combo box editing a field of a memory data set on a
// headless form.
#include "Fixtures.h"

#include <vcl/Forms.h>
#include <vcl/backend/Headless.h>
#include <vcldb/DBCtrls.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

using Strings = std::vector<std::string>;

// People (see Fixtures.h) behind a data source on a shown headless form; controls
// are added with Add and driven through the window system.
class DBControls : public ::testing::Test {
protected:
    THeadlessWindowSystem& H = Headless();
    std::unique_ptr<TMemDataSet> People = dbtest::MakePeople();
    std::unique_ptr<TForm> Form;
    TDataSource* Source = nullptr;
    Strings Log;

    void SetUp() override {
        // Some tests compare the beep count with fixed numbers, so counts left by an earlier test
        // have to go first.
        H.ResetCounters();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetBounds(10, 20, 300, 200);
        Source = new TDataSource(Form.get());
        Source->SetDataSet(People.get());
        Form->Show();
        Pump();
    }
    void TearDown() override {
        // The form goes while People still exists, because it owns the data source and the
        // controls that are linked to the data set.
        Form.reset();
        Pump();
    }

    // The form owns the control, so the returned pointer stays valid until TearDown. OnChange is
    // attached after the binding, so changes raised during the binding itself are not logged.
    template <class T> T* Add(const char* Name, const char* FieldName, Integer Top) {
        auto* c = new T(Form.get());
        c->SetName(Name);
        c->SetBounds(10, Top, 120, 23);
        c->SetParent(Form.get());
        c->SetDataSource(Source);
        c->SetDataField(FieldName);
        c->SetOnChange([this, c](TObject*) { Log.push_back("change " + c->Text()); });
        Pump();
        return c;
    }
    void Pump() { Application->ProcessMessages(); }
    // Keys are sent to the form and land in whichever control has the focus, so a test must set
    // the focus first. Pumping at once lets the next line see the result.
    void Key(Word K, TShiftState Mods = {}) {
        H.Key(Form->Handle(), K, Mods);
        Pump();
    }
    void Type(const String& Text) {
        H.Type(Form->Handle(), Text);
        Pump();
    }
    // X and Y count from the control's corner. For a combo box at (10, 10), a click at (60, 10)
    // goes to (70, 20) on the form.
    void Click(const TControl* C, Integer X, Integer Y) {
        H.Click(Form->Handle(), {C->Left() + X, C->Top() + Y});
        Pump();
    }
    // Hands out the entries and leaves the log empty, so each call covers only what happened since
    // the one before.
    Strings TakeLog() { return std::exchange(Log, {}); }
    TField* Name() const { return People->FieldByName("NAME"); }
};

// ---------------------------------------------------------------- TDBEdit

class DBEdit : public DBControls {
protected:
    TDBEdit* Edit = nullptr;
    TDBEdit* Other = nullptr;
    // The base SetUp has to run first, since Add needs the form and the data source. The log is
    // emptied so that tests start without entries from the setup.
    void SetUp() override {
        DBControls::SetUp();
        Edit = Add<TDBEdit>("edtName", "NAME", 10);
        Other = Add<TDBEdit>("edtQty", "QTY", 40);
        TakeLog();
        Edit->SetFocus();
        Pump();
    }
};

TEST_F(DBEdit, ShowsTheFieldAndRaisesOnChangeForEveryRecordLoaded) {
    EXPECT_EQ("Ann", Edit->Text());
    EXPECT_EQ("5", Other->Text());
    EXPECT_EQ(Name(), Edit->Field());
    // The limit of 20 comes from the NAME field; QTY sets none, which shows as 0.
    EXPECT_EQ(20, Edit->MaxLength());
    EXPECT_EQ(0, Other->MaxLength());
    People->Next();
    EXPECT_EQ("Bob", Edit->Text());
    // Both edits hang on the same data source, so one move of the record changes both, the one
    // created first reporting first.
    EXPECT_EQ((Strings{"change Bob", "change 7"}), TakeLog());
    // A loaded value is no edit: leaving writes nothing and the data set browses.
    Other->SetFocus();
    EXPECT_EQ(TDataSetState::dsBrowse, People->State());
    EXPECT_FALSE(People->Modified());
}

TEST_F(DBEdit, TheFirstKeystrokeEditsAndLeavingWritesTheField) {
    // End drops the selection made on entry and puts the caret after "Ann". Without it the typed
    // letters would replace the name instead of extending it.
    Key(VK_END);
    EXPECT_EQ(TDataSetState::dsBrowse, People->State()); // moving the caret is no edit
    Type("ie");
    EXPECT_EQ(TDataSetState::dsEdit, People->State());
    EXPECT_EQ("Annie", Edit->Text());
    EXPECT_EQ((Strings{"change Anni", "change Annie"}), TakeLog());
    // Typed text stays in the control until the focus leaves or the record is posted, so the field
    // still has its old value.
    EXPECT_EQ("Ann", Name()->AsString());
    Key(VK_TAB);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ("Annie", Name()->AsString());
    People->Post();
    EXPECT_EQ("Annie", Name()->AsString());
    EXPECT_EQ(0, H.BeepCount());
}

TEST_F(DBEdit, PostingCollectsWhatIsTyped) {
    Key(VK_DELETE); // the whole text is selected on entry
    EXPECT_EQ(TDataSetState::dsEdit, People->State());
    Type("Dora");
    // The focus is still in the edit here, so Post itself has to fetch the pending text.
    People->Post();
    EXPECT_EQ("Dora", Name()->AsString());
    // Scrolling away from an edited record posts it the same way.
    Key(VK_BACK);
    // The caret stands after "Dora": Backspace leaves "Dor", and "is" makes it "Doris".
    Type("is");
    People->Next();
    EXPECT_EQ("Bob", Edit->Text());
    People->Prior();
    EXPECT_EQ("Doris", Name()->AsString());
}

TEST_F(DBEdit, EditsThatCannotBeMadeBeepAndChangeNothing) {
    auto expectRefused = [&](const char* What) {
        SCOPED_TRACE(What);
        // The helper runs three times in one test and the count keeps growing, so it compares with
        // the count at its start. The letter and the Delete key add one beep each.
        const Integer beeps = H.BeepCount();
        Type("x");
        Key(VK_DELETE);
        EXPECT_EQ(beeps + 2, H.BeepCount());
        EXPECT_EQ("Ann", Edit->Text());
        EXPECT_EQ(TDataSetState::dsBrowse, People->State());
        EXPECT_TRUE(TakeLog().empty());
    };
    Edit->SetReadOnly(true);
    EXPECT_TRUE(Edit->ReadOnly());
    expectRefused("edit read-only");
    // Each ban is lifted before the next is set, so every refusal has exactly one cause.
    Edit->SetReadOnly(false);
    Name()->SetReadOnly(true);
    expectRefused("field read-only");
    Name()->SetReadOnly(false);
    Source->SetAutoEdit(false);
    expectRefused("no automatic edit");
    // Once the data set edits, so does the control.
    People->Edit();
    Type("x");
    EXPECT_EQ("x", Edit->Text());
}

TEST_F(DBEdit, AValueTheFieldRefusesKeepsTheFocus) {
    Other->SetFocus();
    Type("12x");
    // Moving the focus first writes the text of the edit being left. "12x" is no integer, so the
    // exception leaves SetFocus before the focus has moved.
    EXPECT_THROW(Edit->SetFocus(), EConvertError);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ("12x", Other->Text());
    EXPECT_EQ(3, Other->SelLength()); // selected, to be typed over
    EXPECT_EQ(5, People->FieldByName("QTY")->AsInteger());
    // From the keyboard the application reports it.
    const std::size_t reported = H.Errors().size();
    // The Tab key is handled in the message loop, so the exception does not reach the test. It
    // shows up as one more entry in the error list.
    Key(VK_TAB);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(reported + 1, H.Errors().size());
    // Escape brings the field's text back; then leaving is fine.
    Key(VK_ESCAPE);
    EXPECT_EQ("5", Other->Text());
    Key(VK_TAB);
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(DBEdit, EscapeBringsTheFieldBack) {
    Type("Zed");
    Key(VK_ESCAPE);
    EXPECT_EQ("Ann", Edit->Text());
    EXPECT_EQ(3, Edit->SelLength());
    // Three typed letters give three changes, and bringing back the field's text counts as a
    // fourth.
    EXPECT_EQ((Strings{"change Z", "change Ze", "change Zed", "change Ann"}), TakeLog());
    // Nothing is pending: leaving writes nothing.
    Other->SetFocus();
    EXPECT_FALSE(People->Modified());
    EXPECT_EQ("Ann", Name()->AsString());
}

TEST_F(DBEdit, FollowsItsFieldWrittenFromCode) {
    // The data set must be in an edit state before code may write a field.
    People->Edit();
    Name()->SetAsString("Ada");
    EXPECT_EQ("Ada", Edit->Text());
    EXPECT_EQ(Strings{"change Ada"}, TakeLog());
    People->Cancel();
    EXPECT_EQ("Ann", Edit->Text());
}

TEST_F(DBEdit, CharCaseAppliesToTypedAndWrittenText) {
    Edit->SetCharCase(TEditCharCase::ecUpperCase);
    // The case applies at once to the text already shown, and later to the typed "e", so "ANNE" is
    // what reaches the field.
    EXPECT_EQ("ANN", Edit->Text());
    Key(VK_END);
    Type("e");
    Other->SetFocus();
    EXPECT_EQ("ANNE", Name()->AsString());
}

TEST_F(DBEdit, TheFieldsFocusRequestReachesTheEdit) {
    Other->SetFocus();
    Name()->FocusControl();
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(DBEdit, UnboundItIsEmptyAndRefusesInput) {
    Edit->SetDataField("");
    EXPECT_EQ("", Edit->Text());
    EXPECT_EQ(nullptr, Edit->Field());
    // Without a field there is nothing to edit, so the key is refused with a beep.
    Type("x");
    EXPECT_EQ("", Edit->Text());
    EXPECT_EQ(1, H.BeepCount());
    // A missing name: the data set's error, and the binding stays as it was.
    EXPECT_THROW(Edit->SetDataField("NOPE"), EDatabaseError);
    EXPECT_EQ("", Edit->DataField());
}

TEST_F(DBEdit, FreeingTheDataSourceUnlinksIt) {
    // A component deleted by hand leaves its owner's list, so the form will not free it a second
    // time.
    delete Source;
    EXPECT_EQ(nullptr, Edit->DataSource());
    EXPECT_EQ(nullptr, Edit->Field());
    EXPECT_EQ("", Edit->Text());
    // And freeing the data set behind a new source, too.
    Source = new TDataSource(Form.get());
    Source->SetDataSet(People.get());
    Edit->SetDataSource(Source);
    EXPECT_EQ("Ann", Edit->Text());
    // The data set goes before the source this time, the reverse of TearDown, and the edit must
    // let go of its field all the same.
    People.reset();
    EXPECT_EQ(nullptr, Edit->Field());
}

TEST_F(DBEdit, PublishesItsBindingAndItsTextForReading) {
    const TClass c = ClassOf<TDBEdit>();
    for (const char* name :
         {"DataField", "DataSource", "ReadOnly", "CharCase", "Color", "OnChange"})
        EXPECT_NE(nullptr, GetPropInfo(c, name)) << name;
    // Text and MaxLength come from the field.
    EXPECT_EQ(nullptr, GetPropInfo(c, "MaxLength"));
    // Has to be an ASSERT, because the next line dereferences the entry.
    ASSERT_NE(nullptr, GetPropInfo(c, "Text"));
    EXPECT_FALSE(GetPropInfo(c, "Text")->Writable());
    EXPECT_EQ("Ann", GetStrProp(Edit, "Text"));
    EXPECT_EQ("NAME", GetStrProp(Edit, "DataField"));
}

// ---------------------------------------------------------------- TDBComboBox

class DBComboBox : public DBControls {
protected:
    TDBComboBox* Combo = nullptr;
    TDBEdit* Other = nullptr;
    void SetUp() override {
        DBControls::SetUp();
        Combo = Add<TDBComboBox>("cbxName", "NAME", 10);
        // Sorting fixes the positions the tests rely on, whatever the order of adding: Ann 0, Bob
        // 1, Cid 2, Dora 3.
        Combo->SetSorted(true);
        for (const char* s : {"Cid", "Bob", "Ann", "Dora"})
            Combo->Items()->Add(s);
        Other = Add<TDBEdit>("edtQty", "QTY", 40);
        TakeLog();
        Combo->SetFocus();
        Pump();
    }
};

TEST_F(DBComboBox, ShowsTheFieldAndFollowsTheRecord) {
    EXPECT_EQ("Ann", Combo->Text());
    EXPECT_EQ(0, Combo->ItemIndex());
    EXPECT_EQ("Ann,Bob,Cid,Dora", Combo->Items()->CommaText());
    EXPECT_EQ(20, Combo->MaxLength());
    People->Last();
    EXPECT_EQ("Cid", Combo->Text());
    EXPECT_EQ(2, Combo->ItemIndex());
    EXPECT_EQ((Strings{"change Cid", "change 9"}), TakeLog());
    EXPECT_EQ(TDataSetState::dsBrowse, People->State());
}

TEST_F(DBComboBox, ChoosingWithTheKeysEditsTheField) {
    Key(VK_DOWN);
    // The first choice already starts the edit, but the field keeps "Ann" until Tab moves the
    // focus away.
    EXPECT_EQ(TDataSetState::dsEdit, People->State());
    EXPECT_EQ("Bob", Combo->Text());
    Key(VK_DOWN);
    EXPECT_EQ("Cid", Combo->Text());
    EXPECT_EQ("Ann", Name()->AsString());
    Key(VK_TAB);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ("Cid", Name()->AsString());
}

TEST_F(DBComboBox, TypingEditsTheField) {
    Key(VK_DELETE);
    Type("Eli");
    EXPECT_EQ("Eli", Combo->Text());
    People->Post();
    EXPECT_EQ("Eli", Name()->AsString());
}

TEST_F(DBComboBox, ChoosingFromTheOpenListEditsTheField) {
    Combo->SetStyle(TComboBoxStyle::csDropDownList);
    Click(Combo, 60, 10); // a fixed list opens on a click
    ASSERT_TRUE(Combo->DroppedDown());
    // Opening the list is enough to start the edit, before anything is chosen.
    EXPECT_EQ(TDataSetState::dsEdit, People->State());
    // Two steps down from Ann at 0 reach Cid at 2, and Return closes the list with that choice.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ("Cid", Combo->Text());
    Other->SetFocus();
    EXPECT_EQ("Cid", Name()->AsString());
}

TEST_F(DBComboBox, AFixedListShowsTheFieldsItemOrNone) {
    Combo->SetStyle(TComboBoxStyle::csDropDownList);
    People->Edit();
    Name()->SetAsString("Zoe");
    // A fixed list can only show one of its items. "Zoe" is not among them, so nothing is selected
    // and the text is empty, though the field holds the name.
    EXPECT_EQ(-1, Combo->ItemIndex());
    EXPECT_EQ("", Combo->Text());
    Name()->SetAsString("Dora");
    EXPECT_EQ(3, Combo->ItemIndex());
    People->Cancel();
    // Items that come after the record find its value.
    Combo->Items()->Clear();
    EXPECT_EQ("", Combo->Text());
    TStringList names;
    names.Add("Bob");
    names.Add("Ann");
    Combo->SetItems(&names);
    EXPECT_EQ("Ann", Combo->Text());
    // The list is still sorted, so Ann stands at 0 although it was added second.
    EXPECT_EQ(0, Combo->ItemIndex());
    EXPECT_EQ(TDataSetState::dsBrowse, People->State());
}

TEST_F(DBComboBox, ChoicesThatCannotBeMadeBeep) {
    Combo->SetReadOnly(true);
    Key(VK_DOWN);
    Type("x");
    // The point lies inside the combo box, which covers 10 to 130 across and 10 to 33 down. The
    // wheel is the third refused input after the key and the letter, hence three beeps.
    H.Wheel(Form->Handle(), -1, {40, 20});
    Pump();
    EXPECT_EQ(3, H.BeepCount());
    // The open list of a read-only field may be looked at, but not chosen from.
    Combo->SetReadOnly(false);
    Name()->SetReadOnly(true);
    Combo->SetStyle(TComboBoxStyle::csDropDownList);
    Click(Combo, 60, 10);
    ASSERT_TRUE(Combo->DroppedDown());
    Key(VK_DOWN);
    Key(VK_RETURN);
    // Opening the list, moving in it and pressing Return add only one beep to the three before.
    EXPECT_EQ(4, H.BeepCount());
    EXPECT_EQ("Ann", Combo->Text());
    EXPECT_EQ(TDataSetState::dsBrowse, People->State());
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(DBComboBox, EscapeClosesTheListFirstThenBringsTheFieldBack) {
    Key(VK_DOWN);
    EXPECT_EQ("Bob", Combo->Text());
    // Alt+Down opens the list and leaves the chosen "Bob" as it is. The first Escape then closes
    // the list, and only the second gives up the choice.
    Key(VK_DOWN, {TShiftStateFlag::ssAlt});
    ASSERT_TRUE(Combo->DroppedDown());
    Key(VK_ESCAPE);
    EXPECT_FALSE(Combo->DroppedDown());
    EXPECT_EQ("Bob", Combo->Text());
    Key(VK_ESCAPE);
    EXPECT_EQ("Ann", Combo->Text());
    Other->SetFocus();
    EXPECT_EQ("Ann", Name()->AsString());
    EXPECT_FALSE(People->Modified());
}

TEST_F(DBComboBox, AValueTheFieldRefusesKeepsTheFocus) {
    // Runs when the field is written, not while the user moves through the list, so the choice is
    // refused only on leaving the control.
    Name()->SetOnValidate([](TField* F) {
        if (F->AsString() == "Dora") throw EDatabaseError("No Dora");
    });
    Key(VK_END);
    Key(VK_DOWN);
    Key(VK_DOWN);
    // The third step goes from Ann at 0 to Dora at 3, the one name the validation refuses.
    Key(VK_DOWN);
    EXPECT_EQ("Dora", Combo->Text());
    EXPECT_THROW(Other->SetFocus(), EDatabaseError);
    EXPECT_TRUE(Combo->Focused());
    // The refused choice stays in the control, so the user can correct it or press Escape.
    EXPECT_EQ("Dora", Combo->Text());
}

TEST_F(DBComboBox, PublishesItsBindingAndItsItems) {
    const TClass c = ClassOf<TDBComboBox>();
    for (const char* name :
         {"DataField", "DataSource", "Items", "Sorted", "Style", "CharCase", "Color", "OnChange"})
        EXPECT_NE(nullptr, GetPropInfo(c, name)) << name;
    // Both follow from the bound field and its value, so they are not published.
    for (const char* name : {"ItemIndex", "MaxLength"})
        EXPECT_EQ(nullptr, GetPropInfo(c, name)) << name;
    EXPECT_FALSE(GetPropInfo(c, "Text")->Writable());
}

} // namespace
