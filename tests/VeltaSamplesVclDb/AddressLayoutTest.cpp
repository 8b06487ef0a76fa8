// The arithmetic of the computed address layout, and measuring the font height.
#include <VeltaSamplesVclDb/MvDBAddress_Common.h>

#include <vcl/Windows.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vcl;
using enum TMvAddressPart;
using enum TMvLabelPosition;

namespace {

// Takes a width and a height, not right and bottom edges, so the tables below read as position and
// size.
TRect At(Integer Left, Integer Top, Integer Width, Integer Height) {
    return Bounds(Left, Top, Width, Height);
}

} // namespace

TEST(AddressLayout, CaptionsOnTopForFontHeight15AndBorder1) {
    // An entry is 15 + 4 * 1 + 4 = 23 high. The first row has captions at 0 and entries from 15 to
    // 38; after a gap of 2 the address caption is at 40 and its entries at 55 and 82. The last row
    // has captions at 107 and entries from 122 to 145, the total height.
    const TMvAddressLayout l = MvAddressLayout(lpOnTop, 15, 1);
    const std::array<TRect, MvAddressPartCount> expected = {
        At(0, 0, 120, 15),   At(0, 15, 120, 23),   At(130, 0, 150, 15),  At(130, 15, 150, 23),
        At(0, 40, 280, 15),  At(0, 55, 280, 23),   At(0, 82, 280, 23),   At(0, 107, 121, 15),
        At(0, 122, 121, 23), At(130, 107, 70, 15), At(130, 122, 70, 23), At(210, 107, 70, 15),
        At(210, 122, 70, 23)};
    EXPECT_EQ(l.Bounds, expected);
    EXPECT_EQ(l.Size, (TSize{280, 145}));
    EXPECT_FALSE(l.RightJustified);
}

TEST(AddressLayout, CaptionsOnLeftForFontHeight15AndBorder1) {
    // Rows are one entry plus a gap of 4 apart, 23 + 4 = 27, giving tops of 0, 27, 54 and 81.
    // Captions sit 2 pixels below the top of their entry, and the last row ends at 81 + 23 = 104.
    const TMvAddressLayout l = MvAddressLayout(lpOnLeft, 15, 1);
    const std::array<TRect, MvAddressPartCount> expected = {
        At(0, 2, 65, 15),    At(65, 0, 105, 23),  At(170, 2, 63, 15),  At(235, 0, 140, 23),
        At(0, 29, 65, 15),   At(65, 27, 310, 23), At(65, 54, 310, 23), At(0, 83, 65, 15),
        At(65, 81, 125, 23), At(190, 83, 43, 15), At(235, 81, 60, 23), At(295, 83, 28, 15),
        At(325, 81, 50, 23)};
    EXPECT_EQ(l.Bounds, expected);
    EXPECT_EQ(l.Size, (TSize{375, 104}));
    EXPECT_TRUE(l.RightJustified);
}

// The size is the right and bottom edge of the content, for both arrangements,
// two font heights and two border heights; only heights and tops move.
TEST(AddressLayout, SizeIsTheEdgeOfTheContent) {
    struct Case {
        TMvLabelPosition Position;
        Integer H, B;
        TSize Size;
    };
    const Case cases[] = {
        {lpOnTop, 15, 1, {280, 145}},  {lpOnTop, 20, 1, {280, 180}},  {lpOnTop, 15, 2, {280, 161}},
        {lpOnTop, 20, 2, {280, 196}},  {lpOnLeft, 15, 1, {375, 104}}, {lpOnLeft, 20, 1, {375, 124}},
        {lpOnLeft, 15, 2, {375, 120}}, {lpOnLeft, 20, 2, {375, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h=" << c.H << " b=" << c.B << " on "
                                        << (c.Position == lpOnTop ? "top" : "left"));
        const TMvAddressLayout l = MvAddressLayout(c.Position, c.H, c.B);
        EXPECT_EQ(l.Size, c.Size);
        // The size function has to agree with the full layout for the same arguments.
        EXPECT_EQ(MvAddressSize(c.Position, c.H, c.B), c.Size);
        // UnionRect ignores an empty rectangle, so starting from zeros adds nothing to the result.
        // The union must begin at 0,0, which means the layout has no outer margin.
        TRect all{};
        for (const TRect& r : l.Bounds)
            UnionRect(all, all, r);
        EXPECT_EQ(all, Rect(0, 0, c.Size.cx, c.Size.cy));
        for (TMvAddressPart p : {apFirstNameLabel, apLastNameLabel, apAddressLabel, apCityLabel,
                                 apStateLabel, apZIPLabel})
            EXPECT_EQ(l[p].Height(), c.H);
        // For a font height of 20 and a border of 2 this gives 20 + 8 + 4 = 32.
        for (TMvAddressPart p : {apFirstNameEdit, apLastNameEdit, apAddress1Edit, apAddress2Edit,
                                 apCityEdit, apStateCombo, apZIPEdit})
            EXPECT_EQ(l[p].Height(), c.H + 4 * c.B + 4);
    }
}

TEST(AddressLayout, FontAndBorderMoveNothingSideways) {
    for (TMvLabelPosition pos : {lpOnTop, lpOnLeft}) {
        // Font and border both differ between the two layouts, so a left edge or width depending
        // on either would show.
        const TMvAddressLayout a = MvAddressLayout(pos, 15, 1), b = MvAddressLayout(pos, 23, 2);
        for (int i = 0; i < MvAddressPartCount; ++i) {
            EXPECT_EQ(a.Bounds[i].Left, b.Bounds[i].Left) << i;
            EXPECT_EQ(a.Bounds[i].Width(), b.Bounds[i].Width()) << i;
        }
    }
    // A border of 2 makes every entry 4 pixels higher.
    EXPECT_EQ(MvAddressLayout(lpOnTop, 15, 2)[apZIPEdit], At(210, 134, 70, 27));
    // Three rows lie above the ZIP edit, each 4 pixels higher, so its top goes from 81 to 93.
    EXPECT_EQ(MvAddressLayout(lpOnLeft, 15, 2)[apZIPEdit], At(325, 93, 50, 27));
    // A font of 20 moves every row down.
    EXPECT_EQ(MvAddressLayout(lpOnTop, 20, 1)[apZIPEdit], At(210, 152, 70, 28));
    // Three rows above, each 5 pixels higher, move the caption from 83 to 98.
    EXPECT_EQ(MvAddressLayout(lpOnLeft, 20, 1)[apZIPLabel], At(295, 98, 28, 20));
}

TEST(AddressLayout, FontHeightIsTheLineHeightOfYyOnTheScreen) {
    TFont font;
    font.SetHeight(-17);
    TCanvas canvas;
    canvas.SetFont(&font);
    EXPECT_EQ(MvScreenFontHeight(&font), canvas.TextHeight("Yy"));
    font.SetHeight(-30);
    // The font is now larger, while the comparison needs the canvas still to measure with the
    // earlier height of -17.
    EXPECT_GT(MvScreenFontHeight(&font), canvas.TextHeight("Yy"));
}

TEST(AddressLayout, MeasuringGivesTheScreenContextBack) {
    // Taken and released at once to learn which handle the screen gives out. If measuring kept its
    // context, the next GetDC would not return the same one.
    const HDC before = GetDC(nullptr);
    ReleaseDC(nullptr, before);
    TFont font;
    MvScreenFontHeight(&font);
    const HDC after = GetDC(nullptr);
    EXPECT_EQ(after, before);
    ReleaseDC(nullptr, after);
}

TEST(AddressCommon, StateListCodesAndTypeNames) {
    EXPECT_EQ(MvStateAbbreviations.size(), 51u);
    EXPECT_STREQ(MvStateAbbreviations.front(), "AK");
    EXPECT_STREQ(MvStateAbbreviations[7], "DC");
    EXPECT_STREQ(MvStateAbbreviations.back(), "WY");
    // Compared as String, since comparing the char pointers would order them by address.
    EXPECT_TRUE(std::is_sorted(MvStateAbbreviations.begin(), MvStateAbbreviations.end(),
                               [](const char* a, const char* b) { return String(a) < b; }));

    EXPECT_EQ(TypeInfo_TMvDataField()->Name, "TMvDataField");
    // The field name type has its own type info but the same kind as a string, so code can tell
    // the two apart by identity.
    EXPECT_NE(TypeInfo_TMvDataField(), TypeInfo_String());
    EXPECT_EQ(TypeInfo_TMvDataField()->Kind, TypeInfo_String()->Kind);
    EXPECT_EQ(GetEnumName(TypeInfo<TMvLabelPosition>(), 1), "lpOnTop");
    // The enum counts from 0, so efZIP is 6 while the ZIP's index in the data fields is 7.
    EXPECT_EQ(GetEnumValue(TypeInfo<TMvEditField>(), "efZIP"), 6);
}
