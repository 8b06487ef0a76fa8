#include "vcl/buttons/ButtonGlyph.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TButtonLayout, "blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom")

TButtonGlyph::TButtonGlyph(std::function<void()> OnChange)
    : FGlyph(std::make_unique<TBitmap>()), FOnChange(std::move(OnChange)) {
    FGlyph->SetOnChange([this](TObject*) {
        if (FOnChange) FOnChange();
    });
}

// The handler captures this, so it is detached before the members are destroyed.
TButtonGlyph::~TButtonGlyph() { FGlyph->SetOnChange(nullptr); }

void TButtonGlyph::SetNumGlyphs(TNumGlyphs Value) {
    // A count outside 1 to 4 is ignored rather than clamped, which also keeps the division in
    // GlyphSize away from zero.
    if (Value < 1 || Value > 4 || Value == FNumGlyphs) return;
    FNumGlyphs = Value;
    if (FOnChange) FOnChange();
}

TSize TButtonGlyph::GlyphSize() const {
    if (FGlyph->Empty()) return {0, 0};
    // Whole-number division: a bitmap 65 wide with 4 images gives 16 each, and the last column is
    // never drawn.
    return {FGlyph->Width() / FNumGlyphs, FGlyph->Height()};
}

// Needs a bitmap that is not empty, because it reads the last row; Draw checks this before
// calling.
void TButtonGlyph::DrawImage(TCanvas& C, Integer X, Integer Y, TButtonState State,
                             TColor Disabled) const {
    const TSize size = GlyphSize();
    // The image of the state when the bitmap has one, else the up image.
    Integer index = static_cast<Integer>(State);
    // With two images, index 2 is out of range as well and falls back to 0 below.
    if (State == TButtonState::bsExclusive && FNumGlyphs < 4) index = 2;
    const bool greyed = State == TButtonState::bsDisabled && FNumGlyphs < 2;
    if (index >= FNumGlyphs) index = 0;
    const TBitmap& b = *FGlyph;
    // The bottom left pixel of the whole bitmap sets the transparent colour for every image in it,
    // not just the first.
    const TPixel transparent = b.ScanLine(b.Height() - 1)[0];
    for (Integer y = 0; y < size.cy; ++y) {
        const TPixel* row = b.ScanLine(y) + index * size.cx;
        for (Integer x = 0; x < size.cx; ++x) {
            if (row[x] == transparent) continue;
            if (greyed) {
                // The shape alone, in the greyed text colour: darker pixels only.
                const TColor c = PixelToColor(row[x]);
                // The limit is 576: a pixel of (200, 200, 200) sums to 600 and is left out, while
                // (192, 192, 192) is still drawn.
                if (GetRValue(c) + GetGValue(c) + GetBValue(c) > 3 * 192) continue;
                C.Brush()->SetColor(Disabled);
            } else {
                C.Brush()->SetColor(PixelToColor(row[x]));
            }
            C.FillRect(Rect(X + x, Y + y, X + x + 1, Y + y + 1));
        }
    }
}

void TButtonGlyph::Draw(TCanvas& C, const TRect& Client, const TContent& Content) const {
    const bool own = !FGlyph->Empty();
    const TSize glyph = own ? GlyphSize() : Content.StandIn ? Content.StandInSize : TSize{0, 0};
    C.Font()->Assign(Content.Font);
    TSize text{0, 0};
    if (!Content.Caption.empty()) {
        TRect calc = Rect(0, 0, Client.Width(), 0);
        C.DrawText(Content.Caption, calc, DT_CALCRECT | DT_SINGLELINE);
        text = {calc.Width(), calc.Height()};
    }
    const bool both = glyph.cx > 0 && text.cx > 0;
    const bool across = Content.Layout == TButtonLayout::blGlyphLeft ||
                        Content.Layout == TButtonLayout::blGlyphRight;
    // Spacing counts only between two parts, so a lone glyph or caption is centred exactly.
    const Integer spacing = both ? Content.Spacing : 0;
    // Along the layout's axis: the margin, or both parts centred as one.
    const Integer extent = across ? Client.Width() : Client.Height();
    const Integer total = (across ? glyph.cx + text.cx : glyph.cy + text.cy) + spacing;
    // With a width of 92, a glyph of 16, text of 30 and spacing 4, total is 50 and start 21;
    // glyph-left puts the text at 41. Content wider than the client gives a negative start and
    // overhangs both sides.
    const Integer start = Content.Margin >= 0 ? Content.Margin : (extent - total) / 2;
    const bool glyphFirst =
        Content.Layout == TButtonLayout::blGlyphLeft || Content.Layout == TButtonLayout::blGlyphTop;
    TPoint g, t;
    if (across) {
        const Integer gx = glyphFirst ? start : start + text.cx + spacing;
        const Integer tx = glyphFirst ? start + glyph.cx + spacing : start;
        g = Point(Client.Left + gx, Client.Top + (Client.Height() - glyph.cy) / 2);
        t = Point(Client.Left + tx, Client.Top + (Client.Height() - text.cy) / 2);
    } else {
        const Integer gy = glyphFirst ? start : start + text.cy + spacing;
        const Integer ty = glyphFirst ? start + glyph.cy + spacing : start;
        g = Point(Client.Left + (Client.Width() - glyph.cx) / 2, Client.Top + gy);
        t = Point(Client.Left + (Client.Width() - text.cx) / 2, Client.Top + ty);
    }
    if (own)
        DrawImage(C, g.X, g.Y, Content.State, Content.DisabledColor);
    else if (Content.StandIn && glyph.cx > 0)
        Content.StandIn(C, Bounds(g.X, g.Y, glyph.cx, glyph.cy));
    if (text.cx > 0) {
        C.Font()->SetColor(Content.State == TButtonState::bsDisabled ? Content.DisabledColor
                                                                     : Content.TextColor);
        // A clear brush keeps the text from painting a background box over the button face.
        C.Brush()->SetStyle(TBrushStyle::bsClear);
        TRect r = Bounds(t.X, t.Y, text.cx, text.cy);
        C.DrawText(Content.Caption, r, DT_SINGLELINE);
    }
}

} // namespace vcl
