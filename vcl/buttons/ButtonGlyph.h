// TButtonGlyph: the picture of a bitmap or speed button and where it and the
// caption go. A glyph bitmap holds NumGlyphs images side by side: up,
// disabled, pressed and down; without its own disabled image the up image is
// drawn greyed. The bottom-left pixel's colour is transparent.
#pragma once

#include "vcl/Graphics.h"

#include <functional>
#include <memory>

namespace vcl {

enum class TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
VCL_DECLARE_TYPEINFO(TButtonLayout);
enum class TButtonState : std::uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };
using TNumGlyphs = Integer;

class TButtonGlyph {
public:
    // OnChange runs after every change of the glyph bitmap.
    explicit TButtonGlyph(std::function<void()> OnChange);
    ~TButtonGlyph();

    TBitmap* Glyph() const { return FGlyph.get(); }
    void SetGlyph(const TBitmap* Value) { FGlyph->Assign(Value); }
    // 1 to 4; other values are refused.
    TNumGlyphs NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(TNumGlyphs Value);
    // The size of one image; (0, 0) without a glyph.
    TSize GlyphSize() const;

    // What the content draws with, for Draw.
    struct TContent {
        String Caption;
        TButtonLayout Layout = TButtonLayout::blGlyphLeft;
        Integer Margin = -1; // -1: glyph and caption centred together
        Integer Spacing = 4;
        TButtonState State = TButtonState::bsUp;
        const TFont* Font = nullptr;
        TColor TextColor = clBlack;
        TColor DisabledColor = clGray;
        // A picture to use when the glyph is empty (a bitmap button's kind).
        TSize StandInSize{0, 0};
        std::function<void(TCanvas& C, const TRect& R)> StandIn;
    };
    // Glyph and caption inside Client.
    void Draw(TCanvas& C, const TRect& Client, const TContent& Content) const;

private:
    void DrawImage(TCanvas& C, Integer X, Integer Y, TButtonState State, TColor Disabled) const;

    std::unique_ptr<TBitmap> FGlyph;
    TNumGlyphs FNumGlyphs = 1;
    std::function<void()> FOnChange;
};

} // namespace vcl
