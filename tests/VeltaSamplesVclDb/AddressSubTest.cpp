// TMvDBAddress_Sub: the address control whose inner controls are published,
// named sub-components, stored inside its entry of a form.
#include "AddressTestSupport.h"

#include <VeltaSamplesVclDb/MvDBAddress.h>
#include <VeltaSamplesVclDb/MvDBAddress_Sub.h>

#include <vcl/Classes.h>
#include <vcl/Windows.h>

using namespace vcl;
using namespace addrtest;
using enum TMvEditField;
using enum TMvLabelPosition;

namespace {

// Holds one address control on a named form. The tests reach its inner controls through the
// getters, by published name, or by writing the form as text and reading it into a second form.
class AddressSub : public HeadlessForm {
protected:
    TMvDBAddress_Sub* S = new TMvDBAddress_Sub(Form.get());

    void SetUp() override {
        HeadlessForm::SetUp();
        Form->SetName("Host");
        // The round trip tests look the control up by this name in the form they read back, so it
        // has to be set before the form is written.
        S->SetName("Address1");
        S->SetParent(Form.get());
    }
    // Follows the order in which the controls are owned, captions and entries mixed. The name
    // table and the comparison with TMvDBAddress go by position and depend on it.
    std::vector<TControl*> SubControls() const {
        return {S->FirstNameLabel(), S->FirstNameEdit(), S->LastNameLabel(), S->LastNameEdit(),
                S->AddressLabel(),   S->Address1Edit(),  S->Address2Edit(),  S->CityLabel(),
                S->CityEdit(),       S->StateLabel(),    S->StateCombo(),    S->ZIPLabel(),
                S->ZIPEdit()};
    }
};

} // namespace

TEST_F(AddressSub, SubControlsAreNamedAfterTheirPropertiesAndMarked) {
    const char* names[] = {"FirstNameLabel", "FirstNameEdit", "LastNameLabel", "LastNameEdit",
                           "AddressLabel",   "Address1Edit",  "Address2Edit",  "CityLabel",
                           "CityEdit",       "StateLabel",    "StateCombo",    "ZIPLabel",
                           "ZIPEdit"};
    const std::vector<TControl*> controls = SubControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(controls[i]->Name(), names[i]);
        EXPECT_EQ(controls[i]->Owner(), S);
        EXPECT_EQ(controls[i]->Parent(), S);
        // This flag makes streaming store the control's properties under its name within the
        // owner's entry, not as an object of its own.
        EXPECT_TRUE(controls[i]->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent));
        // Each is published under its own name.
        EXPECT_EQ(GetObjectProp(S, names[i]), controls[i]);
        // The property has no setter, so a host can change a sub-control but not swap it for
        // another.
        EXPECT_FALSE(GetPropInfo(S, names[i])->Writable());
    }
    EXPECT_EQ(S->FirstNameLabel()->Caption(), "First Name");
    EXPECT_EQ(S->AddressLabel()->Caption(), "Address");
    EXPECT_EQ(S->ZIPLabel()->Caption(), "ZIP");
    EXPECT_EQ(S->StateList()->Count(), 51);
    // The combo sorts its items here, unlike the one in the frame variant.
    EXPECT_TRUE(S->StateCombo()->Sorted());
    EXPECT_EQ(S->LabelPosition(), lpOnTop);
    // There are no grouped field names or captions: each is set on the sub-control itself.
    EXPECT_EQ(GetPropInfo(S, "DataFields"), nullptr);
    EXPECT_EQ(GetPropInfo(S, "FieldCaptions"), nullptr);
}

TEST_F(AddressSub, PublishesItsPropertiesInOrder) {
    std::vector<String> names;
    const auto all = GetPropList(ClassOf<TMvDBAddress_Sub>());
    // The list begins with the inherited properties, so skipping as many as TWinControl has leaves
    // those published on top of it.
    for (std::size_t i = GetPropList(ClassOf<TWinControl>()).size(); i < all.size(); ++i)
        names.push_back(all[i]->Name);
    const std::vector<String> expected = {
        "CharCase",      "DataSource",    "FieldColor",   "FirstNameLabel", "FirstNameEdit",
        "LastNameLabel", "LastNameEdit",  "AddressLabel", "Address1Edit",   "Address2Edit",
        "CityLabel",     "CityEdit",      "StateLabel",   "StateCombo",     "ZIPLabel",
        "ZIPEdit",       "LabelPosition", "StateList",    "OnChange",       "Font",
        "ParentFont"};
    EXPECT_EQ(names, expected);
}

// Both variants place their inner controls alike, for both label positions.
TEST_F(AddressSub, LaysOutAsTheAddressControlDoes) {
    TMvDBAddress a(nullptr);
    // Both fonts are brought to the same measured height, since the layout is computed from it and
    // would otherwise differ for reasons outside this test.
    SetMeasuredHeight(*a.Font(), 20);
    SetMeasuredHeight(*S->Font(), 20);
    // The control starts with lpOnTop, so beginning with lpOnLeft makes both passes real changes.
    for (TMvLabelPosition pos : {lpOnLeft, lpOnTop}) {
        a.SetLabelPosition(pos);
        S->SetLabelPosition(pos);
        EXPECT_EQ((TSize{S->Width(), S->Height()}), (TSize{a.Width(), a.Height()}));
        const std::vector<TControl*> sub = SubControls();
        for (std::size_t i = 0; i < sub.size(); ++i)
            EXPECT_EQ(sub[i]->BoundsRect(), static_cast<TControl*>(a.Components(i))->BoundsRect())
                << sub[i]->Name();
    }
    // The height follows from the layout, so a height set from outside does not last.
    S->SetHeight(10);
    EXPECT_EQ(S->Height(), a.Height());
}

TEST_F(AddressSub, EveryArrangementOverwritesTheSubControlsBounds) {
    const TRect city = S->CityEdit()->BoundsRect();
    S->CityEdit()->SetBounds(1, 1, 10, 10);
    // Going to the left and back makes two real changes and ends in the starting arrangement,
    // which must bring the moved edit back to its old bounds.
    S->SetLabelPosition(lpOnLeft);
    S->SetLabelPosition(lpOnTop);
    EXPECT_EQ(S->CityEdit()->BoundsRect(), city);
    S->CityEdit()->SetBounds(1, 1, 10, 10);
    // A font change arranges the controls as well. The old bounds are expected again, so bold must
    // leave the measured line height unchanged.
    S->Font()->SetStyle({TFontStyle::fsBold});
    EXPECT_EQ(S->CityEdit()->BoundsRect(), city);
}

TEST_F(AddressSub, ItemsGivenToTheStateComboGiveWayToTheStateList) {
    S->StateCombo()->Items()->SetCommaText("XX,YY");
    // Showing the form creates the combo's window, and by then the state list has replaced the two
    // items.
    Show();
    EXPECT_EQ(S->StateCombo()->Items()->Count(), 51);
    S->StateCombo()->Items()->SetCommaText("XX,YY");
    // Creating the window anew fills the combo again, so items changed at run time are lost here
    // too.
    S->RecreateWnd();
    Pump();
    EXPECT_EQ(S->StateCombo()->Items()->Count(), 51);
}

TEST_F(AddressSub, SubControlsMayDifferAndTheAggregatesStillReadTheFirstNameEdit) {
    TAddressBook book;
    S->SetFieldColor(clAqua);
    S->ZIPEdit()->SetColor(clRed);
    // Just the city edit gets a source. The aggregate getter reads the first-name edit, so it
    // still reports null below.
    S->CityEdit()->SetDataSource(&book.Source);
    EXPECT_EQ(S->FieldColor(), clAqua);
    EXPECT_EQ(S->DataSource(), nullptr);
    // Writing what the first-name edit already has brings nothing back in line.
    S->SetFieldColor(clAqua);
    // The first-name edit has no source already, so this write is skipped and the city edit keeps
    // the book.
    S->SetDataSource(nullptr);
    EXPECT_EQ(S->ZIPEdit()->Color(), clRed);
    EXPECT_EQ(S->CityEdit()->DataSource(), &book.Source);
    // A value that differs from the first-name edit's is passed on to the edits, while the combo
    // keeps normal case.
    S->SetCharCase(TEditCharCase::ecLowerCase);
    EXPECT_EQ(S->ZIPEdit()->CharCase(), TEditCharCase::ecLowerCase);
    EXPECT_EQ(S->StateCombo()->CharCase(), TEditCharCase::ecNormal);
}

TEST_F(AddressSub, ASubControlsOwnChangeHandlerReplacesTheSharedOne) {
    TChangeLog log;
    S->SetOnChange(log.Handler());
    S->CityEdit()->SetText("Harwick");
    S->StateCombo()->SetText("IL");
    EXPECT_EQ(log.Changes,
              (std::vector<std::pair<TMvEditField, String>>{{efCity, "Harwick"}, {efState, "IL"}}));
    int own = 0;
    // The control has one OnChange slot, which the shared handler occupies. Assigning another
    // handler cuts this edit off from the control's own OnChange, so the log stays at two entries.
    S->ZIPEdit()->SetOnChange([&](TObject*) { ++own; });
    S->ZIPEdit()->SetText("48213");
    EXPECT_EQ(own, 1);
    EXPECT_EQ(log.Changes.size(), 2u);
}

// Changed properties of the sub-controls are stored under their names inside the
// address control's entry, and restored when the form is read.
TEST_F(AddressSub, SubControlPropertiesMakeTheRoundTripThroughAForm) {
    S->CityEdit()->SetDataField("CITY");
    S->ZIPLabel()->SetCaption("Postcode");
    S->ZIPEdit()->SetHint("Five digits");
    S->SetLabelPosition(lpOnLeft);
    const String text = WriteComponentText(Form.get());
    EXPECT_NE(text.find("CityEdit.DataField = 'CITY'"), String::npos) << text;
    EXPECT_NE(text.find("ZIPLabel.Caption = 'Postcode'"), String::npos) << text;
    EXPECT_NE(text.find("ZIPEdit.Hint = 'Five digits'"), String::npos) << text;
    // The edit must not appear as a nested object, or reading would create a second one beside the
    // one the constructor makes.
    EXPECT_EQ(text.find("object CityEdit"), String::npos) << text;
    // The shared handler is wired up by the control itself, so it is not written to the form.
    EXPECT_EQ(text.find("OnChange"), String::npos) << text;

    std::unique_ptr<TComponent> copy(ReadComponentText(text, "sub"));
    auto* s = As<TMvDBAddress_Sub>(copy->FindComponent("Address1"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->CityEdit()->DataField(), "CITY");
    EXPECT_EQ(s->ZIPLabel()->Caption(), "Postcode");
    EXPECT_EQ(s->ZIPEdit()->Hint(), "Five digits");
    EXPECT_EQ(s->FirstNameLabel()->Caption(), "First Name");
    EXPECT_EQ(s->LabelPosition(), lpOnLeft);
    // Reading fills the existing 13 sub-controls and adds none.
    EXPECT_EQ(s->ComponentCount(), 13);
    // The shared change handler is still in place after loading.
    TChangeLog log;
    s->SetOnChange(log.Handler());
    s->Address2Edit()->SetText("x");
    EXPECT_EQ(log.Changes.size(), 1u);
}

// A form stores the bounds the sub-controls had; read where the border metric or
// the font measure differently, the control arranges them for what it finds.
TEST_F(AddressSub, AFormReadAtAnotherResolutionIsArrangedForIt) {
    // The text is written before the screen resolution changes, so it carries the bounds computed
    // for the old one.
    const String text = WriteComponentText(Form.get());
    TScreenDpi dpi(192);
    std::unique_ptr<TComponent> copy(ReadComponentText(text, "sub"));
    auto* s = As<TMvDBAddress_Sub>(copy->FindComponent("Address1"));
    ASSERT_NE(s, nullptr);
    // Measured while the new resolution is in force, so the expected layout rests on the same font
    // height the control finds.
    const Integer h = MvScreenFontHeight(s->Font());
    // The border is 2 at this resolution, where the default layout is computed with 1.
    const TMvAddressLayout l = MvAddressLayout(lpOnTop, h, 2);
    EXPECT_EQ(s->ZIPEdit()->BoundsRect(), l[TMvAddressPart::apZIPEdit]);
    // An entry is the font height plus 4 * 2 + 4 = 12.
    EXPECT_EQ(s->CityEdit()->Height(), h + 12);
    EXPECT_EQ((TSize{s->Width(), s->Height()}), l.Size);
}
