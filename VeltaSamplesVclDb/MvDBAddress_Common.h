// What the three address controls share: their types, the state list, the
// arithmetic of the computed layout, the measuring of the font height, and a
// view over their 13 inner controls for what all three do with them alike.
#pragma once

#include <vcl/StdCtrls.h>
#include <vcldb/DBCtrls.h>

#include <array>

// Where an address control puts its captions.
enum class TMvLabelPosition : std::uint8_t { lpOnLeft, lpOnTop };
VCL_DECLARE_TYPEINFO(TMvLabelPosition);

// The seven entries of an address control.
enum class TMvEditField : std::uint8_t {
    efFirstName,
    efLastName,
    efAddress1,
    efAddress2,
    efCity,
    efState,
    efZIP
};
VCL_DECLARE_TYPEINFO(TMvEditField);

// Raised when an entry's text changes: which entry, and its whole text. There is
// no sender, so a handler shared by several address controls cannot tell them apart.
using TMvEditChangeEvent = vcl::TEvent<void(TMvEditField Field, vcl::String Text)>;

// The name of a data-set field. A type of its own, so that the field-name
// property editor is registered for exactly these properties.
using TMvDataField = vcl::String;
const vcl::TTypeInfo* TypeInfo_TMvDataField();

// The postal codes of the 50 US states and the District of Columbia, in the
// order the state list starts with.
inline constexpr std::array<const char*, 51> MvStateAbbreviations = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA",
    "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS",
    "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA",
    "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};

// ---------------------------------------------------------------- layout

// The 13 inner controls of a computed address layout, in the order they are
// created and placed: each caption before its entries.
enum class TMvAddressPart : std::uint8_t {
    apFirstNameLabel,
    apFirstNameEdit,
    apLastNameLabel,
    apLastNameEdit,
    apAddressLabel,
    apAddress1Edit,
    apAddress2Edit,
    apCityLabel,
    apCityEdit,
    apStateLabel,
    apStateCombo,
    apZIPLabel,
    apZIPEdit
};
inline constexpr int MvAddressPartCount = 13;

// One arrangement: the bounds of every inner control, whether the captions of
// last name, state and ZIP are right-justified against their entries (captions on
// the left) or left-justified (captions on top), and the control's own size,
// which is exactly the right and bottom edge of its content.
struct TMvAddressLayout {
    std::array<vcl::TRect, MvAddressPartCount> Bounds;
    bool RightJustified = false;
    vcl::TSize Size;

    const vcl::TRect& operator[](TMvAddressPart Part) const {
        return Bounds[static_cast<std::size_t>(Part)];
    }
};

// The height of every edit and of the state combo for a font height h and a
// border height b: h + 4b + 4.
constexpr vcl::Integer MvEntryHeight(vcl::Integer FontHeight, vcl::Integer BorderHeight) {
    return FontHeight + 4 * BorderHeight + 4;
}

// The arrangement for a label position, font height and border height. Only the
// tops and heights follow h and b; lefts, widths and gaps are fixed.
TMvAddressLayout MvAddressLayout(TMvLabelPosition Position, vcl::Integer FontHeight,
                                 vcl::Integer BorderHeight);
// The control's size alone: 375 x (4E + 12) on the left, 280 x (4E + 3h + 8) on top.
vcl::TSize MvAddressSize(TMvLabelPosition Position, vcl::Integer FontHeight,
                         vcl::Integer BorderHeight);

// The height in pixels of "Yy" in Font, measured afresh on a canvas attached to
// the screen's device context; nothing is cached.
vcl::Integer MvScreenFontHeight(const vcl::TFont* Font);

// ---------------------------------------------------------------- property families

// The readers and writers of the seven field-name properties, over the shared
// GetDataField / SetDataField of a data-fields class (the control's and the
// frame's), and the copy of all seven from another object of that class.
template <class Family> class TMvDataFieldNames {
public:
    TMvDataField FirstName() const { return Self().GetDataField(1); }
    void SetFirstName(const TMvDataField& Value) { Self().SetDataField(1, Value); }
    TMvDataField LastName() const { return Self().GetDataField(2); }
    void SetLastName(const TMvDataField& Value) { Self().SetDataField(2, Value); }
    TMvDataField Address1() const { return Self().GetDataField(3); }
    void SetAddress1(const TMvDataField& Value) { Self().SetDataField(3, Value); }
    TMvDataField Address2() const { return Self().GetDataField(4); }
    void SetAddress2(const TMvDataField& Value) { Self().SetDataField(4, Value); }
    TMvDataField City() const { return Self().GetDataField(5); }
    void SetCity(const TMvDataField& Value) { Self().SetDataField(5, Value); }
    TMvDataField State() const { return Self().GetDataField(6); }
    void SetState(const TMvDataField& Value) { Self().SetDataField(6, Value); }
    TMvDataField ZIP() const { return Self().GetDataField(7); }
    void SetZIP(const TMvDataField& Value) { Self().SetDataField(7, Value); }

protected:
    // Copies the seven names when Source is of the same class; false otherwise.
    bool CopyNamesFrom(const vcl::TPersistent* Source) {
        const auto* source = dynamic_cast<const Family*>(Source);
        if (!source) return false;
        for (vcl::Integer i = 1; i <= 7; ++i)
            Self().SetDataField(i, source->GetDataField(i));
        return true;
    }

private:
    const Family& Self() const { return static_cast<const Family&>(*this); }
    Family& Self() { return static_cast<Family&>(*this); }
};

// The same for the six captions of a captions class.
template <class Family> class TMvFieldCaptionNames {
public:
    vcl::String FirstName() const { return Self().GetFieldCaption(1); }
    void SetFirstName(const vcl::String& Value) { Self().SetFieldCaption(1, Value); }
    vcl::String LastName() const { return Self().GetFieldCaption(2); }
    void SetLastName(const vcl::String& Value) { Self().SetFieldCaption(2, Value); }
    vcl::String Address() const { return Self().GetFieldCaption(3); }
    void SetAddress(const vcl::String& Value) { Self().SetFieldCaption(3, Value); }
    vcl::String City() const { return Self().GetFieldCaption(4); }
    void SetCity(const vcl::String& Value) { Self().SetFieldCaption(4, Value); }
    vcl::String State() const { return Self().GetFieldCaption(5); }
    void SetState(const vcl::String& Value) { Self().SetFieldCaption(5, Value); }
    vcl::String ZIP() const { return Self().GetFieldCaption(6); }
    void SetZIP(const vcl::String& Value) { Self().SetFieldCaption(6, Value); }

protected:
    // Copies the six captions when Source is of the same class; false otherwise.
    bool CopyCaptionsFrom(const vcl::TPersistent* Source) {
        const auto* source = dynamic_cast<const Family*>(Source);
        if (!source) return false;
        for (vcl::Integer i = 1; i <= 6; ++i)
            Self().SetFieldCaption(i, source->GetFieldCaption(i));
        return true;
    }

private:
    const Family& Self() const { return static_cast<const Family&>(*this); }
    Family& Self() { return static_cast<Family&>(*this); }
};

// ---------------------------------------------------------------- the inner controls

// Adds the 51 state codes to List in their order, in one update bracket.
void MvAddStateAbbreviations(vcl::TStrings& List);

// The 13 inner controls of an address control, in the order of TMvAddressPart.
// Each variant keeps them in fields of its own and hands out this view.
struct TMvAddressParts {
    vcl::TLabel* FirstNameLabel;
    vcl::TDBEdit* FirstNameEdit;
    vcl::TLabel* LastNameLabel;
    vcl::TDBEdit* LastNameEdit;
    vcl::TLabel* AddressLabel;
    vcl::TDBEdit* Address1Edit;
    vcl::TDBEdit* Address2Edit;
    vcl::TLabel* CityLabel;
    vcl::TDBEdit* CityEdit;
    vcl::TLabel* StateLabel;
    vcl::TDBComboBox* StateCombo;
    vcl::TLabel* ZIPLabel;
    vcl::TDBEdit* ZIPEdit;

    // The seven data controls in the order the aggregate properties write them.
    template <class F> void ForEachDataControl(F&& Fn) const {
        Fn(FirstNameEdit);
        Fn(LastNameEdit);
        Fn(Address1Edit);
        Fn(Address2Edit);
        Fn(CityEdit);
        Fn(StateCombo);
        Fn(ZIPEdit);
    }
    // The same order without the state combo.
    template <class F> void ForEachEdit(F&& Fn) const {
        for (vcl::TDBEdit* e :
             {FirstNameEdit, LastNameEdit, Address1Edit, Address2Edit, CityEdit, ZIPEdit})
            Fn(e);
    }

    // The aggregate properties read the first-name edit alone and write all their
    // controls only when the value differs from that edit's.
    void SetCharCase(vcl::TEditCharCase Value) const;
    void SetDataSource(vcl::TDataSource* Value) const;
    void SetFieldColor(vcl::TColor Value) const;

    // DataField of the data control for Index: 1 first name, 2 last name, 3 and 4
    // the address lines, 5 city, 6 state, 7 ZIP. Outside 1..7 reading gives an
    // empty name and writing does nothing.
    vcl::String DataField(vcl::Integer Index) const;
    void SetDataField(vcl::Integer Index, const vcl::String& Value) const;
    // Caption of the label for Index: 1 first name, 2 last name, 3 address, 4 city,
    // 5 state, 6 ZIP; the same rule outside 1..6.
    vcl::String Caption(vcl::Integer Index) const;
    void SetCaption(vcl::Integer Index, const vcl::String& Value) const;

    // The entry a change came from: every data control but the last one tested
    // maps to its own field, any other sender to efZIP.
    TMvEditField FieldOf(const vcl::TObject* Sender) const;
    // The sender's current text: the combo's for the state combo, else the edit's.
    vcl::String TextOf(const vcl::TObject* Sender) const;

    // Sets the bounds of all 13 in their order; the captions of last name, state
    // and ZIP get their alignment right after their bounds.
    void Arrange(const TMvAddressLayout& Layout) const;

private:
    vcl::TLabel* LabelAt(vcl::Integer Index) const;
    template <class F> void WithDataControl(vcl::Integer Index, F&& Fn) const;
};
