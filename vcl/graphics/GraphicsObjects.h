// The drawing tools of a canvas: TFont, TPen and TBrush. Each is a persistent
// object that reports its changes through OnChange.
#pragma once

#include "vcl/classes/Component.h"
#include "vcl/graphics/Color.h"

namespace vcl {

namespace detail {
class TScaledFont;
}

enum class TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
VCL_DECLARE_TYPEINFO(TFontStyle);
VCL_DECLARE_TYPEINFO(TFontStyles);

enum class TFontPitch : std::uint8_t { fpDefault, fpVariable, fpFixed };
VCL_DECLARE_TYPEINFO(TFontPitch);

enum class TPenStyle : std::uint8_t {
    psSolid,
    psDash,
    psDot,
    psDashDot,
    psDashDotDot,
    psClear,
    psInsideFrame
};
VCL_DECLARE_TYPEINFO(TPenStyle);

// How the pen combines with the pixels it covers (P pen, D destination).
enum class TPenMode : std::uint8_t {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
VCL_DECLARE_TYPEINFO(TPenMode);

enum class TBrushStyle : std::uint8_t {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
VCL_DECLARE_TYPEINFO(TBrushStyle);

using TFontName = String;
const TTypeInfo* TypeInfo_TFontName();

using TFontCharset = Byte;
enum : TFontCharset {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    MAC_CHARSET = 77,
    SHIFTJIS_CHARSET = 128,
    HANGEUL_CHARSET = 129,
    JOHAB_CHARSET = 130,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    GREEK_CHARSET = 161,
    TURKISH_CHARSET = 162,
    VIETNAMESE_CHARSET = 163,
    HEBREW_CHARSET = 177,
    ARABIC_CHARSET = 178,
    BALTIC_CHARSET = 186,
    RUSSIAN_CHARSET = 204,
    THAI_CHARSET = 222,
    EASTEUROPE_CHARSET = 238,
    OEM_CHARSET = 255
};
bool CharsetToIdent(Int64 Charset, String& Ident);
bool IdentToCharset(const String& Ident, Int64& Charset);
const TTypeInfo* TypeInfo_TFontCharset();

// The common base: OnChange after every change.
class TGraphicsObject : public TPersistent {
    VCL_CLASS(TGraphicsObject, TPersistent)
public:
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    virtual void Changed();

private:
    TNotifyEvent FOnChange;
};

// A font by family name, height and style. Height < 0 is the character height
// in pixels, Height > 0 the cell height (character plus internal leading);
// Size is in points at the screen's pixels per inch.
class TFont : public TGraphicsObject {
    VCL_CLASS(TFont, TGraphicsObject)
public:
    TFont();
    ~TFont() override;

    // Copies every attribute of another font; OnChange runs when one differed.
    void Assign(const TPersistent* Source) override;
    // Every attribute equal: assigning the other font would change nothing.
    bool SameAs(const TFont& Other) const;

    const TFontName& Name() const { return FName; }
    void SetName(const TFontName& Value);
    Integer Height() const { return FHeight; }
    void SetHeight(Integer Value);
    Integer Size() const;
    void SetSize(Integer Value);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value);
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // A fixed pitch picks a fixed-pitch face when the family is missing.
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch Value);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset Value);
    // The resolution Size converts through: the screen's, taken when the font is made.
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer Value);

    // The face at this font's size, from the platform's font cache.
    detail::TScaledFont& Scaled() const;

private:
    TFontName FName;
    Integer FHeight;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
    TFontPitch FPitch = TFontPitch::fpDefault;
    TFontCharset FCharset = DEFAULT_CHARSET;
    Integer FPixelsPerInch;
    mutable detail::TScaledFont* FScaled = nullptr;
};

class TPen : public TGraphicsObject {
    VCL_CLASS(TPen, TGraphicsObject)
public:
    TPen() = default;
    void Assign(const TPersistent* Source) override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    Integer Width() const { return FWidth; }
    // Widths below 1 draw one pixel wide.
    void SetWidth(Integer Value);
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle Value);
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode Value);

private:
    TColor FColor = clBlack;
    Integer FWidth = 1;
    TPenStyle FStyle = TPenStyle::psSolid;
    TPenMode FMode = TPenMode::pmCopy;
};

class TBrush : public TGraphicsObject {
    VCL_CLASS(TBrush, TGraphicsObject)
public:
    TBrush() = default;
    void Assign(const TPersistent* Source) override;

    TColor Color() const { return FColor; }
    // Setting a colour on a clear brush makes it solid again.
    void SetColor(TColor Value);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle Value);

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
};

} // namespace vcl
