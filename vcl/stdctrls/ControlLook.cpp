/*
 * Draws the standard controls' shapes and item text in colours looked up in a style scheme.
 * Current picks the scheme, Field and Button turn a state into one of its entries, and the shape
 * methods build on those two. A look holds just a pointer, so the scheme must outlive it. The
 * shapes leave their brush, pen and font settings on the canvas, so later drawing must set its
 * own.
 */
#include "vcl/stdctrls/ControlLook.h"

#include "vcl/themes/StyleManager.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TAlignment, "taLeftJustify", "taRightJustify", "taCenter")
VCL_ENUM_TYPEINFO(TTextLayout, "tlTop", "tlCenter", "tlBottom")
VCL_ENUM_TYPEINFO(TScrollStyle, "ssNone", "ssHorizontal", "ssVertical", "ssBoth")
VCL_ENUM_TYPEINFO(TCheckBoxState, "cbUnchecked", "cbChecked", "cbGrayed")

const TTypeInfo* TypeInfo_TLeftRight() {
    static const TTypeInfo* info = MakeEnumType("TLeftRight", {"taLeftJustify", "taRightJustify"});
    return info;
}

// A failed cast, which covers a null style too, falls through to the first built-in scheme.
TControlLook TControlLook::Current() {
    if (auto* style = dynamic_cast<const TSchemeStyle*>(StyleServices()))
        return TControlLook(style->Scheme());
    // Static because the returned look keeps a pointer to it; an ordinary local would be gone by
    // the time the caller draws.
    static const TStyleScheme classic = TSchemeStyle::BuiltInSchemes().front();
    return TControlLook(classic);
}

// Pressed shares the focused entry, as a field has no pressed look of its own. Highlight() reads
// the border of that same entry, so changing it also changes selections and default buttons.
const TSchemeLook& TControlLook::Field(TLookState State) const {
    switch (State) {
    case TLookState::Hot:
        return FScheme->Edit[1];
    case TLookState::Pressed:
    case TLookState::Focused:
        return FScheme->Edit[2];
    case TLookState::Disabled:
        return FScheme->Edit[3];
    default:
        return FScheme->Edit[0];
    }
}

// Focused has no case and falls to the normal entry, so a button's focus has to be shown by other
// means, such as DrawFocus.
const TSchemeLook& TControlLook::Button(TLookState State) const {
    switch (State) {
    case TLookState::Hot:
        return FScheme->Button[1];
    case TLookState::Pressed:
        return FScheme->Button[2];
    case TLookState::Disabled:
        return FScheme->Button[3];
    default:
        return FScheme->Button[0];
    }
}

TColor TControlLook::HighlightText() const {
    // White on a dark accent, black on a light one.
    const auto rgb = static_cast<Cardinal>(ColorToRGB(Highlight()));
    // The weights add up to 1000, so luma runs from 0 to 255000. Pure blue gives 114 * 255 = 29070
    // and gets white text; yellow gives 886 * 255 = 225930 and gets black.
    const Cardinal luma = 299 * GetRValue(rgb) + 587 * GetGValue(rgb) + 114 * GetBValue(rgb);
    return luma < 150000 ? clWhite : clBlack;
}

TColor LookTextColor(const TControlLook& Look, TColor FontColor, TColor DefaultFontColor,
                     TColor StyleText, bool Enabled) {
    if (!Enabled) return Look.DisabledText();
    return TControlLook::Own(FontColor, DefaultFontColor, StyleText);
}

// ---------------------------------------------------------------- shapes

void TControlLook::DrawFrame(TCanvas& C, const TRect& R, TColor Color) {
    C.Brush()->SetColor(Color);
    C.FrameRect(R);
}

void TControlLook::DrawField(TCanvas& C, const TRect& R, TColor Color, TLookState State) const {
    C.Brush()->SetColor(Color);
    C.FillRect(R);
    DrawFrame(C, R, Field(State).Border);
}

void TControlLook::DrawFieldArea(TCanvas& C, const TRect& R, TColor ControlColor, TLookState State,
                                 bool Bordered) const {
    // The state's face counts only while the control keeps clWindow; a colour of its own stays the
    // same in every state, and just the border changes.
    const TColor background = Own(ControlColor, clWindow, Field(State).Face);
    if (Bordered) {
        DrawField(C, R, background, State);
        return;
    }
    C.Brush()->SetColor(background);
    C.FillRect(R);
}

// Disabled wins over Default: such a button gets the plain disabled border and no second line.
void TControlLook::DrawButton(TCanvas& C, const TRect& R, TLookState State, bool Default) const {
    const TSchemeLook& look = Button(State);
    C.Brush()->SetColor(look.Face);
    C.FillRect(R);
    // The default button wears the accent, a second line inside the first.
    TColor border = Default && State != TLookState::Disabled ? Highlight() : look.Border;
    DrawFrame(C, R, border);
    if (Default && State != TLookState::Disabled) {
        TRect inner = R;
        InflateRect(inner, -1, -1);
        DrawFrame(C, inner, border);
    }
}

// The check and radio marks are laid out in thirteenths of the box width, so they keep their
// proportions when this size is scaled.
Integer TControlLook::BoxSize() { return ScaleToScreen(13); }

void TControlLook::DrawCheckBox(TCanvas& C, const TRect& Box, TCheckBoxState Check,
                                TLookState State) const {
    const bool disabled = State == TLookState::Disabled;
    // The face comes from the normal or the disabled entry alone. Hot, pressed and focused boxes
    // differ from a normal one just in their border.
    const TSchemeLook& field = Field(disabled ? TLookState::Disabled : TLookState::Normal);
    const TSchemeLook& accent = Field(State);
    C.Brush()->SetColor(field.Face);
    C.FillRect(Box);
    DrawFrame(C, Box, State == TLookState::Normal ? field.Border : accent.Border);
    const Integer w = Box.Width();
    if (Check == TCheckBoxState::cbGrayed) {
        TRect mark = Box;
        // The division drops the fraction: a box 13 wide is inset by 3 on each side, which leaves
        // a square of 7.
        InflateRect(mark, -w / 4, -w / 4);
        C.Brush()->SetColor(field.Glyph);
        C.FillRect(mark);
    } else if (Check == TCheckBoxState::cbChecked) {
        // A tick three pixels thick: down to the lower third, then up to the right.
        C.Pen()->SetColor(disabled ? field.Glyph : Field(TLookState::Normal).Glyph);
        // In a box 13 wide with its corner at 0,0 the first stroke runs from 3,6 to 5,8 and on to
        // 11,2. Each leg changes y by as much as x, so both slope at 45 degrees.
        const Integer x0 = Box.Left + w * 3 / 13, y0 = Box.Top + w * 6 / 13;
        const Integer x1 = Box.Left + w * 5 / 13, x2 = Box.Left + w * 10 / 13;
        for (Integer d = 0; d < 3; ++d) {
            C.MoveTo(x0, y0 + d);
            C.LineTo(x1, y0 + d + (x1 - x0));
            C.LineTo(x2 + 1, y0 + d + (x1 - x0) - (x2 + 1 - x1));
        }
    }
}

void TControlLook::DrawRadio(TCanvas& C, const TRect& Box, bool Checked, TLookState State) const {
    const bool disabled = State == TLookState::Disabled;
    const TSchemeLook& field = Field(disabled ? TLookState::Disabled : TLookState::Normal);
    C.Brush()->SetColor(field.Face);
    C.Pen()->SetColor(State == TLookState::Normal ? field.Border : Field(State).Border);
    C.Ellipse(Box);
    if (!Checked) return;
    TRect dot = Box;
    // A box 13 wide gives an inset of 4 and so a dot 5 wide.
    const Integer inset = Box.Width() * 4 / 13;
    InflateRect(dot, -inset, -inset);
    C.Brush()->SetColor(disabled ? field.Glyph : Field(TLookState::Normal).Glyph);
    // Ellipse outlines with the pen, so without this the dot would keep a ring in the border
    // colour.
    C.Pen()->SetColor(C.Brush()->Color());
    C.Ellipse(dot);
}

void TControlLook::DrawArrow(TCanvas& C, const TRect& R, TArrowDirection Direction, TColor Color) {
    const Integer w = R.Width(), h = R.Height();
    // Rows (or columns) counted from the tip, each two pixels longer than the one
    // before; the arrow's middle lies on the centre line.
    const Integer depth = std::max(2, (std::min(w, h) + 2) / 4);
    const Integer cx = R.Left + w / 2, cy = R.Top + h / 2;
    C.Brush()->SetColor(Color);
    for (Integer i = 0; i < depth; ++i) {
        // A 17 by 17 area gives a depth of 4, so along runs from -2 to 1 and the rows are 1, 3, 5
        // and 7 pixels long. Down and Right subtract it, which puts the tip on the other side.
        const Integer along = i - depth / 2;
        switch (Direction) {
        case TArrowDirection::Up:
            C.FillRect(Rect(cx - i, cy + along, cx + i + 1, cy + along + 1));
            break;
        case TArrowDirection::Down:
            C.FillRect(Rect(cx - i, cy - along, cx + i + 1, cy - along + 1));
            break;
        case TArrowDirection::Left:
            C.FillRect(Rect(cx + along, cy - i, cx + along + 1, cy + i + 1));
            break;
        case TArrowDirection::Right:
            C.FillRect(Rect(cx - along, cy - i, cx - along + 1, cy + i + 1));
            break;
        }
    }
}

void TControlLook::DrawItemText(TCanvas& C, const TRect& R, const String& Text, const TFont* Font,
                                bool Selected, TColor TextColor, Integer Indent) const {
    if (Selected) {
        C.Brush()->SetColor(Highlight());
        C.FillRect(R);
    }
    C.Font()->Assign(Font);
    // Set after Assign, which would otherwise bring back the font's own colour.
    C.Font()->SetColor(Selected ? HighlightText() : TextColor);
    // Comes after the fill, which needs a solid brush; the text then leaves the background behind
    // it alone.
    C.Brush()->SetStyle(TBrushStyle::bsClear);
    TRect text = R;
    text.Left += Indent;
    C.DrawText(Text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

} // namespace vcl
