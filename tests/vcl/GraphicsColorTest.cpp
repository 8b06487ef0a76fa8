/*
 * Checks the drawing layer without any form: colour constants and their conversions, published
 * properties of fonts, pens and brushes, system metrics, and device contexts. System colours,
 * resolution and screen size are settings shared by the whole process. A test that changes one
 * sets it again before it ends, because others count on the defaults.
 */
#include <vcl/Graphics.h>

#include <gtest/gtest.h>

using namespace vcl;

TEST(GraphicsColor, SystemColoursHaveTheirNumbersAndDefaults) {
    // A system colour is 0xFF in the top byte with the colour's index below it, so clBtnFace
    // carries index 15. The casts compare the bits as unsigned numbers.
    EXPECT_EQ(static_cast<Cardinal>(clBtnFace), 0xFF00000Fu);
    EXPECT_EQ(static_cast<Cardinal>(clHotLight), 0xFF00001Au);
    EXPECT_EQ(static_cast<Cardinal>(clMenuBar), 0xFF00001Eu);
    EXPECT_EQ(clNone, 0x1FFFFFFF);
    EXPECT_EQ(clDefault, 0x20000000);
    struct {
        TColor Color;
        Byte R, G, B;
    } const table[] = {
        {clScrollBar, 200, 200, 200},
        {clBackground, 0, 0, 0},
        {clActiveCaption, 153, 180, 209},
        {clInactiveCaption, 191, 205, 219},
        {clMenu, 240, 240, 240},
        {clWindow, 255, 255, 255},
        {clWindowFrame, 100, 100, 100},
        {clMenuText, 0, 0, 0},
        {clWindowText, 0, 0, 0},
        {clCaptionText, 0, 0, 0},
        {clActiveBorder, 180, 180, 180},
        {clInactiveBorder, 244, 247, 252},
        {clAppWorkSpace, 171, 171, 171},
        {clHighlight, 0, 120, 215},
        {clHighlightText, 255, 255, 255},
        {clBtnFace, 240, 240, 240},
        {clBtnShadow, 160, 160, 160},
        {clGrayText, 109, 109, 109},
        {clBtnText, 0, 0, 0},
        {clInactiveCaptionText, 0, 0, 0},
        {clBtnHighlight, 255, 255, 255},
        {cl3DDkShadow, 105, 105, 105},
        {cl3DLight, 227, 227, 227},
        {clInfoText, 0, 0, 0},
        {clInfoBk, 255, 255, 225},
        {clHotLight, 0, 102, 204},
        {clGradientActiveCaption, 185, 209, 234},
        {clGradientInactiveCaption, 215, 228, 242},
        {clMenuHighlight, 0, 120, 215},
        {clMenuBar, 240, 240, 240},
    };
    // These are the values of the default scheme, so the loop holds only while no other test
    // leaves changed system colours behind. A failure prints the colour's identifier.
    for (const auto& e : table)
        EXPECT_EQ(ColorToRGB(e.Color), static_cast<Integer>(RGB(e.R, e.G, e.B)))
            << ColorToString(e.Color);
    // A colour keeps red in its lowest byte, while a pixel is alpha, red, green, blue from the
    // top. Pure red is therefore 0x0000FF as a colour and 0xFFFF0000 as a pixel.
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
    EXPECT_EQ(ColorToPixel(clRed), 0xFFFF0000u);
    EXPECT_EQ(PixelToColor(0xFF102030u), static_cast<TColor>(RGB(0x10, 0x20, 0x30)));
}

TEST(GraphicsColor, ColourSchemeChangesApplyAtTheMomentOfTheCall) {
    const Integer before = ColorToRGB(clBtnFace);
    const Integer which[] = {COLOR_BTNFACE, 99};
    const COLORREF values[] = {RGB(1, 2, 3), RGB(4, 5, 6)};
    // The result is false because one index is unknown, yet the valid entry before it has been
    // applied: a failed call can still change colours.
    EXPECT_FALSE(SetSysColors(2, which, values)); // 99 is no system colour
    EXPECT_EQ(ColorToRGB(clBtnFace), static_cast<Integer>(RGB(1, 2, 3)));
    EXPECT_EQ(GetRValue(GetSysColor(COLOR_BTNFACE)), 1);
    // Puts the default scheme back for the other tests; comparing with the value saved at the
    // start proves it.
    ResetSysColors();
    EXPECT_EQ(ColorToRGB(clBtnFace), before);
    EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(GraphicsColor, IdentifiersStreamBothWays) {
    EXPECT_EQ(ColorToString(clBtnFace), "clBtnFace");
    EXPECT_EQ(ColorToString(clRed), "clRed");
    // The digits run blue, green, red, so RGB(1, 2, 3) reads 030201 after the zero top byte.
    EXPECT_EQ(ColorToString(static_cast<TColor>(RGB(1, 2, 3))), "$00030201");
    // Identifiers are found whatever their case. A number is accepted too, and one with the bits
    // of a system colour gives that same constant.
    EXPECT_EQ(StringToColor("clbtnface"), clBtnFace);
    EXPECT_EQ(StringToColor("$00030201"), static_cast<TColor>(RGB(1, 2, 3)));
    EXPECT_EQ(StringToColor("$FF00000F"), clBtnFace);
    EXPECT_THROW(StringToColor("clNotAColour"), EConvertError);

    const TTypeInfo* t = TypeInfo_TColor();
    EXPECT_EQ(t->Name, "TColor");
    // TColor has type information of its own, apart from Integer's, and this is where the
    // identifiers are looked up in both directions.
    EXPECT_NE(t, TypeInfo_Integer());
    String ident;
    // The form reader hands over $FF00000F as an unsigned number.
    ASSERT_TRUE(t->IntToIdent(0xFF00000F, ident));
    EXPECT_EQ(ident, "clBtnFace");
    Int64 v = 0;
    ASSERT_TRUE(t->IdentToInt("clWindowText", v));
    EXPECT_EQ(v, clWindowText);
}

TEST(GraphicsColor, ToolsPublishTheirPropertiesWithTypes) {
    TFont font;
    EXPECT_EQ(GetPropInfo(&font, "Color")->PropType, TypeInfo_TColor());
    EXPECT_EQ(GetPropInfo(&font, "Name")->PropType->Name, "TFontName");
    EXPECT_EQ(GetPropInfo(&font, "Style")->PropType->Kind, TTypeKind::tkSet);
    // Size is published but not stored, so it can be set by name without being written to a
    // stream.
    EXPECT_FALSE(GetPropInfo(&font, "Size")->IsStored(&font));
    // A set travels through the ordinal accessor as its bits, while an enumeration can be set by
    // the name of its value.
    SetOrdProp(&font, "Style", TFontStyles{TFontStyle::fsBold}.ToBits());
    EXPECT_TRUE(font.Style().Contains(TFontStyle::fsBold));
    SetEnumProp(&font, "Pitch", "fpFixed");
    EXPECT_EQ(font.Pitch(), TFontPitch::fpFixed);
    String ident;
    ASSERT_TRUE(GetPropInfo(&font, "Charset")->PropType->IntToIdent(font.Charset(), ident));
    EXPECT_EQ(ident, "DEFAULT_CHARSET");

    TPen pen;
    int changes = 0;
    pen.SetOnChange([&](TObject* Sender) {
        EXPECT_EQ(Sender, &pen);
        ++changes;
    });
    SetEnumProp(&pen, "Mode", "pmXor");
    pen.SetColor(clRed);
    pen.SetColor(clRed);
    // Mode set by name counts once and the first red once. The second red changes nothing and
    // raises no event.
    EXPECT_EQ(changes, 2);
    TBrush brush;
    EXPECT_EQ(GetEnumProp(&brush, "Style"), "bsSolid");
    EXPECT_EQ(GetOrdProp(&brush, "Color"), clWhite);
}

TEST(GraphicsMetrics, ScaleWithTheScreenResolution) {
    // The figures below hold for 96 dots per inch, so the test stops here if an earlier one left
    // another resolution.
    ASSERT_EQ(ScreenPixelsPerInch(), 96);
    EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXEDGE), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
    EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), 32);
    // 192 is twice 96, so 1 becomes 2, 17 becomes 34 and 32 becomes 64. At 144 the factor is 1.5,
    // and the edge of 2 becomes 3.
    SetScreenPixelsPerInch(192);
    EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 2);
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 34);
    EXPECT_EQ(GetSystemMetrics(SM_CYCURSOR), 64);
    EXPECT_EQ(GetDeviceCaps(nullptr, LOGPIXELSY), 192);
    SetScreenPixelsPerInch(144);
    EXPECT_EQ(GetSystemMetrics(SM_CYEDGE), 3);
    SetScreenPixelsPerInch(96);
    EXPECT_THROW(SetScreenPixelsPerInch(0), EInvalidOperation);
    SetScreenSize({1280, 720});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 720);
    SetScreenSize({1920, 1080});
    EXPECT_EQ(GetSystemMetrics(-5), 0);
}

TEST(GraphicsMetrics, DeviceContextsSaveAndRestoreTheirState) {
    TSurface s(10, 10);
    TCanvas c(s.View());
    // The handle and the canvas share one state: the clip pushed through c is undone by RestoreDC
    // on dc.
    HDC dc = c.Handle();
    const Integer level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    c.PushClip(Rect(1, 1, 3, 3));
    // Going back to level 1 drops everything changed since that save, both the text alignment and
    // the clip, which is the full 10 by 10 surface again.
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_EQ(GetTextAlign(dc), TA_LEFT | TA_TOP);
    EXPECT_EQ(c.ClipRect(), Rect(0, 0, 10, 10));
    // Only one state was ever saved, so level 5 does not exist and the call reports failure.
    EXPECT_FALSE(RestoreDC(dc, 5));
    EXPECT_EQ(SetTextAlign(nullptr, TA_CENTER), GDI_ERROR);
}
