/*
 * Draws themed elements from a small table of colours: four looks for edits and four for buttons,
 * each a face, a border and a glyph colour. LookOf turns an element and its state into one of
 * those looks, and DrawElement and GetTextColor take their colours from it. GetSystemColor picks
 * from the same tables, so controls that paint with system colours match the themed ones.
 * BuiltInSchemes supplies the three ready-made schemes.
 */
#include "vcl/themes/SchemeStyle.h"

#include "vcl/themes/StyleCanvas.h"
#include "vcl/themes/StyleManager.h"

#include <algorithm>

namespace vcl {

namespace {

constexpr TSchemeLook Look(TColor Face, TColor Border, TColor Glyph) {
    return {Face, Border, Glyph};
}

// Styling off: what classic controls draw, in the system colours.
TStyleScheme ClassicScheme() {
    TStyleScheme s;
    s.Name = TStyleManager::ClassicStyleName;
    s.Enabled = false;
    // The order of the looks is fixed by the indexes in LookOf: normal, hot, focused, disabled for
    // edits, and normal, hot, pressed, disabled for buttons. GetSystemColor relies on it too.
    s.Edit = {Look(clWindow, clBtnShadow, clWindowText), Look(clWindow, clBtnShadow, clWindowText),
              Look(clWindow, clHighlight, clWindowText), Look(clBtnFace, clBtnShadow, clGrayText)};
    s.Button = {
        Look(clBtnFace, clBtnShadow, clBtnText), Look(clBtnHighlight, clBtnShadow, clBtnText),
        Look(clBtnShadow, cl3DDkShadow, clBtnText), Look(clBtnFace, clBtnShadow, clGrayText)};
    return s;
}

// The operating system's own light theme.
TStyleScheme SystemScheme() {
    TStyleScheme s;
    s.Name = TStyleManager::SystemStyleName;
    s.SystemStyle = true;
    s.Edit = {Look(RGB(255, 255, 255), RGB(122, 122, 122), RGB(0, 0, 0)),
              Look(RGB(255, 255, 255), RGB(23, 23, 23), RGB(0, 0, 0)),
              Look(RGB(255, 255, 255), RGB(0, 120, 215), RGB(0, 0, 0)),
              Look(RGB(240, 240, 240), RGB(204, 204, 204), RGB(109, 109, 109))};
    s.Button = {Look(RGB(225, 225, 225), RGB(173, 173, 173), RGB(64, 64, 64)),
                Look(RGB(229, 241, 251), RGB(0, 120, 215), RGB(0, 0, 0)),
                Look(RGB(204, 228, 247), RGB(0, 84, 153), RGB(0, 0, 0)),
                Look(RGB(244, 244, 244), RGB(204, 204, 204), RGB(191, 191, 191))};
    return s;
}

// Our dark style: slate fields, blue accent when pressed or focused.
TStyleScheme MidnightScheme() {
    TStyleScheme s;
    s.Name = "Midnight";
    s.Edit = {Look(RGB(30, 34, 40), RGB(60, 68, 80), RGB(230, 233, 238)),
              Look(RGB(30, 34, 40), RGB(96, 108, 128), RGB(230, 233, 238)),
              Look(RGB(30, 34, 40), RGB(56, 139, 253), RGB(230, 233, 238)),
              Look(RGB(38, 42, 48), RGB(52, 58, 66), RGB(110, 118, 129))};
    s.Button = {Look(RGB(44, 50, 59), RGB(60, 68, 80), RGB(201, 209, 217)),
                Look(RGB(58, 66, 78), RGB(96, 108, 128), RGB(255, 255, 255)),
                Look(RGB(31, 111, 235), RGB(56, 139, 253), RGB(255, 255, 255)),
                Look(RGB(36, 40, 46), RGB(52, 58, 66), RGB(85, 92, 102))};
    return s;
}

// Brings a 64-bit coordinate back to the range of Integer by holding it at the limits, where a
// plain cast could wrap to the opposite side.
Integer Clamped(Int64 V) {
    return static_cast<Integer>(std::clamp<Int64>(V, INT32_MIN, INT32_MAX));
}

// A solid arrow pointing along Part, centred in R: a triangle of Depth rows or
// columns, each two pixels longer than the one before. Computed in 64 bits, and
// only the rows or columns inside the canvas's clip are visited, so an element
// of any size draws in time proportional to what shows.
void DrawArrow(TCanvas& C, TThemedPart Part, const TRect& R, TColor Colour) {
    const Int64 w = Int64{R.Right} - R.Left, h = Int64{R.Bottom} - R.Top;
    // A square of 16 gives depth 4 and half 2. An up arrow then centred on 8, 8 has its tip at row
    // 6, one pixel wide, and its base at row 9, seven wide. The minimum of 1 leaves a dot in very
    // small elements.
    const Int64 depth = std::max<Int64>(1, std::min(w, h) / 4), half = depth / 2;
    const Int64 cx = R.Left + w / 2, cy = R.Top + h / 2;
    const bool horizontal = Part == TThemedPart::epSpinLeft || Part == TThemedPart::epSpinRight;
    // Other parts of a spin element keep their face and border and get no arrow.
    if (!horizontal && Part != TThemedPart::epSpinUp && Part != TThemedPart::epSpinDown) return;
    // Step i (from the tip) lies at Centre + Sign * (i - half) along the arrow.
    const Int64 centre = horizontal ? cx : cy;
    // Up and left arrows have their tip at the smaller coordinate, so their steps run forward; the
    // other two run backward.
    const Int64 sign = Part == TThemedPart::epSpinLeft || Part == TThemedPart::epSpinUp ? 1 : -1;
    const TRect clip = C.ClipRect();
    const Int64 lo = horizontal ? clip.Left : clip.Top, hi = horizontal ? clip.Right : clip.Bottom;
    // Solves the step formula for the steps that fall in lo to hi, with hi excluded. Running
    // backward swaps the two ends, and the + 1 keeps first included and last excluded.
    Int64 first = sign > 0 ? lo - centre + half : centre + half - hi + 1;
    Int64 last = sign > 0 ? hi - centre + half : centre + half - lo + 1;
    // Limits the steps to the triangle itself; when the clip misses it, first is not below last
    // and the loop does not run.
    first = std::max<Int64>(first, 0);
    last = std::min(last, depth);
    C.Brush()->SetColor(Colour);
    for (Int64 i = first; i < last; ++i) {
        const Int64 at = centre + sign * (i - half);
        if (horizontal)
            C.FillRect(Rect(Clamped(at), Clamped(cy - i), Clamped(at + 1), Clamped(cy + i + 1)));
        else
            C.FillRect(Rect(Clamped(cx - i), Clamped(at), Clamped(cx + i + 1), Clamped(at + 1)));
    }
}

} // namespace

std::vector<TStyleScheme> TSchemeStyle::BuiltInSchemes() {
    return {ClassicScheme(), SystemScheme(), MidnightScheme()};
}

const TSchemeLook& TSchemeStyle::LookOf(const TThemedElementDetails& Details) const {
    using S = TThemedState;
    // Everything that is not an edit takes the button looks, spin elements included.
    if (Details.Element == TThemedElement::teEdit) {
        switch (Details.State) {
        case S::esHot:
            return FScheme.Edit[1];
        case S::esFocused:
        // A selected edit looks focused and a read-only one looks disabled; states without a case
        // fall back to the normal look.
        case S::esSelected:
            return FScheme.Edit[2];
        case S::esDisabled:
        case S::esReadOnly:
            return FScheme.Edit[3];
        default:
            return FScheme.Edit[0];
        }
    }
    switch (Details.State) {
    case S::esHot:
        return FScheme.Button[1];
    case S::esPressed:
        return FScheme.Button[2];
    case S::esDisabled:
        return FScheme.Button[3];
    default:
        return FScheme.Button[0];
    }
}

TColor TSchemeStyle::GetSystemColor(TColor Color) const {
    // A scheme that is not enabled leaves system colours as they are; its own looks may name
    // system colours themselves, as the classic scheme's do.
    if (!FScheme.Enabled) return Color;
    // Faces and their text from the buttons, fields from the edits, the accent
    // from a focused edit's border.
    switch (Color) {
    case clBtnFace:
    case clMenu:
    case clMenuBar:
    case cl3DLight:
        return FScheme.Button[0].Face;
    case clBtnText:
    case clMenuText:
        return FScheme.Button[0].Glyph;
    case clBtnHighlight:
        return FScheme.Button[1].Face;
    case cl3DDkShadow:
        return FScheme.Button[2].Border;
    case clWindow:
        return FScheme.Edit[0].Face;
    case clWindowText:
        return FScheme.Edit[0].Glyph;
    case clBtnShadow:
    case clWindowFrame:
        return FScheme.Edit[0].Border;
    case clGrayText:
        return FScheme.Edit[3].Glyph;
    case clHighlight:
    case clHotLight:
    case clMenuHighlight:
        return FScheme.Edit[2].Border;
    default:
        // Colours without a part in the scheme, plain RGB values among them, pass through
        // unchanged.
        return Color;
    }
}

TColor TSchemeStyle::GetTextColor(const TThemedElementDetails& Details) const {
    return LookOf(Details).Glyph;
}

bool TSchemeStyle::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                               const TRect* ClipRect, Cardinal) {
    // False tells the caller that nothing was drawn, here for an empty part and below when there
    // is no canvas.
    if (Details.Part == TThemedPart::epNone) return false;
    detail::TStyleCanvas sc(DC, ClipRect);
    TCanvas* c = sc.Canvas();
    if (!c) return false;
    const TSchemeLook& look = LookOf(Details);
    // The caret is a line one pixel wide at the left edge of R in the text colour; it returns
    // early so that no face or frame covers the field under it.
    if (Details.Part == TThemedPart::epEditCaret) {
        c->Brush()->SetColor(look.Glyph);
        c->FillRect(Rect(R.Left, R.Top, R.Left + 1, R.Bottom));
        return true;
    }
    // The order matters: the face fills all of R, so the frame has to follow it, and the arrow
    // goes on top of both.
    c->Brush()->SetColor(look.Face);
    c->FillRect(R);
    c->Brush()->SetColor(look.Border);
    c->FrameRect(R);
    if (Details.Element == TThemedElement::teSpin) DrawArrow(*c, Details.Part, R, look.Glyph);
    return true;
}

} // namespace vcl
