/*
 * Computes where the parts of an address control go and applies properties to them as a group.
 * MvAddressLayout picks one of two tables of bounds, both built on the entry height from
 * MvEntryHeight, and adds the size from MvAddressSize; TMvAddressParts::Arrange then puts the
 * result on the controls. The layout functions take plain numbers and touch no control, while
 * MvScreenFontHeight supplies the font height from the screen. The remaining TMvAddressParts
 * methods translate between indexes or event senders and the inner controls, which the view points
 * to but does not own.
 */
#include "VeltaSamplesVclDb/MvDBAddress_Common.h"

#include <vcl/Windows.h>

#include <vcl/classes/Persistent.h>

using namespace vcl;

// Names are matched to enumerators by position, so both lists must keep the order of the enum
// declarations.
VCL_ENUM_TYPEINFO(TMvLabelPosition, "lpOnLeft", "lpOnTop")
VCL_ENUM_TYPEINFO(TMvEditField, "efFirstName", "efLastName", "efAddress1", "efAddress2", "efCity",
                  "efState", "efZIP")

const TTypeInfo* TypeInfo_TMvDataField() {
    // Made once, on the first call, so that every caller gets the same pointer and the type can be
    // recognised by it.
    static const TTypeInfo* info = MakeStringType("TMvDataField");
    return info;
}

namespace {

// Captions on the left: four lines E + 4 apart, each caption 2 pixels below the
// top of its line; the second address line has no caption of its own.
TMvAddressLayout OnLeft(Integer h, Integer E) {
    // Line n starts at (n - 1) * (E + 4). With h = 13 and E = 21 the lines start at 0, 25, 50 and
    // 75, and the last ends at 96, the height MvAddressSize gives.
    const Integer line2 = E + 4, line3 = 2 * E + 8, line4 = 3 * E + 12;
    // Rows must stay in the order of TMvAddressPart, whose ordinals index this array. Each is
    // left, top, width, height; the size stays empty until MvAddressLayout fills it in.
    return {{
                Bounds(0, 2, 65, h),           // first-name caption
                Bounds(65, 0, 105, E),         // first-name edit
                Bounds(170, 2, 63, h),         // last-name caption
                Bounds(235, 0, 140, E),        // last-name edit
                Bounds(0, line2 + 2, 65, h),   // address caption
                Bounds(65, line2, 310, E),     // address line 1
                Bounds(65, line3, 310, E),     // address line 2
                Bounds(0, line4 + 2, 65, h),   // city caption
                Bounds(65, line4, 125, E),     // city edit
                Bounds(190, line4 + 2, 43, h), // state caption
                Bounds(235, line4, 60, E),     // state combo
                Bounds(295, line4 + 2, 28, h), // ZIP caption
                Bounds(325, line4, 50, E),     // ZIP edit
            },
            true,
            {}};
}

// Captions on top: every entry directly under its caption; the address caption
// 2 pixels below the first row, the second address line 4 below the first, the
// third row's captions 2 below the second address line. The city column is 121
// wide, not 120.
TMvAddressLayout OnTop(Integer h, Integer E) {
    // row3 is row2 plus a caption, two entries and the gaps of 4 and 2. With h = 13 and E = 21,
    // row2 is 36, the address lines start at 49 and 74, and row3 is 97; its entries start at 110
    // and end at 131.
    const Integer row2 = h + E + 2, row3 = 2 * h + 3 * E + 8;
    return {{
                Bounds(0, 0, 120, h),                // first-name caption
                Bounds(0, h, 120, E),                // first-name edit
                Bounds(130, 0, 150, h),              // last-name caption
                Bounds(130, h, 150, E),              // last-name edit
                Bounds(0, row2, 280, h),             // address caption
                Bounds(0, row2 + h, 280, E),         // address line 1
                Bounds(0, row2 + h + E + 4, 280, E), // address line 2
                Bounds(0, row3, 121, h),             // city caption
                Bounds(0, row3 + h, 121, E),         // city edit
                Bounds(130, row3, 70, h),            // state caption
                Bounds(130, row3 + h, 70, E),        // state combo
                Bounds(210, row3, 70, h),            // ZIP caption
                Bounds(210, row3 + h, 70, E),        // ZIP edit
            },
            false,
            {}};
}

} // namespace

TMvAddressLayout MvAddressLayout(TMvLabelPosition Position, Integer FontHeight,
                                 Integer BorderHeight) {
    const Integer E = MvEntryHeight(FontHeight, BorderHeight);
    TMvAddressLayout l =
        Position == TMvLabelPosition::lpOnLeft ? OnLeft(FontHeight, E) : OnTop(FontHeight, E);
    // Taken from the same function that Resize calls, so the layout and the control agree on the
    // size.
    l.Size = MvAddressSize(Position, FontHeight, BorderHeight);
    return l;
}

// These formulas restate the right and bottom edges of the two tables, so a change to a width, gap
// or row there has to be repeated here. On the left, 235 + 140, 65 + 310 and 325 + 50 all end at
// 375.
TSize MvAddressSize(TMvLabelPosition Position, Integer FontHeight, Integer BorderHeight) {
    const Integer E = MvEntryHeight(FontHeight, BorderHeight);
    if (Position == TMvLabelPosition::lpOnLeft) return {375, 4 * E + 12};
    return {280, 4 * E + 3 * FontHeight + 8};
}

Integer MvScreenFontHeight(const TFont* Font) {
    TCanvas canvas;
    // Released before the canvas goes, also when measuring raises.
    struct TScreenDC {
        HDC DC = GetDC(nullptr);
        ~TScreenDC() { ReleaseDC(nullptr, DC); }
    } screen;
    // The canvas has no device context of its own, so it borrows the screen's before the font is
    // set and the text measured.
    canvas.SetHandle(screen.DC);
    canvas.SetFont(Font);
    return canvas.TextHeight("Yy");
}

// Appends without clearing, so lines already in List stay in front unless the list sorts itself.
void MvAddStateAbbreviations(TStrings& List) {
    TUpdateGuard guard(List);
    for (const char* code : MvStateAbbreviations)
        List.Add(code);
}

// ---------------------------------------------------------------- TMvAddressParts

void TMvAddressParts::SetCharCase(TEditCharCase Value) const {
    if (Value == FirstNameEdit->CharCase()) return;
    ForEachEdit([&](TDBEdit* Edit) { Edit->SetCharCase(Value); });
}

void TMvAddressParts::SetDataSource(TDataSource* Value) const {
    if (Value == FirstNameEdit->DataSource()) return;
    // The generic parameter lets one lambda serve both TDBEdit and TDBComboBox.
    ForEachDataControl([&](auto* Control) { Control->SetDataSource(Value); });
}

void TMvAddressParts::SetFieldColor(TColor Value) const {
    if (Value == FirstNameEdit->Color()) return;
    ForEachDataControl([&](auto* Control) { Control->SetColor(Value); });
}

// Fn must accept both control types and return nothing, since its result is returned from a void
// function. An index outside 1 to 7 means Fn is not called at all, which is why DataField starts
// from an empty name.
template <class F> void TMvAddressParts::WithDataControl(Integer Index, F&& Fn) const {
    switch (Index) {
    case 1:
        return Fn(FirstNameEdit);
    case 2:
        return Fn(LastNameEdit);
    case 3:
        return Fn(Address1Edit);
    case 4:
        return Fn(Address2Edit);
    case 5:
        return Fn(CityEdit);
    case 6:
        return Fn(StateCombo);
    case 7:
        return Fn(ZIPEdit);
    default:
        return;
    }
}

String TMvAddressParts::DataField(Integer Index) const {
    String name;
    WithDataControl(Index, [&](auto* Control) { name = Control->DataField(); });
    return name;
}

void TMvAddressParts::SetDataField(Integer Index, const String& Value) const {
    WithDataControl(Index, [&](auto* Control) { Control->SetDataField(Value); });
}

// The null result for an unknown index is what Caption and SetCaption test before touching a
// label.
TLabel* TMvAddressParts::LabelAt(Integer Index) const {
    switch (Index) {
    case 1:
        return FirstNameLabel;
    case 2:
        return LastNameLabel;
    case 3:
        return AddressLabel;
    case 4:
        return CityLabel;
    case 5:
        return StateLabel;
    case 6:
        return ZIPLabel;
    default:
        return nullptr;
    }
}

String TMvAddressParts::Caption(Integer Index) const {
    const TLabel* label = LabelAt(Index);
    return label ? label->Caption() : String();
}

void TMvAddressParts::SetCaption(Integer Index, const String& Value) const {
    if (TLabel* label = LabelAt(Index)) label->SetCaption(Value);
}

// The last return doubles as the fallback, so a null sender also gives efZIP.
TMvEditField TMvAddressParts::FieldOf(const TObject* Sender) const {
    using enum TMvEditField;
    if (Sender == FirstNameEdit) return efFirstName;
    if (Sender == LastNameEdit) return efLastName;
    if (Sender == Address1Edit) return efAddress1;
    if (Sender == Address2Edit) return efAddress2;
    if (Sender == CityEdit) return efCity;
    if (Sender == StateCombo) return efState;
    return efZIP;
}

String TMvAddressParts::TextOf(const TObject* Sender) const {
    // The combo has to be tested first: it is not a TDBEdit, so the cast below would fail and
    // yield an empty text.
    if (Sender == StateCombo) return StateCombo->Text();
    const auto* edit = dynamic_cast<const TDBEdit*>(Sender);
    return edit ? edit->Text() : String();
}

void TMvAddressParts::Arrange(const TMvAddressLayout& Layout) const {
    using enum TMvAddressPart;
    const TAlignment alignment =
        Layout.RightJustified ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
    auto place = [&](TControl* Control, TMvAddressPart Part) {
        Control->SetBoundsRect(Layout[Part]);
    };
    // Used for the three captions that stand to the right of another entry. With captions on the
    // left they end 2 pixels before their own entry: last name spans 170 to 233 and its edit
    // starts at 235. The captions in the first column keep whatever alignment they have.
    auto placeJustified = [&](TLabel* Label, TMvAddressPart Part) {
        place(Label, Part);
        Label->SetAlignment(alignment);
    };
    place(FirstNameLabel, apFirstNameLabel);
    place(FirstNameEdit, apFirstNameEdit);
    placeJustified(LastNameLabel, apLastNameLabel);
    place(LastNameEdit, apLastNameEdit);
    place(AddressLabel, apAddressLabel);
    place(Address1Edit, apAddress1Edit);
    place(Address2Edit, apAddress2Edit);
    place(CityLabel, apCityLabel);
    place(CityEdit, apCityEdit);
    placeJustified(StateLabel, apStateLabel);
    place(StateCombo, apStateCombo);
    placeJustified(ZIPLabel, apZIPLabel);
    place(ZIPEdit, apZIPEdit);
}
