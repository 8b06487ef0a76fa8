// TControlLook: how the standard controls draw. Colours come from the active
// style's scheme, which is the Classic scheme in the system colours when
// styling is off, so every control follows the style the application runs;
// the shapes (fields, push buttons, check and radio boxes, arrows, focus) are
// drawn here once for all of them, flat, one pixel wide.
#pragma once

#include "vcl/Graphics.h"
#include "vcl/stdctrls/StdTypes.h"
#include "vcl/themes/SchemeStyle.h"

namespace vcl {

enum class TLookState : std::uint8_t { Normal, Hot, Pressed, Focused, Disabled };

enum class TArrowDirection : std::uint8_t { Up, Down, Left, Right };

class TControlLook {
public:
    // The look of the active style (the Classic scheme for a style that is not
    // drawn from a scheme).
    static TControlLook Current();
    explicit TControlLook(const TStyleScheme& Scheme) : FScheme(&Scheme) {}

    const TStyleScheme& Scheme() const { return *FScheme; }
    // Edit fields, lists, memos: face, border and text colours.
    const TSchemeLook& Field(TLookState State) const;
    // Push buttons, arrow buttons, thumbs and boxes.
    const TSchemeLook& Button(TLookState State) const;
    // The face of containers (panels, group boxes) and their text.
    TColor Face() const { return Button(TLookState::Normal).Face; }
    TColor FaceText() const { return Button(TLookState::Normal).Glyph; }
    TColor DisabledText() const { return Button(TLookState::Disabled).Glyph; }
    // Lines of frames, bevels and separators.
    TColor Line() const { return Field(TLookState::Normal).Border; }
    // Selected items and text, and the text on them.
    TColor Highlight() const { return Field(TLookState::Focused).Border; }
    TColor HighlightText() const;

    // A control's own colour when it set one; the style's when it kept the
    // default (clWindow for fields, clBtnFace for faces).
    static TColor Own(TColor ControlColor, TColor DefaultColor, TColor StyleColor) {
        return ControlColor == DefaultColor ? StyleColor : ControlColor;
    }

    // The state a field shows: disabled, else focused, else normal.
    static TLookState FieldState(bool Enabled, bool Focused) {
        return !Enabled ? TLookState::Disabled : Focused ? TLookState::Focused : TLookState::Normal;
    }

    // ---- shapes
    // A field's background in Color with the border of its state.
    void DrawField(TCanvas& C, const TRect& R, TColor Color, TLookState State) const;
    // The background of a list-like control: its own colour (the style's when it
    // kept clWindow), with the border of its state when Bordered.
    void DrawFieldArea(TCanvas& C, const TRect& R, TColor ControlColor, TLookState State,
                       bool Bordered) const;
    // A push button's face and border; a default button gets a second border.
    void DrawButton(TCanvas& C, const TRect& R, TLookState State, bool Default) const;
    void DrawCheckBox(TCanvas& C, const TRect& Box, TCheckBoxState Check, TLookState State) const;
    void DrawRadio(TCanvas& C, const TRect& Box, bool Checked, TLookState State) const;
    // A solid triangle centred in R.
    static void DrawArrow(TCanvas& C, const TRect& R, TArrowDirection Direction, TColor Color);
    // A frame line of Color around R, inside it.
    static void DrawFrame(TCanvas& C, const TRect& R, TColor Color);
    // The dotted focus frame.
    static void DrawFocus(TCanvas& C, const TRect& R) { C.DrawFocusRect(R); }
    // One row of text in a list or a list-style field: on the highlight when
    // selected, else in TextColor over what is there; one line, cut with an ellipsis.
    void DrawItemText(TCanvas& C, const TRect& R, const String& Text, const TFont* Font,
                      bool Selected, TColor TextColor, Integer Indent) const;
    // The size of a check or radio box at the screen's resolution.
    static Integer BoxSize();

private:
    const TStyleScheme* FScheme;
};

// The colour of text on a control: its font's colour, the style's text colour
// when the font kept the default, the style's disabled colour when disabled.
TColor LookTextColor(const TControlLook& Look, TColor FontColor, TColor DefaultFontColor,
                     TColor StyleText, bool Enabled);

} // namespace vcl
