/*
 * Turns colours into pixels, names and text, and back again. A TColor is either a plain colour
 * with red in its low byte or, when negative, a reference into the system colour table, which
 * ColorToRGB resolves. Naming goes through one table of identifiers, which is tried first in both
 * directions; numbers take over where no name fits.
 */
#include "vcl/graphics/Color.h"

#include "vcl/SysUtils.h"
#include "vcl/graphics/IdentMap.h"

namespace vcl {

Integer ColorToRGB(TColor Color) {
    // The low byte is the index: $FF00000F is negative as a TColor and asks GetSysColor for entry
    // 15.
    if (Color < 0) return static_cast<Integer>(GetSysColor(Color & 0xFF));
    return Color;
}

TPixel ColorToPixel(TColor Color) {
    const auto c = static_cast<Cardinal>(ColorToRGB(Color));
    // Swaps red and blue and makes the pixel opaque: $00112233 becomes 0xFF332211.
    return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

namespace {

constexpr detail::TIdentEntry ColorIdents[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clActiveBorder, "clActiveBorder"},
    {clActiveCaption, "clActiveCaption"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clBackground, "clBackground"},
    {clBtnFace, "clBtnFace"},
    {clBtnHighlight, "clBtnHighlight"},
    {clBtnShadow, "clBtnShadow"},
    {clBtnText, "clBtnText"},
    {clCaptionText, "clCaptionText"},
    {clDefault, "clDefault"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clGrayText, "clGrayText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clHotLight, "clHotLight"},
    {clInactiveBorder, "clInactiveBorder"},
    {clInactiveCaption, "clInactiveCaption"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clInfoBk, "clInfoBk"},
    {clInfoText, "clInfoText"},
    {clMenu, "clMenu"},
    {clMenuBar, "clMenuBar"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuText, "clMenuText"},
    {clNone, "clNone"},
    {clScrollBar, "clScrollBar"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clWindowText, "clWindowText"},
};

} // namespace

bool ColorToIdent(Int64 Color, String& Ident) {
    // Forms hand over $FF00000F as the unsigned number it reads.
    if (Color < INT32_MIN || Color > UINT32_MAX) return false;
    // Going through Cardinal folds both spellings of a 32-bit value together: 4278190095 and
    // -16777201 both become the TColor $FF00000F.
    return detail::IdentOfValue(ColorIdents, static_cast<TColor>(static_cast<Cardinal>(Color)),
                                Ident);
}

bool IdentToColor(const String& Ident, Int64& Color) {
    return detail::ValueOfIdent(ColorIdents, Ident, Color);
}

bool IdentToColor(const String& Ident, TColor& Color) {
    Int64 v = 0;
    if (!IdentToColor(Ident, v)) return false;
    // Color is written only on success, so a caller's default survives an unknown name.
    Color = static_cast<TColor>(v);
    return true;
}

String ColorToString(TColor Color) {
    String s;
    if (ColorToIdent(Color, s)) return s;
    return "$" + IntToHex(static_cast<Cardinal>(Color), 8);
}

TColor StringToColor(const String& S) {
    TColor c = 0;
    if (IdentToColor(S, c)) return c;
    Int64 v = 0;
    // The range spans signed and unsigned 32-bit numbers, as in ColorToIdent; a wider number ends
    // in the exception instead of being cut down to some other colour.
    if (TryStrToInt64(S, v) && v >= INT32_MIN && v <= UINT32_MAX)
        return static_cast<TColor>(static_cast<Cardinal>(v));
    throw EConvertError("'" + S + "' is not a valid color value");
}

const TTypeInfo* TypeInfo_TColor() {
    // Built once, on the first call. The cast selects the Int64 overload of IdentToColor.
    static const TTypeInfo* info =
        MakeIntegerType("TColor", INT32_MIN, INT32_MAX, &ColorToIdent,
                        static_cast<bool (*)(const String&, Int64&)>(&IdentToColor), 8);
    return info;
}

} // namespace vcl
