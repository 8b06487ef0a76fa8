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

// A solid arrow pointing along Part, centred in R: a triangle of Depth rows or
// columns, each two pixels longer than the one before.
void DrawArrow(TCanvas& C, TThemedPart Part, const TRect& R, TColor Colour) {
    const Integer w = R.Right - R.Left, h = R.Bottom - R.Top;
    const Integer depth = std::max<Integer>(1, std::min(w, h) / 4);
    const Integer cx = R.Left + w / 2, cy = R.Top + h / 2;
    C.Brush()->SetColor(Colour);
    for (Integer i = 0; i < depth; ++i) {
        // i counts from the tip; the arrow's middle lies on the centre line.
        const Integer along = i - depth / 2;
        switch (Part) {
        case TThemedPart::epSpinLeft:
            C.FillRect(Rect(cx + along, cy - i, cx + along + 1, cy + i + 1));
            break;
        case TThemedPart::epSpinRight:
            C.FillRect(Rect(cx - along, cy - i, cx - along + 1, cy + i + 1));
            break;
        case TThemedPart::epSpinUp:
            C.FillRect(Rect(cx - i, cy + along, cx + i + 1, cy + along + 1));
            break;
        case TThemedPart::epSpinDown:
            C.FillRect(Rect(cx - i, cy - along, cx + i + 1, cy - along + 1));
            break;
        default:
            return;
        }
    }
}

} // namespace

std::vector<TStyleScheme> TSchemeStyle::BuiltInSchemes() {
    return {ClassicScheme(), SystemScheme(), MidnightScheme()};
}

const TSchemeLook& TSchemeStyle::LookOf(const TThemedElementDetails& Details) const {
    using S = TThemedState;
    if (Details.Element == TThemedElement::teEdit) {
        switch (Details.State) {
        case S::esHot:
            return FScheme.Edit[1];
        case S::esFocused:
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

TColor TSchemeStyle::GetTextColor(const TThemedElementDetails& Details) const {
    return LookOf(Details).Glyph;
}

bool TSchemeStyle::DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                               const TRect* ClipRect, Cardinal) {
    if (Details.Part == TThemedPart::epNone) return false;
    detail::TStyleCanvas sc(DC, ClipRect);
    TCanvas* c = sc.Canvas();
    if (!c) return false;
    const TSchemeLook& look = LookOf(Details);
    if (Details.Part == TThemedPart::epEditCaret) {
        c->Brush()->SetColor(look.Glyph);
        c->FillRect(Rect(R.Left, R.Top, R.Left + 1, R.Bottom));
        return true;
    }
    c->Brush()->SetColor(look.Face);
    c->FillRect(R);
    c->Brush()->SetColor(look.Border);
    c->FrameRect(R);
    if (Details.Element == TThemedElement::teSpin) DrawArrow(*c, Details.Part, R, look.Glyph);
    return true;
}

} // namespace vcl
