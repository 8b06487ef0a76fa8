/*
 * Implements the font, pen and brush attributes and registers them as properties. Setters return
 * early when nothing would change; otherwise they store the value and call Changed, so OnChange
 * handlers see the new state. TFont also holds a pointer to its scaled face, which is dropped when
 * an attribute used to choose the face may have changed and fetched again by Scaled. Font size is
 * not stored: it is computed from the height and the pixels per inch.
 */
#include "vcl/graphics/GraphicsObjects.h"

#include "vcl/graphics/FontCache.h"
#include "vcl/graphics/IdentMap.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TFontStyle, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
VCL_SET_TYPEINFO(TFontStyles, TFontStyle)
VCL_ENUM_TYPEINFO(TFontPitch, "fpDefault", "fpVariable", "fpFixed")
VCL_ENUM_TYPEINFO(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                  "psInsideFrame")
VCL_ENUM_TYPEINFO(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                  "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge",
                  "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor")
VCL_ENUM_TYPEINFO(TBrushStyle, "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal",
                  "bsBDiagonal", "bsCross", "bsDiagCross")

const TTypeInfo* TypeInfo_TFontName() {
    // Built on the first call; later calls return the same pointer.
    static const TTypeInfo* info = MakeStringType("TFontName");
    return info;
}

namespace {

constexpr detail::TIdentEntry CharsetIdents[] = {
    {ANSI_CHARSET, "ANSI_CHARSET"},
    {DEFAULT_CHARSET, "DEFAULT_CHARSET"},
    {SYMBOL_CHARSET, "SYMBOL_CHARSET"},
    {MAC_CHARSET, "MAC_CHARSET"},
    {SHIFTJIS_CHARSET, "SHIFTJIS_CHARSET"},
    {HANGEUL_CHARSET, "HANGEUL_CHARSET"},
    {JOHAB_CHARSET, "JOHAB_CHARSET"},
    {GB2312_CHARSET, "GB2312_CHARSET"},
    {CHINESEBIG5_CHARSET, "CHINESEBIG5_CHARSET"},
    {GREEK_CHARSET, "GREEK_CHARSET"},
    {TURKISH_CHARSET, "TURKISH_CHARSET"},
    {VIETNAMESE_CHARSET, "VIETNAMESE_CHARSET"},
    {HEBREW_CHARSET, "HEBREW_CHARSET"},
    {ARABIC_CHARSET, "ARABIC_CHARSET"},
    {BALTIC_CHARSET, "BALTIC_CHARSET"},
    {RUSSIAN_CHARSET, "RUSSIAN_CHARSET"},
    {THAI_CHARSET, "THAI_CHARSET"},
    {EASTEUROPE_CHARSET, "EASTEUROPE_CHARSET"},
    {OEM_CHARSET, "OEM_CHARSET"},
};

// Point sizes and pixel heights convert like MulDiv: rounded, halves away from zero.
Integer MulDivRound(Integer A, Integer B, Integer C) {
    // The product is formed in 64 bits so that it cannot overflow. C must be positive. Adding or
    // subtracting C / 2 before the truncating division rounds to nearest: -12 * 72 / 96 gives
    // (-864 - 48) / 96 = -9.
    const Int64 p = Int64{A} * B;
    const Int64 q = (p >= 0 ? p + C / 2 : p - C / 2) / C;
    // The lower bound is one above INT32_MIN because Size and SetSize negate the result, and
    // negating INT32_MIN would overflow.
    return static_cast<Integer>(std::clamp<Int64>(q, INT32_MIN + 1, INT32_MAX));
}

} // namespace

bool CharsetToIdent(Int64 Charset, String& Ident) {
    // Returns false and leaves Ident untouched for a charset outside the table, such as 3.
    return detail::IdentOfValue(CharsetIdents, Charset, Ident);
}

bool IdentToCharset(const String& Ident, Int64& Charset) {
    return detail::ValueOfIdent(CharsetIdents, Ident, Charset);
}

const TTypeInfo* TypeInfo_TFontCharset() {
    // The range 0 to 255 is that of TFontCharset, a Byte.
    static const TTypeInfo* info =
        MakeIntegerType("TFontCharset", 0, 255, &CharsetToIdent, &IdentToCharset);
    return info;
}

// ---------------------------------------------------------------- TGraphicsObject

VCL_IMPLEMENT_CLASS(TGraphicsObject, "TGraphicsObject", )

void TGraphicsObject::Changed() {
    if (FOnChange) FOnChange(this);
}

// ---------------------------------------------------------------- TFont

// clang-format off
VCL_IMPLEMENT_CLASS(TFont, "TFont",
    .Property("Charset", &TFont::Charset, &TFont::SetCharset, TypeInfo_TFontCharset())
    .Property("Color", &TFont::Color, &TFont::SetColor, TypeInfo_TColor())
    .Property("Height", &TFont::Height, &TFont::SetHeight)
    .Property("Name", &TFont::Name, &TFont::SetName, TypeInfo_TFontName())
    .Property("Pitch", &TFont::Pitch, &TFont::SetPitch).Default(TFontPitch::fpDefault)
    .Property("Size", &TFont::Size, &TFont::SetSize).Stored(false)
    .Property("Style", &TFont::Style, &TFont::SetStyle))
// clang-format on

TFont::TFont() : FName("Segoe UI"), FHeight(-12), FPixelsPerInch(ScreenPixelsPerInch()) {}

// FScaled belongs to the font cache, so there is nothing to delete here.
TFont::~TFont() = default;

void TFont::Assign(const TPersistent* Source) {
    // The cast also yields null for a null Source; the inherited method then deals with it.
    auto* f = dynamic_cast<const TFont*>(Source);
    if (!f) {
        inherited::Assign(Source);
        return;
    }
    // Equal fonts stop here, so assigning one neither notifies nor drops the scaled face.
    if (f == this || SameAs(*f)) return;
    // Must compare before the copies below overwrite the old values. Colour, charset and
    // resolution are left out because Scaled does not pass them to the cache.
    if (FName != f->FName || FHeight != f->FHeight || FStyle != f->FStyle || FPitch != f->FPitch)
        FScaled = nullptr;
    FName = f->FName;
    FHeight = f->FHeight;
    FStyle = f->FStyle;
    FColor = f->FColor;
    FPitch = f->FPitch;
    FCharset = f->FCharset;
    FPixelsPerInch = f->FPixelsPerInch;
    Changed();
}

bool TFont::SameAs(const TFont& Other) const {
    return FName == Other.FName && FHeight == Other.FHeight && FStyle == Other.FStyle &&
           FColor == Other.FColor && FPitch == Other.FPitch && FCharset == Other.FCharset &&
           FPixelsPerInch == Other.FPixelsPerInch;
}

void TFont::SetName(const TFontName& Value) {
    // An empty name is ignored and the font keeps its current family.
    if (Value.empty() || Value == FName) return;
    FName = Value;
    FScaled = nullptr;
    Changed();
}

void TFont::SetHeight(Integer Value) {
    if (Value == FHeight) return;
    FHeight = Value;
    FScaled = nullptr;
    Changed();
}

// The sign flips because character heights are negative: at 96 pixels per inch a height of -12 is
// 9 points. A positive cell height therefore gives a negative size.
Integer TFont::Size() const { return -MulDivRound(FHeight, 72, FPixelsPerInch); }

// At 96 pixels per inch, 10 points become (960 + 36) / 72 = 13, stored as height -13. Going
// through SetHeight drops the scaled face and notifies only if the height differs.
void TFont::SetSize(Integer Value) { SetHeight(-MulDivRound(Value, FPixelsPerInch, 72)); }

void TFont::SetStyle(TFontStyles Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    FScaled = nullptr;
    Changed();
}

void TFont::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TFont::SetPitch(TFontPitch Value) {
    if (Value == FPitch) return;
    FPitch = Value;
    FScaled = nullptr;
    Changed();
}

void TFont::SetCharset(TFontCharset Value) {
    if (Value == FCharset) return;
    FCharset = Value;
    Changed();
}

void TFont::SetPixelsPerInch(Integer Value) {
    // Zero must be refused because Size divides by this value. The height stays as it is, so the
    // face remains valid and only the size in points changes.
    if (Value <= 0 || Value == FPixelsPerInch) return;
    FPixelsPerInch = Value;
    Changed();
}

detail::TScaledFont& TFont::Scaled() const {
    // Looked up on first use and kept until a setter or Assign clears it. The pointer stays usable
    // because the cache keeps its fonts for the life of the process. Underline and strike-out play
    // no part in the lookup.
    if (!FScaled)
        FScaled = &detail::FontCache().Find(FName, FHeight, FStyle.Contains(TFontStyle::fsBold),
                                            FStyle.Contains(TFontStyle::fsItalic),
                                            FPitch == TFontPitch::fpFixed);
    return *FScaled;
}

// ---------------------------------------------------------------- TPen

// clang-format off
VCL_IMPLEMENT_CLASS(TPen, "TPen",
    .Property("Color", &TPen::Color, &TPen::SetColor, TypeInfo_TColor()).Default(clBlack)
    .Property("Mode", &TPen::Mode, &TPen::SetMode).Default(TPenMode::pmCopy)
    .Property("Style", &TPen::Style, &TPen::SetStyle).Default(TPenStyle::psSolid)
    .Property("Width", &TPen::Width, &TPen::SetWidth).Default(1))
// clang-format on

void TPen::Assign(const TPersistent* Source) {
    auto* p = dynamic_cast<const TPen*>(Source);
    if (!p) {
        inherited::Assign(Source);
        return;
    }
    // Notifies once for the whole copy, and not at all when the pens already match.
    if (FColor == p->FColor && FWidth == p->FWidth && FStyle == p->FStyle && FMode == p->FMode)
        return;
    FColor = p->FColor;
    FWidth = p->FWidth;
    FStyle = p->FStyle;
    FMode = p->FMode;
    Changed();
}

void TPen::SetColor(TColor Value) {
    if (Value == FColor) return;
    FColor = Value;
    Changed();
}

void TPen::SetWidth(Integer Value) {
    // Clamped before the comparison, so setting 0 on a pen of width 1 is no change.
    Value = std::max(1, Value);
    if (Value == FWidth) return;
    FWidth = Value;
    Changed();
}

void TPen::SetStyle(TPenStyle Value) {
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

void TPen::SetMode(TPenMode Value) {
    if (Value == FMode) return;
    FMode = Value;
    Changed();
}

// ---------------------------------------------------------------- TBrush

// clang-format off
VCL_IMPLEMENT_CLASS(TBrush, "TBrush",
    .Property("Color", &TBrush::Color, &TBrush::SetColor, TypeInfo_TColor()).Default(clWhite)
    .Property("Style", &TBrush::Style, &TBrush::SetStyle).Default(TBrushStyle::bsSolid))
// clang-format on

void TBrush::Assign(const TPersistent* Source) {
    auto* b = dynamic_cast<const TBrush*>(Source);
    if (!b) {
        inherited::Assign(Source);
        return;
    }
    if (FColor == b->FColor && FStyle == b->FStyle) return;
    // Copied directly, since SetColor could alter the style: a clear brush with a white colour
    // would arrive solid.
    FColor = b->FColor;
    FStyle = b->FStyle;
    Changed();
}

void TBrush::SetColor(TColor Value) {
    // clNone makes the brush clear, any other colour turns a clear brush solid, and hatched styles
    // are kept.
    const TBrushStyle style =
        Value == clNone ? TBrushStyle::bsClear
                        : (FStyle == TBrushStyle::bsClear ? TBrushStyle::bsSolid : FStyle);
    // The style is compared too: setting white on a clear brush that is already white still makes
    // it solid and notifies.
    if (Value == FColor && style == FStyle) return;
    FColor = Value;
    FStyle = style;
    Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
    // The colour is left alone, so a brush made clear and then solid again has its old colour.
    if (Value == FStyle) return;
    FStyle = Value;
    Changed();
}

} // namespace vcl
