// TMvDBAddress_Frame: the address control built from its form resource, with the
// ZIP lookup that fills in city and state.
#include "AddressTestSupport.h"

#include <VeltaSamplesVclDb/MvDBAddress_Frame.h>

#include <vcl/Classes.h>

using namespace vcl;
using namespace addrtest;
using enum TMvEditField;

namespace {

// Holds one frame on a headless form. Tests of the resource and the properties use it as built.
// Tests of the data side call Bind, then reach the ZIP lookup either through keystrokes and a
// focus change after Show, or by calling edtZIPExit directly without showing the form.
class AddressFrame : public HeadlessForm {
protected:
    // The form is passed as owner, so it frees the frame. This initializer runs while the fixture
    // is constructed, before SetUp, so it uses what the base class constructor has put in Form.
    TMvDBAddress_Frame* F = new TMvDBAddress_Frame(Form.get());

    void SetUp() override {
        HeadlessForm::SetUp();
        F->SetParent(Form.get());
    }
    // The order is that of the field indexes and of the tab order: position 0 is field 1, the
    // first name, and position 6 is field 7, the ZIP. Tables compared by position must keep it.
    std::vector<TWinControl*> DataControls() const {
        return {F->edtFirstName, F->edtLastName, F->edtAddress1, F->edtAddress2,
                F->edtCity,      F->cbxState,    F->edtZIP};
    }
    // Binds city, state and ZIP (and the rest) to the address book's columns.
    void Bind(TAddressBook& Book) {
        const char* names[] = {"first", "last", "addr1", "addr2", "city", "state", "zip"};
        // Field indexes start at 1 and the array at 0, so index 6 takes names[5], "state".
        for (Integer i = 1; i <= 7; ++i)
            F->DataFields()->SetDataField(i, names[i - 1]);
        F->SetDataSource(&Book.Source);
    }
};

} // namespace

TEST_F(AddressFrame, BuildsItsComponentsFromItsFormResource) {
    EXPECT_EQ(F->Name(), "MvDBAddress_Frame");
    EXPECT_EQ(F->BoundsRect(), Bounds(0, 0, 287, 154));
    struct Expected {
        TControl* Control;
        const char* Name;
        TRect Bounds;
        const char* Caption;
    };
    // Just the Top and Left of these bounds are compared; the widths and heights are not checked.
    const Expected labels[] = {
        {F->lblFirstName, "lblFirstName", Bounds(0, 0, 57, 15), "First Name"},
        {F->lblLastName, "lblLastName", Bounds(144, 0, 56, 15), "Last Name"},
        {F->lblAddress, "lblAddress", Bounds(0, 42, 42, 15), "Address"},
        {F->lblCity, "lblCity", Bounds(0, 108, 21, 15), "City"},
        {F->lblState, "lblState", Bounds(136, 108, 26, 15), "State"},
        {F->lblZIP, "lblZIP", Bounds(216, 108, 17, 15), "ZIP"},
    };
    for (const Expected& e : labels) {
        // A fatal check, because the lines below dereference the pointer.
        ASSERT_NE(e.Control, nullptr) << e.Name;
        EXPECT_EQ(e.Control->Name(), e.Name);
        EXPECT_EQ(e.Control->Parent(), F);
        EXPECT_EQ(e.Control->Top(), e.Bounds.Top) << e.Name;
        EXPECT_EQ(e.Control->Left(), e.Bounds.Left) << e.Name;
        EXPECT_EQ(e.Control->Caption(), e.Caption);
    }
    const TRect entries[] = {Bounds(0, 14, 133, 23),  Bounds(144, 14, 141, 23),
                             Bounds(0, 56, 285, 23),  Bounds(0, 82, 285, 23),
                             Bounds(0, 122, 125, 23), Bounds(136, 122, 69, 23),
                             Bounds(216, 122, 69, 23)};
    const std::vector<TWinControl*> controls = DataControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        ASSERT_NE(controls[i], nullptr) << i;
        EXPECT_EQ(controls[i]->BoundsRect(), entries[i]) << controls[i]->Name();
        EXPECT_EQ(controls[i]->TabOrder(), static_cast<Integer>(i));
        // The seven controls share one handler; Data being F shows that it is bound to this frame
        // and not to another instance.
        EXPECT_EQ(GetMethodProp(controls[i], "OnChange").Name, "EditChangeHandler");
        EXPECT_EQ(GetMethodProp(controls[i], "OnChange").Data, F);
    }
    EXPECT_EQ(F->edtZIP->OnExit().MethodName(), "edtZIPExit");

    // The state items as the form lists them, unsorted.
    EXPECT_FALSE(F->cbxState->Sorted());
    ASSERT_EQ(F->cbxState->Items()->Count(), 51);
    for (Integer i = 0; i < 51; ++i)
        EXPECT_EQ(F->cbxState->Items()->Strings(i), MvStateAbbreviations[i]);

    // Captions come from the resource, while field names and data source stay empty until a host
    // sets them.
    EXPECT_EQ(F->FieldCaptions()->Address(), "Address");
    for (Integer i = 1; i <= 7; ++i)
        EXPECT_EQ(F->DataFields()->GetDataField(i), "");
    EXPECT_EQ(F->DataSource(), nullptr);
}

TEST_F(AddressFrame, KeepsAnySizeAndMovesNothingInside) {
    const TRect zip = F->edtZIP->BoundsRect();
    // The frame takes the size given, even one too low for its content. The sub-component variant
    // goes back to its computed height instead.
    F->SetBounds(5, 5, 600, 40);
    EXPECT_EQ(F->BoundsRect(), Bounds(5, 5, 600, 40));
    EXPECT_EQ(F->edtZIP->BoundsRect(), zip);
    // After the font change just the position is compared, so the height of the edit is left open.
    F->Font()->SetHeight(-30);
    EXPECT_EQ(F->edtZIP->Left(), zip.Left);
    EXPECT_EQ(F->edtZIP->Top(), zip.Top);
}

TEST_F(AddressFrame, FieldNamesAndCaptionsByIndex) {
    F->DataFields()->SetState("state");
    EXPECT_EQ(F->cbxState->DataField(), "state");
    EXPECT_EQ(F->DataFields()->State(), "state");
    F->DataFields()->SetAddress2("addr2");
    EXPECT_EQ(F->edtAddress2->DataField(), "addr2");
    EXPECT_EQ(F->edtAddress1->DataField(), "");
    F->FieldCaptions()->SetAddress("Street");
    EXPECT_EQ(F->lblAddress->Caption(), "Street");
    // Caption 3 serves both address lines, so captions run from 1 to 6 while field names run from
    // 1 to 7.
    EXPECT_EQ(F->FieldCaptions()->GetFieldCaption(3), "Street");
    // Indexes out of range read as an empty string and are ignored on writing. 0 and 8 sit just
    // outside the valid range.
    for (Integer i : {0, 8, -1}) {
        EXPECT_EQ(F->DataFields()->GetDataField(i), "");
        F->DataFields()->SetDataField(i, "x");
    }
    for (Integer i : {0, 7, -1}) {
        EXPECT_EQ(F->FieldCaptions()->GetFieldCaption(i), "");
        F->FieldCaptions()->SetFieldCaption(i, "x");
    }
    EXPECT_EQ(F->edtZIP->DataField(), "");
    EXPECT_EQ(F->lblZIP->Caption(), "ZIP");

    // The captions are plain strings, the field names field names.
    EXPECT_EQ(GetPropInfo(ClassOf<TMvFieldCaptions_Frame>(), "City")->PropType, TypeInfo_String());
    EXPECT_EQ(GetPropInfo(ClassOf<TMvDataFields_Frame>(), "City")->PropType,
              TypeInfo_TMvDataField());

    // A whole write copies from its own kind.
    TMvDBAddress_Frame other(nullptr);
    other.FieldCaptions()->SetZIP("Postcode");
    other.DataFields()->SetZIP("zip");
    F->SetFieldCaptions(other.FieldCaptions());
    F->SetDataFields(other.DataFields());
    EXPECT_EQ(F->lblZIP->Caption(), "Postcode");
    EXPECT_EQ(F->edtZIP->DataField(), "zip");
    // This was "state" from the top of the test. The other frame never set it, so the whole write
    // carries the empty name over instead of merging.
    EXPECT_EQ(F->cbxState->DataField(), "");
    EXPECT_THROW(F->DataFields()->Assign(other.FieldCaptions()), EConvertError);
}

TEST_F(AddressFrame, AggregatesWriteTheirControlsInOrder) {
    TAddressBook book;
    F->SetCharCase(TEditCharCase::ecUpperCase);
    EXPECT_EQ(F->edtZIP->CharCase(), TEditCharCase::ecUpperCase);
    // The character case goes to the edits and leaves the combo out.
    EXPECT_EQ(F->cbxState->CharCase(), TEditCharCase::ecNormal);
    F->SetFieldColor(clInfoBk);
    for (TWinControl* c : DataControls())
        EXPECT_EQ(c->Color(), clInfoBk) << c->Name();
    F->edtCity->SetColor(clRed);
    // The colour in force is already clInfoBk, so this write changes nothing and the red edit
    // stays red.
    F->SetFieldColor(clInfoBk);
    EXPECT_EQ(F->edtCity->Color(), clRed);
    F->SetDataSource(&book.Source);
    // The list holds plain TWinControl pointers, which offer no DataSource, so it is read by
    // property name.
    for (TWinControl* c : DataControls())
        EXPECT_EQ(GetObjectProp(c, "DataSource"), &book.Source);
    EXPECT_EQ(F->DataFields()->DataSource(), &book.Source);
}

TEST_F(AddressFrame, TypingAndChoosingRaiseOnChange) {
    TChangeLog log; // outlives the book, whose closing still reports changes
    TAddressBook book;
    Bind(book);
    F->SetOnChange(log.Handler());
    Show();
    TypeOver(F->edtAddress2, "B7");
    ASSERT_FALSE(log.Changes.empty());
    EXPECT_EQ(log.Changes.back(), std::pair(efAddress2, String("B7")));
    ClickInto(F->cbxState);
    // Drops whatever the click reported, so the entry checked below comes from the arrow key. The
    // current record has state IL, and one step down the list is IN.
    log.Changes.clear();
    Key(VK_DOWN);
    ASSERT_FALSE(log.Changes.empty());
    EXPECT_EQ(log.Changes.back(), std::pair(efState, String("IN")));
}

// ---------------------------------------------------------------- the ZIP lookup

TEST_F(AddressFrame, LeavingTheZIPEditWithTheKnownCodeWritesCityThenState) {
    TAddressBook book;
    Bind(book);
    std::vector<String> writes;
    // The handlers record the order of the writes. Inside the lambda F is the field and hides the
    // fixture's frame.
    for (const char* name : {"city", "state"})
        book.Field(name)->SetOnChange([&](TField* F) { writes.push_back(F->FieldName()); });
    Show();
    ClickInto(F->edtZIP);
    // Backspacing from the end clears the old ZIP, so the edit holds exactly the typed code.
    Key(VK_END);
    for (int i = 0; i < 5; ++i)
        Key(VK_BACK);
    Type("48213");
    // Tab moves the focus away, which fires OnExit and with it the lookup.
    Key(VK_TAB);
    EXPECT_EQ(book.Field("city")->AsString(), "Harwick");
    EXPECT_EQ(book.Field("state")->AsString(), "IL");
    // The record already had state IL, and its write is still reported: the lookup does not skip
    // an equal value.
    EXPECT_EQ(writes, (std::vector<String>{"city", "state"}));
    EXPECT_EQ(F->edtCity->Text(), "Harwick");
    EXPECT_EQ(F->cbxState->Text(), "IL");
    // The lookup changes the record being edited; the table stores the values at Post.
    book.Table.Post();
    EXPECT_EQ(book.Stored(1, "city"), "Harwick");
    EXPECT_EQ(book.Stored(1, "state"), "IL");
    EXPECT_EQ(book.Stored(1, "zip"), "48213");
}

TEST_F(AddressFrame, OnlyTheExactCodeIsKnown) {
    TAddressBook book;
    Bind(book);
    // The whole text has to match: spaces are not trimmed, and neither a prefix nor a longer code
    // counts. An unknown code leaves city and state as they were rather than clearing them.
    for (const char* zip : {" 48213", "48213 ", "48213-1234", "4821", "482130", "", "62701"}) {
        SCOPED_TRACE(zip);
        book.Table.Edit();
        F->edtZIP->SetText(zip);
        F->edtZIPExit(F->edtZIP);
        EXPECT_EQ(book.Field("city")->AsString(), "Springfield");
        EXPECT_EQ(book.Field("state")->AsString(), "IL");
        // Cancel throws the changes of this pass away, so the next code starts from the same
        // record.
        book.Table.Cancel();
    }
}

TEST_F(AddressFrame, EveryExitWritesAgain) {
    TAddressBook book;
    Bind(book);
    book.Table.Edit();
    F->edtZIP->SetText("48213");
    F->edtZIPExit(F->edtZIP);
    book.Field("city")->SetAsString("Chicago");
    book.Field("state")->SetAsString("WA");
    EXPECT_EQ(F->edtCity->Text(), "Chicago");
    // The ZIP text has not changed since the first exit, yet the lookup runs again and overwrites
    // Chicago and WA.
    F->edtZIPExit(F->edtZIP);
    EXPECT_EQ(book.Field("city")->AsString(), "Harwick");
    EXPECT_EQ(book.Field("state")->AsString(), "IL");
}

// The data layer's refusal passes out unchanged; after a refused city the state
// is not written.
TEST_F(AddressFrame, ARefusedWritePassesOutUnchanged) {
    TAddressBook book;
    Bind(book);
    book.Table.Edit();
    // The code goes in through the field and is posted, so the edit shows 48213 while the table is
    // back in browse state.
    book.Field("zip")->SetAsString("48213");
    book.Table.Post();
    ASSERT_EQ(F->edtZIP->Text(), "48213");
    // The lookup does not put the table into edit state itself, so its write to the city raises.
    EXPECT_THROW(F->edtZIPExit(F->edtZIP), EDatabaseError);
    EXPECT_EQ(book.Table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(book.Field("city")->AsString(), "Springfield");

    book.Table.Edit();
    // WA differs from the IL the lookup would write, so a state written after the refused city
    // would show.
    book.Field("state")->SetAsString("WA");
    book.Field("city")->SetReadOnly(true);
    EXPECT_THROW(F->edtZIPExit(F->edtZIP), EDatabaseError);
    EXPECT_EQ(book.Field("state")->AsString(), "WA");
}

// Chosen: a control with no bound field has nothing to write and is passed over;
// the other one is still written.
TEST_F(AddressFrame, AnUnboundCityOrStateIsPassedOver) {
    F->edtZIP->SetText("48213");
    EXPECT_NO_THROW(F->edtZIPExit(F->edtZIP));

    TAddressBook book;
    F->DataFields()->SetCity("city");
    F->SetDataSource(&book.Source);
    book.Table.Edit();
    F->edtZIP->SetText("48213");
    EXPECT_NO_THROW(F->edtZIPExit(F->edtZIP));
    EXPECT_EQ(book.Field("city")->AsString(), "Harwick");
    EXPECT_EQ(book.Field("state")->AsString(), "IL");

    F->DataFields()->SetCity("");
    F->DataFields()->SetState("state");
    // Set to something other than IL first, so that the write to the state can be seen.
    book.Field("state")->SetAsString("WA");
    EXPECT_NO_THROW(F->edtZIPExit(F->edtZIP));
    EXPECT_EQ(book.Field("state")->AsString(), "IL");
    // With the table closed the state combo keeps its field name but has no live field, which is
    // passed over too.
    book.Table.Close();
    EXPECT_NO_THROW(F->edtZIPExit(F->edtZIP));
}

// Going away with the focus in the ZIP edit runs no lookup on a half-destroyed frame.
TEST_F(AddressFrame, GoesAwayCleanlyWithTheFocusInTheZIPEdit) {
    TAddressBook book;
    Bind(book);
    Show();
    TypeOver(F->edtZIP, "48213");
    ASSERT_EQ(Form->ActiveControl(), F->edtZIP);
    // Deleting the frame before its owner is allowed: a component takes itself off its owner's
    // list when destroyed, so the form does not free it again.
    delete F;
    // A lookup during destruction would have left Harwick here.
    EXPECT_EQ(book.Field("city")->AsString(), "Springfield");
}
