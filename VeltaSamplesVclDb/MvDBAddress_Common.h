// What the three address controls share: their types, the state list, the
// arithmetic of the computed layout, and the measuring of the font height.
#pragma once

#include <vcl/Graphics.h>
#include <vcl/TypInfo.h>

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
