// TMvDBAddress: composition, properties, the state list, the change event, the
// computed layout on a live control, and binding to a SQLite table.
#include "AddressTestSupport.h"

#include <VeltaSamplesVclDb/MvDBAddress.h>

#include <vcl/Classes.h>
#include <vcl/Windows.h>

using namespace vcl;
using namespace addrtest;
using enum TMvEditField;
using enum TMvLabelPosition;
using enum TMvAddressPart;

namespace {

// Opens the protected parts and counts arrangements and resize notifications.
class TProbedAddress : public TMvDBAddress {
public:
    using TMvDBAddress::GetFontHeight;
    using TMvDBAddress::TMvDBAddress;
    // Counts from the finished object on: calls made inside the base constructor do not reach
    // these overrides.
    Integer Arrangements = 0;
    Integer Resizes = 0;

    // Fills the parts in the order in which the layout numbers them. There is one label fewer than
    // there are entries, because Edit(2) and Edit(3), the two address lines, share Label(2). The
    // combo stands between the city and ZIP edits.
    TMvAddressParts Inner() const {
        return {Label(0), Edit(0), Label(1), Edit(1), Label(2), Edit(2), Edit(3),
                Label(3), Edit(4), Label(4), Combo(), Label(5), Edit(5)};
    }
    // The inner controls by kind, in the order they were created.
    TLabel* Label(int N) const { return Nth<TLabel>(N); }
    TDBEdit* Edit(int N) const { return Nth<TDBEdit>(N); }
    TDBComboBox* Combo() const { return Nth<TDBComboBox>(0); }

protected:
    void PositionControls() override {
        ++Arrangements;
        TMvDBAddress::PositionControls();
    }
    void Resize() override {
        ++Resizes;
        TMvDBAddress::Resize();
    }

private:
    // N falls only when the cast succeeds, since && stops before the decrement otherwise.
    // Nth<TDBEdit>(2) therefore skips labels and returns the third edit. With too few matches the
    // result is null.
    template <class T> T* Nth(int N) const {
        for (Integer i = 0; i < ComponentCount(); ++i)
            if (auto* c = dynamic_cast<T*>(Components(i)); c && N-- == 0) return c;
        return nullptr;
    }
};

// A descendant as a form names it: made through its class, it counts its own
// arrangements and resizes.
class TCountingAddress : public TMvDBAddress {
    // Together with the implementing macro further down, this lets the last test name the class
    // through ClassOf and create it from there.
    VCL_CLASS(TCountingAddress, TMvDBAddress)
public:
    using TMvDBAddress::TMvDBAddress;
    Integer Arrangements = 0;
    Integer Resizes = 0;

protected:
    void PositionControls() override {
        ++Arrangements;
        TMvDBAddress::PositionControls();
    }
    void Resize() override {
        ++Resizes;
        TMvDBAddress::Resize();
    }
};

// Places a probed control on a headless form and compares it with the layout function. Tests that
// need a window call Show themselves, so those about creation can look at the state before it.
class AddressControl : public HeadlessForm {
protected:
    TProbedAddress* A = new TProbedAddress(Form.get());
    // Must stay below A: members are initialised in declaration order, and this reads the inner
    // controls of the finished control. The pointers are borrowed and last as long as A does.
    TMvAddressParts P = A->Inner();

    void SetUp() override {
        HeadlessForm::SetUp();
        A->SetParent(Form.get());
        // The expected rectangles that begin with 8, 8 rely on this position.
        A->SetLeft(8);
        A->SetTop(8);
    }
    // Measured anew at each call, so expectations follow a font change made in the middle of a
    // test.
    Integer h() const { return A->GetFontHeight(A->Font()); }
    Integer b() const { return GetSystemMetrics(SM_CYBORDER); }
    // Asks the layout function for the control's present state. Comparing against it shows that
    // the control applies the layout; the literal sizes in the tests check the numbers themselves.
    TMvAddressLayout Expected() const { return MvAddressLayout(A->LabelPosition(), h(), b()); }
    // Entries exactly as laid out; captions where the layout puts their top and
    // their anchored side, one font height high (labels size themselves to their text).
    void ExpectArranged() const {
        const TMvAddressLayout l = Expected();
        // The order has to match the index order of l.Bounds, since both are walked with the same
        // i.
        const std::array<TControl*, MvAddressPartCount> all = {
            P.FirstNameLabel, P.FirstNameEdit, P.LastNameLabel, P.LastNameEdit, P.AddressLabel,
            P.Address1Edit,   P.Address2Edit,  P.CityLabel,     P.CityEdit,     P.StateLabel,
            P.StateCombo,     P.ZIPLabel,      P.ZIPEdit};
        for (std::size_t i = 0; i < all.size(); ++i) {
            SCOPED_TRACE(i);
            const TRect r = all[i]->BoundsRect();
            if (auto* label = dynamic_cast<TLabel*>(all[i])) {
                EXPECT_EQ(r.Top, l.Bounds[i].Top);
                EXPECT_EQ(r.Height(), h());
                // A label is as wide as its text, so one edge alone can agree with the layout: the
                // right one when it is right-justified, the left one otherwise.
                const bool right = label->Alignment() == TAlignment::taRightJustify;
                EXPECT_EQ(right ? r.Right : r.Left, right ? l.Bounds[i].Right : l.Bounds[i].Left);
            } else {
                EXPECT_EQ(r, l.Bounds[i]);
            }
        }
        EXPECT_EQ(A->Width(), l.Size.cx);
        EXPECT_EQ(A->Height(), l.Size.cy);
    }
};

} // namespace

VCL_IMPLEMENT_CLASS(TCountingAddress, "TCountingAddress", )

TEST_F(AddressControl, ANewControlHoldsItsDefaults) {
    EXPECT_EQ(A->LabelPosition(), lpOnTop);
    // The list is already full although no window exists yet; the combo gets its items later.
    ASSERT_EQ(A->StateList()->Count(), 51);
    EXPECT_EQ(A->StateList()->Strings(0), "AK");
    EXPECT_EQ(A->StateList()->Strings(50), "WY");
    const char* captions[] = {"First Name", "Last Name", "Address", "City", "State", "ZIP"};
    for (Integer i = 1; i <= 6; ++i)
        EXPECT_EQ(A->FieldCaptions()->GetFieldCaption(i), captions[i - 1]);
    EXPECT_EQ(A->FieldCaptions()->Address(), "Address");
    // Seven field names against six captions: the second address line has a field but no caption
    // of its own. Both families count from 1.
    for (Integer i = 1; i <= 7; ++i)
        EXPECT_EQ(A->DataFields()->GetDataField(i), "");
    EXPECT_EQ(A->DataSource(), nullptr);
    EXPECT_EQ(A->DataFields()->DataSource(), nullptr);
    EXPECT_EQ(A->CharCase(), TEditCharCase::ecNormal);
    // The control reports the first-name edit's colour as its own; the same edit stands for the
    // others in the aggregate setters.
    EXPECT_EQ(A->FieldColor(), P.FirstNameEdit->Color());
    EXPECT_EQ(A->EdtFirstName(), P.FirstNameEdit);
    EXPECT_FALSE(A->ControlStyle().Contains(TControlStyleFlag::csAcceptsControls));

    // Thirteen inner controls, owned and parented by the control, without names.
    EXPECT_EQ(A->ComponentCount(), 13);
    EXPECT_EQ(A->ControlCount(), 13);
    for (Integer i = 0; i < A->ComponentCount(); ++i) {
        auto* c = static_cast<TControl*>(A->Components(i));
        EXPECT_EQ(c->Parent(), A);
        EXPECT_EQ(c->Name(), "");
        EXPECT_TRUE(c->Visible());
    }
    // This is why a list given as WA, NY, CA later shows up as CA, NY, WA.
    EXPECT_TRUE(P.StateCombo->Sorted());
}

// The default captions are string-table entries of the package: 65521 to 65526
// for this control, 65527 to 65532 for the variant with sub-controls.
TEST_F(AddressControl, DefaultCaptionsAreThePackagesStringResources) {
    const HINSTANCE package = FindClassHInstance(ClassOf<TMvDBAddress>());
    // The strings have to come from the package's module, so the test first makes sure that it is
    // not the test program's own.
    ASSERT_NE(package, HInstance());
    const char* texts[] = {"First Name", "Last Name", "Address", "City", "State", "ZIP"};
    for (Integer i = 0; i < 6; ++i) {
        // Two blocks of six follow each other without a gap, 65521 + 6 being 65527, and hold the
        // same texts.
        EXPECT_EQ(LoadResString(package, 65521 + i), texts[i]);
        EXPECT_EQ(LoadResString(package, 65527 + i), texts[i]);
    }
    EXPECT_NE(FindResource(package, "TMVDBADDRESS_FRAME", RT_RCDATA), nullptr);
}

TEST_F(AddressControl, TabOrderRunsFromFirstNameToZIP) {
    const std::vector<TWinControl*> expected = {P.FirstNameEdit, P.LastNameEdit, P.Address1Edit,
                                                P.Address2Edit,  P.CityEdit,     P.StateCombo,
                                                P.ZIPEdit};
    std::vector<TWinControl*> all, order;
    A->GetTabOrderList(all);
    // Keeps the direct children alone, so controls nested deeper could not disturb the order.
    for (TWinControl* w : all)
        if (w->Parent() == A) order.push_back(w);
    EXPECT_EQ(order, expected);
}

TEST_F(AddressControl, LaysItselfOutForTheMeasuredFontHeight) {
    for (Integer height : {15, 20}) {
        SCOPED_TRACE(height);
        SetMeasuredHeight(*A->Font(), height);
        ASSERT_EQ(h(), height);
        // The control starts with captions on top, so going left first makes both calls real
        // changes; setting the current position would arrange nothing.
        A->SetLabelPosition(lpOnLeft);
        ExpectArranged();
        A->SetLabelPosition(lpOnTop);
        ExpectArranged();
    }
    // The worked example: h = 15, b = 1.
    SetMeasuredHeight(*A->Font(), 15);
    // Captions on top give a height of 7h + 16b + 24, here 105 + 16 + 24 = 145.
    EXPECT_EQ(A->BoundsRect(), Bounds(8, 8, 280, 145));
    // An entry is h + 4b + 4 = 23 high. The ZIP edit ends at 210 + 70 = 280 and 122 + 23 = 145,
    // which are the control's own right and bottom edges.
    EXPECT_EQ(P.ZIPEdit->BoundsRect(), Bounds(210, 122, 70, 23));
    A->SetLabelPosition(lpOnLeft);
    // With captions on the left the height is 4h + 16b + 28, so 60 + 16 + 28 = 104, and 124 for h
    // = 20. The width does not depend on the font height.
    EXPECT_EQ(A->BoundsRect(), Bounds(8, 8, 375, 104));
    SetMeasuredHeight(*A->Font(), 20);
    EXPECT_EQ(A->BoundsRect(), Bounds(8, 8, 375, 124));
    A->SetLabelPosition(lpOnTop);
    EXPECT_EQ(A->BoundsRect(), Bounds(8, 8, 280, 180));
}

TEST_F(AddressControl, ADoubleBorderAddsFourPixelsToEveryEntry) {
    // Has to come before the control below, which then lays itself out with the doubled border.
    TScreenDpi dpi(192);
    ASSERT_EQ(GetSystemMetrics(SM_CYBORDER), 2);
    // Has neither owner nor parent: the layout works without a form or a window.
    TProbedAddress a(nullptr);
    SetMeasuredHeight(*a.Font(), 15);
    EXPECT_EQ(a.Width(), 280);
    // Four rows of entries each grow by 4 pixels, so 145 becomes 161. The same 16 pixels turn 104
    // into 120 with the captions on the left.
    EXPECT_EQ(a.Height(), 161);
    for (TDBEdit* e : {a.Edit(0), a.Edit(5)})
        EXPECT_EQ(e->Height(), 27);
    EXPECT_EQ(a.Combo()->Height(), 27);
    a.SetLabelPosition(lpOnLeft);
    EXPECT_EQ(a.Width(), 375);
    EXPECT_EQ(a.Height(), 120);
}

TEST_F(AddressControl, CaptionsOnTheLeftAreRightJustifiedAgainstTheirEntries) {
    auto alignments = [&] {
        return std::vector<TAlignment>{P.FirstNameLabel->Alignment(), P.LastNameLabel->Alignment(),
                                       P.AddressLabel->Alignment(),   P.CityLabel->Alignment(),
                                       P.StateLabel->Alignment(),     P.ZIPLabel->Alignment()};
    };
    using enum TAlignment;
    EXPECT_EQ(alignments(), (std::vector{taLeftJustify, taLeftJustify, taLeftJustify, taLeftJustify,
                                         taLeftJustify, taLeftJustify}));
    A->SetLabelPosition(lpOnLeft);
    // The first-name, address and city captions stay left-justified. The three that change, last
    // name, state and ZIP, have an entry to their left in the same row.
    EXPECT_EQ(alignments(), (std::vector{taLeftJustify, taRightJustify, taLeftJustify,
                                         taLeftJustify, taRightJustify, taRightJustify}));
    // Their right edges meet the entries 2 pixels to their right.
    EXPECT_EQ(P.LastNameLabel->BoundsRect().Right, 233);
    EXPECT_EQ(P.StateLabel->BoundsRect().Right, 233);
    EXPECT_EQ(P.ZIPLabel->BoundsRect().Right, 323);
    A->SetLabelPosition(lpOnTop);
    EXPECT_EQ(alignments(), (std::vector{taLeftJustify, taLeftJustify, taLeftJustify, taLeftJustify,
                                         taLeftJustify, taLeftJustify}));
    ExpectArranged();
}

TEST_F(AddressControl, SettingTheCurrentLabelPositionMovesAndMeasuresNothing) {
    // Puts one entry where no layout would, so that any rearrangement shows at once. Moving an
    // inner control does not itself trigger one.
    P.CityEdit->SetBounds(1, 2, 3, 4);
    const Integer arrangements = A->Arrangements, resizes = A->Resizes;
    A->SetLabelPosition(lpOnTop);
    EXPECT_EQ(A->Arrangements, arrangements);
    EXPECT_EQ(A->Resizes, resizes);
    EXPECT_EQ(P.CityEdit->BoundsRect(), Bounds(1, 2, 3, 4));
    // A change arranges once, and the arrangement ends by forcing the size.
    A->SetLabelPosition(lpOnLeft);
    // The count of arrangements is exact, that of resizes is not, because forcing the size may
    // report more than one.
    EXPECT_EQ(A->Arrangements, arrangements + 1);
    EXPECT_GT(A->Resizes, resizes);
    ExpectArranged();
}

TEST_F(AddressControl, TheSizeIsForcedAtEveryResize) {
    const TSize size{A->Width(), A->Height()};
    A->SetWidth(500);
    A->SetHeight(10);
    EXPECT_EQ((TSize{A->Width(), A->Height()}), size);
    // The new position is accepted and the size of 1 x 1 is refused.
    A->SetBounds(30, 40, 1, 1);
    EXPECT_EQ(A->BoundsRect(), Bounds(30, 40, size.cx, size.cy));
    // Alignment would stretch the control over the client area, both on showing and when the
    // window is resized later. The forced size wins each time.
    A->SetAlign(TAlign::alClient);
    Show();
    EXPECT_EQ((TSize{A->Width(), A->Height()}), size);
    H.ResizeWindow(Form->Handle(), {900, 700});
    Pump();
    EXPECT_EQ((TSize{A->Width(), A->Height()}), size);
}

TEST_F(AddressControl, AFontChangeRearranges) {
    // Fixes the starting height, so the step to 20 is a real change whatever the default font
    // measures.
    SetMeasuredHeight(*A->Font(), 15);
    const Integer arrangements = A->Arrangements;
    SetMeasuredHeight(*A->Font(), 20);
    EXPECT_GT(A->Arrangements, arrangements);
    ExpectArranged();
    EXPECT_EQ(P.ZIPEdit->Font()->Height(), A->Font()->Height());

    // A parent's font reaches the control and its entries, and rearranges them.
    A->SetParentFont(true);
    SetMeasuredHeight(*Form->Font(), 22);
    EXPECT_EQ(h(), 22);
    ExpectArranged();
    // The height formula for captions on top, with h = 22: 154 + 16 + 24 = 194 at a border of 1.
    EXPECT_EQ(A->Height(), 7 * 22 + 16 * b() + 24);
}

TEST_F(AddressControl, TheStateComboIsFilledFromTheListWhenTheWindowIsCreated) {
    auto items = [&] { return P.StateCombo->Items()->CommaText(); };
    // The state list is filled at construction, but the combo stays empty until its window is
    // created.
    EXPECT_EQ(P.StateCombo->Items()->Count(), 0);
    Show();
    ASSERT_EQ(P.StateCombo->Items()->Count(), 51);
    EXPECT_EQ(P.StateCombo->Items()->Strings(0), "AK");
    EXPECT_EQ(P.StateCombo->Items()->Strings(50), "WY");

    // A new list waits for the next window; it shows sorted.
    TStringList list;
    list.SetCommaText("WA,NY,CA");
    A->SetStateList(&list);
    EXPECT_EQ(A->StateList()->CommaText(), "WA,NY,CA");
    // The old 51 items remain until the window is made again. StateList already returns the new
    // list, in the order it was given.
    EXPECT_EQ(P.StateCombo->Items()->Count(), 51);
    A->RecreateWnd();
    Pump();
    EXPECT_EQ(items(), "CA,NY,WA");

    // Items given to the combo itself give way to the list at the next window.
    P.StateCombo->Items()->Add("ZZ");
    A->RecreateWnd();
    Pump();
    EXPECT_EQ(items(), "CA,NY,WA");

    // An empty list clears the combo as well; it does not mean "keep what is there".
    list.Clear();
    A->SetStateList(&list);
    A->RecreateWnd();
    Pump();
    EXPECT_EQ(P.StateCombo->Items()->Count(), 0);
}

TEST_F(AddressControl, TypingIntoEachEntryReportsItsFieldAndWholeText) {
    TAddressBook book;
    // The names are set before the source, so the entries are bound to their columns as soon as
    // the source arrives.
    for (Integer i = 1; i <= 7; ++i)
        A->DataFields()->SetDataField(i, AddressColumns[i - 1]);
    A->SetDataSource(&book.Source);
    TChangeLog log;
    A->SetOnChange(log.Handler());
    Show();
    const std::pair<TWinControl*, TMvEditField> entries[] = {{P.FirstNameEdit, efFirstName},
                                                             {P.LastNameEdit, efLastName},
                                                             {P.Address1Edit, efAddress1},
                                                             {P.Address2Edit, efAddress2},
                                                             {P.CityEdit, efCity},
                                                             {P.StateCombo, efState},
                                                             {P.ZIPEdit, efZIP}};
    for (auto [control, field] : entries) {
        SCOPED_TRACE(static_cast<int>(field));
        ClickInto(control);
        // The caret goes to the end, so the typed letters follow the existing text. The log is
        // cleared after this, which leaves just the two keystrokes to count.
        Key(VK_END);
        log.Changes.clear();
        Type("xy");
        // Edits and combo are different classes, so the text is read through their published
        // property.
        const String text = GetStrProp(control, "Text");
        EXPECT_EQ(text.substr(text.size() - 2), "xy");
        // One event per keystroke, each with the whole text so far: an entry holding "Springfield"
        // reports "Springfieldx" and then "Springfieldxy".
        ASSERT_EQ(log.Changes.size(), 2u);
        EXPECT_EQ(log.Changes[0], std::pair(field, text.substr(0, text.size() - 1)));
        EXPECT_EQ(log.Changes[1], std::pair(field, text));
    }
    // Choosing a state from the list reports the chosen code.
    TypeOver(P.StateCombo, "IL");
    log.Changes.clear();
    // In the sorted list IN comes right after IL.
    Key(VK_DOWN);
    ASSERT_FALSE(log.Changes.empty());
    EXPECT_EQ(log.Changes.back(), std::pair(efState, String("IN")));

    // Without a handler a change only edits the entry.
    A->SetOnChange(nullptr);
    TypeOver(P.Address2Edit, "B7");
    EXPECT_EQ(P.Address2Edit->Text(), "B7");
    // The entry left by the key press is still the only one, so neither typing nor removing the
    // handler logged anything.
    EXPECT_TRUE(log.Changes.size() == 1u);
}

TEST_F(AddressControl, CharCaseReachesTheSixEditsButNotTheStateCombo) {
    // Set before the case changes, to show that text already in an edit is converted too.
    P.CityEdit->SetText("Harwick");
    A->SetCharCase(TEditCharCase::ecUpperCase);
    EXPECT_EQ(A->CharCase(), TEditCharCase::ecUpperCase);
    P.ForEachEdit([](TDBEdit* e) { EXPECT_EQ(e->CharCase(), TEditCharCase::ecUpperCase); });
    EXPECT_EQ(P.StateCombo->CharCase(), TEditCharCase::ecNormal);
    EXPECT_EQ(P.CityEdit->Text(), "HARWICK");
}

TEST_F(AddressControl, FieldColorReachesAllSevenDataControls) {
    A->SetFieldColor(clYellow);
    EXPECT_EQ(A->FieldColor(), clYellow);
    P.ForEachDataControl([](auto* c) { EXPECT_EQ(c->Color(), clYellow); });
    for (TLabel* l : {P.FirstNameLabel, P.ZIPLabel})
        EXPECT_NE(l->Color(), clYellow);
}

// The aggregates compare with the first-name edit only: a value it already has
// changes nothing, even where another control differs.
TEST_F(AddressControl, AggregatesCompareWithTheFirstNameEditOnly) {
    TAddressBook book;
    P.LastNameEdit->SetColor(clRed);
    // The first-name edit already has this colour, so the setter stops before it reaches the red
    // one.
    A->SetFieldColor(P.FirstNameEdit->Color());
    EXPECT_EQ(P.LastNameEdit->Color(), clRed);

    P.ZIPEdit->SetCharCase(TEditCharCase::ecLowerCase);
    A->SetCharCase(TEditCharCase::ecNormal);
    EXPECT_EQ(P.ZIPEdit->CharCase(), TEditCharCase::ecLowerCase);

    P.StateCombo->SetDataSource(&book.Source);
    // The first-name edit has no source, so null counts as unchanged and the combo keeps the one
    // it was given directly.
    A->SetDataSource(nullptr);
    EXPECT_EQ(P.StateCombo->DataSource(), &book.Source);
    // Now the value differs, and the write reaches all seven, including the combo that had it
    // already.
    A->SetDataSource(&book.Source);
    P.ForEachDataControl([&](auto* c) { EXPECT_EQ(c->DataSource(), &book.Source); });
    EXPECT_EQ(A->DataFields()->DataSource(), &book.Source);
}

// DataSource goes to the controls in their order; when the data layer refuses one
// (a field name the table lacks) the error passes on and the rest keep theirs.
TEST_F(AddressControl, DataSourceIsWrittenInOrderAndARefusalPassesOn) {
    TAddressBook book;
    // No source is attached yet, so the wrong name below is accepted for now and matters once the
    // source is set.
    A->DataFields()->SetFirstName("first");
    A->DataFields()->SetLastName("last");
    A->DataFields()->SetAddress1("addr1");
    A->DataFields()->SetAddress2("nope");
    EXPECT_THROW(A->SetDataSource(&book.Source), EDatabaseError);
    EXPECT_EQ(P.FirstNameEdit->DataSource(), &book.Source);
    EXPECT_EQ(P.Address1Edit->DataSource(), &book.Source);
    // The refusal comes at the fourth control, the second address line. The three before it have
    // been written and are not rolled back; city, state and ZIP are never reached.
    EXPECT_EQ(P.CityEdit->DataSource(), nullptr);
    EXPECT_EQ(P.ZIPEdit->DataSource(), nullptr);
}

TEST_F(AddressControl, FieldNamesAndCaptionsByIndex) {
    const std::array<TWinControl*, 7> controls = {P.FirstNameEdit, P.LastNameEdit, P.Address1Edit,
                                                  P.Address2Edit,  P.CityEdit,     P.StateCombo,
                                                  P.ZIPEdit};
    auto dataField = [](TWinControl* c) { return GetStrProp(c, "DataField"); };
    for (Integer i = 1; i <= 7; ++i) {
        A->DataFields()->SetDataField(i, "F" + std::to_string(i));
        // After write i, the names 1 to i are set and the rest are empty. An index that reached
        // the wrong control would show at that very step.
        for (Integer j = 1; j <= 7; ++j)
            EXPECT_EQ(dataField(controls[j - 1]), j <= i ? "F" + std::to_string(j) : "") << i;
    }
    EXPECT_EQ(A->DataFields()->Address2(), "F4");
    EXPECT_EQ(A->DataFields()->State(), "F6");

    const std::array<TLabel*, 6> labels = {P.FirstNameLabel, P.LastNameLabel, P.AddressLabel,
                                           P.CityLabel,      P.StateLabel,    P.ZIPLabel};
    for (Integer i = 1; i <= 6; ++i) {
        A->FieldCaptions()->SetFieldCaption(i, "C" + std::to_string(i));
        EXPECT_EQ(labels[i - 1]->Caption(), "C" + std::to_string(i));
    }
    A->FieldCaptions()->SetAddress("Street");
    EXPECT_EQ(P.AddressLabel->Caption(), "Street");

    // Outside the families: empty on reading, nothing on writing.
    for (Integer i : {0, -1, 8, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(A->DataFields()->GetDataField(i), "");
        A->DataFields()->SetDataField(i, "X");
    }
    for (Integer i : {0, -1, 7, INT32_MAX, INT32_MIN}) {
        EXPECT_EQ(A->FieldCaptions()->GetFieldCaption(i), "");
        A->FieldCaptions()->SetFieldCaption(i, "X");
    }
    for (Integer j = 1; j <= 7; ++j)
        EXPECT_EQ(dataField(controls[j - 1]), "F" + std::to_string(j));
    EXPECT_EQ(P.ZIPLabel->Caption(), "C6");
}

TEST_F(AddressControl, WritingTheWholeFieldNamesOrCaptionsCopiesThem) {
    TMvDBAddress other(nullptr);
    other.DataFields()->SetCity("city");
    other.DataFields()->SetZIP("zip");
    other.FieldCaptions()->SetZIP("Postcode");
    // Given a value first, so the copy is seen to overwrite it with the other control's empty
    // name.
    A->DataFields()->SetFirstName("first");
    A->SetDataFields(other.DataFields());
    A->SetFieldCaptions(other.FieldCaptions());
    EXPECT_EQ(A->DataFields()->FirstName(), "");
    EXPECT_EQ(A->DataFields()->City(), "city");
    EXPECT_EQ(A->DataFields()->ZIP(), "zip");
    EXPECT_EQ(A->FieldCaptions()->ZIP(), "Postcode");
    EXPECT_EQ(A->FieldCaptions()->FirstName(), "First Name");
    // The objects stay the control's own.
    EXPECT_NE(A->DataFields(), other.DataFields());

    // Anything else is refused by the platform and changes nothing.
    TStringList list;
    EXPECT_THROW(A->DataFields()->Assign(&list), EConvertError);
    // Field names and captions are separate classes, and one does not accept the other even though
    // they are built alike.
    EXPECT_THROW(A->FieldCaptions()->Assign(other.DataFields()), EConvertError);
    // Null is refused with the same error; it does not clear the names.
    EXPECT_THROW(A->SetDataFields(nullptr), EConvertError);
    EXPECT_EQ(A->DataFields()->City(), "city");
}

TEST_F(AddressControl, PublishesItsPropertiesWithTheirTypesAndDefaults) {
    // After those of the platform's bases, in this order.
    std::vector<String> names;
    const auto all = GetPropList(ClassOf<TMvDBAddress>());
    // Starts behind the entries of TWinControl, which come first in the list, so the names left
    // are those the control adds.
    for (std::size_t i = GetPropList(ClassOf<TWinControl>()).size(); i < all.size(); ++i)
        names.push_back(all[i]->Name);
    const std::vector<String> expected = {
        "CharCase",      "DataFields", "DataSource", "FieldCaptions", "FieldColor",
        "LabelPosition", "StateList",  "OnChange",   "Font",          "ParentFont"};
    EXPECT_EQ(names, expected);
    auto prop = [](TClass C, const char* Name) { return GetPropInfo(C, Name); };
    const TClass address = ClassOf<TMvDBAddress>();
    // Without a declared default there is no value at which the writer could leave the property
    // out.
    EXPECT_FALSE(prop(address, "CharCase")->HasDefault);
    EXPECT_FALSE(prop(address, "FieldColor")->HasDefault);
    EXPECT_EQ(prop(address, "FieldColor")->PropType, TypeInfo_TColor());
    EXPECT_TRUE(prop(address, "LabelPosition")->HasDefault);
    EXPECT_EQ(prop(address, "LabelPosition")->Default, 1);
    EXPECT_EQ(prop(address, "ParentFont")->Default, 1);
    // These exist in the platform's bases but are not published here, so neither a designer nor a
    // stored form sees them.
    for (const char* hidden : {"TabOrder", "TabStop", "Visible", "Enabled", "Color", "OnClick"})
        EXPECT_EQ(prop(address, hidden), nullptr) << hidden;

    const TClass fields = ClassOf<TMvDataFields>();
    // The source is set on the control; the field names merely show it.
    EXPECT_FALSE(prop(fields, "DataSource")->Writable());
    for (const char* n : {"FirstName", "LastName", "Address1", "Address2", "City", "State", "ZIP"})
        EXPECT_EQ(prop(fields, n)->PropType, TypeInfo_TMvDataField()) << n;
    // The same number that GetDataField takes. Captions count differently: with a single entry for
    // the address, City is 4 there and 5 among the fields.
    EXPECT_EQ(prop(fields, "ZIP")->Index, 7);
    const TClass captions = ClassOf<TMvFieldCaptions>();
    for (const char* n : {"FirstName", "LastName", "Address", "City", "State", "ZIP"})
        EXPECT_EQ(prop(captions, n)->PropType, TypeInfo_TCaption()) << n;
    EXPECT_EQ(prop(captions, "Address")->Index, 3);
}

TEST_F(AddressControl, AFormStoresAndRestoresItsSettings) {
    Form->SetName("Host");
    // The name is what FindComponent uses on the copy. It has nothing to do with the field called
    // Address1.
    A->SetName("Address1");
    A->DataFields()->SetCity("city");
    A->FieldCaptions()->SetZIP("Postcode");
    A->SetLabelPosition(lpOnLeft);
    A->SetCharCase(TEditCharCase::ecUpperCase);
    TStringList states;
    states.SetCommaText("NY,CA");
    A->SetStateList(&states);
    const String text = WriteComponentText(Form.get());
    EXPECT_NE(text.find("DataFields.City = 'city'"), String::npos) << text;
    EXPECT_NE(text.find("FieldCaptions.ZIP = 'Postcode'"), String::npos) << text;
    // The inner controls are the control's own business.
    EXPECT_EQ(text.find("TDBEdit"), String::npos) << text;

    std::unique_ptr<TComponent> copy(ReadComponentText(text, "address"));
    auto* b = As<TMvDBAddress>(copy->FindComponent("Address1"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->DataFields()->City(), "city");
    EXPECT_EQ(b->FieldCaptions()->ZIP(), "Postcode");
    EXPECT_EQ(b->LabelPosition(), lpOnLeft);
    EXPECT_EQ(b->CharCase(), TEditCharCase::ecUpperCase);
    EXPECT_EQ(b->StateList()->CommaText(), "NY,CA");
    // The width is that of captions on the left, so reading the label position back also arranged
    // the control.
    EXPECT_EQ(b->Width(), 375);
}

// A user types an address into the control bound to a table; leaving each entry
// writes its field, posting writes the row to the database.
TEST_F(AddressControl, TypedAddressReachesTheTableRow) {
    TAddressBook book;
    const char* names[] = {"first", "last", "addr1", "addr2", "city", "state", "zip"};
    for (Integer i = 1; i <= 7; ++i)
        A->DataFields()->SetDataField(i, names[i - 1]);
    A->SetDataSource(&book.Source);
    Show();
    // The first row is shown as soon as the window exists, before anything is typed.
    EXPECT_EQ(P.CityEdit->Text(), "Springfield");
    EXPECT_EQ(P.StateCombo->Text(), "IL");

    const std::pair<TWinControl*, const char*> input[] = {{P.FirstNameEdit, "Edsger"},
                                                          {P.Address2Edit, "Floor 3"},
                                                          {P.CityEdit, "Austin"},
                                                          {P.StateCombo, "TX"},
                                                          {P.ZIPEdit, "78712"}};
    for (auto [control, text] : input)
        TypeOver(control, text);
    // Leaving the ZIP entry hands its text to the field. Without this click the last value typed
    // would still be waiting in the edit when the row is posted.
    ClickInto(P.FirstNameEdit);
    book.Table.Post();
    EXPECT_EQ(book.Stored(1, "first"), "Edsger");
    // Nothing was typed into the last name, and its stored value survives the post.
    EXPECT_EQ(book.Stored(1, "last"), "Byron");
    EXPECT_EQ(book.Stored(1, "addr2"), "Floor 3");
    EXPECT_EQ(book.Stored(1, "city"), "Austin");
    EXPECT_EQ(book.Stored(1, "state"), "TX");
    EXPECT_EQ(book.Stored(1, "zip"), "78712");

    // The next row shows in every entry.
    book.Table.Next();
    EXPECT_EQ(P.FirstNameEdit->Text(), "Grace");
    EXPECT_EQ(P.Address2Edit->Text(), "Building 7");
    EXPECT_EQ(P.StateCombo->Text(), "VA");
}

// The constructor's arrangements stop at TMvDBAddress; the one after construction
// runs the descendant's PositionControls, and through it the descendant's Resize.
TEST_F(AddressControl, ADescendantMadeThroughItsClassArrangesThroughItsOwnOverrides) {
    // Built with a plain constructor call. While the base constructor runs, virtual calls stop at
    // the base, and no arrangement follows afterwards, so both counters stay at zero.
    TCountingAddress plain(Form.get());
    EXPECT_EQ(plain.Arrangements, 0);
    EXPECT_EQ(plain.Resizes, 0);

    auto* made = As<TCountingAddress>(CreateComponent(ClassOf<TCountingAddress>(), Form.get()));
    // Exactly one: the arrangement that runs after construction, when the overrides are in place.
    EXPECT_EQ(made->Arrangements, 1);
    EXPECT_GE(made->Resizes, 1);
    EXPECT_EQ(made->Width(), 280);
    EXPECT_EQ(made->Height(), MvAddressLayout(lpOnTop, h(), b()).Size.cy);
    // The template takes the same route as CreateComponent, so both counters agree with the
    // control made above.
    auto* viaMake = MakeComponent<TCountingAddress>(Form.get());
    EXPECT_EQ(viaMake->Arrangements, 1);
    EXPECT_EQ(viaMake->Resizes, made->Resizes);
}
