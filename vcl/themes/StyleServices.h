// Style services: the themed elements a control can ask for, their details, and
// the interface every style implements to draw them.
#pragma once

#include "vcl/Graphics.h"
#include "vcl/Windows.h"

namespace vcl {

// The kinds of themed element.
enum class TThemedElement : std::uint8_t { teEdit, teSpin };

// Parts and states of an edit field, in the platform's order.
enum class TThemedEdit : std::uint8_t {
    teEditDontCare,
    teEditRoot,
    teEditTextNormal,
    teEditTextHot,
    teEditTextSelected,
    teEditTextDisabled,
    teEditTextFocused,
    teEditTextReadOnly,
    teEditTextAssist,
    teEditCaret
};

// Parts and states of a spin control's arrow buttons, in the platform's order:
// Up/Down point up and down, UpHorz/DownHorz right and left.
enum class TThemedSpin : std::uint8_t {
    tsSpinDontCare,
    tsSpinRoot,
    tsUpNormal,
    tsUpHot,
    tsUpPressed,
    tsUpDisabled,
    tsDownNormal,
    tsDownHot,
    tsDownPressed,
    tsDownDisabled,
    tsUpHorzNormal,
    tsUpHorzHot,
    tsUpHorzPressed,
    tsUpHorzDisabled,
    tsDownHorzNormal,
    tsDownHorzHot,
    tsDownHorzPressed,
    tsDownHorzDisabled
};

// The state an element is drawn in, shared by every kind of element.
enum class TThemedState : std::uint8_t {
    esNone,
    esNormal,
    esHot,
    esPressed,
    esSelected,
    esDisabled,
    esFocused,
    esReadOnly
};

// Which part of an element: the edit field's text area, or one of the four arrows.
enum class TThemedPart : std::uint8_t {
    epNone,
    epEditText,
    epEditCaret,
    epSpinUp,
    epSpinDown,
    epSpinRight,
    epSpinLeft
};

// What GetElementDetails answers and the drawing calls take.
struct TThemedElementDetails {
    TThemedElement Element = TThemedElement::teEdit;
    TThemedPart Part = TThemedPart::epNone;
    TThemedState State = TThemedState::esNone;
    friend bool operator==(const TThemedElementDetails&, const TThemedElementDetails&) = default;
};

// Text-format flags of DrawText, in the platform's bit order (tfCenter is bit 2,
// tfVerticalCenter bit 16).
enum class TTextFormats : std::uint8_t {
    tfBottom,
    tfCalcRect,
    tfCenter,
    tfEditControl,
    tfEndEllipsis,
    tfPathEllipsis,
    tfExpandTabs,
    tfExternalLeading,
    tfLeft,
    tfModifyString,
    tfNoClip,
    tfNoPrefix,
    tfRight,
    tfRtlReading,
    tfSingleLine,
    tfTop,
    tfVerticalCenter,
    tfWordBreak,
    tfHidePrefix,
    tfNoFullWidthCharBreak,
    tfPrefixOnly,
    tfTabStop,
    tfWordEllipsis,
    tfComposited
};
using TTextFormat = TSet<TTextFormats>;

// One style: whether it is in effect, whether it is the operating system's own
// theme, and how it draws themed elements and their text.
class TCustomStyleServices {
public:
    TCustomStyleServices() = default;
    TCustomStyleServices(const TCustomStyleServices&) = delete;
    TCustomStyleServices& operator=(const TCustomStyleServices&) = delete;
    virtual ~TCustomStyleServices() = default;

    // The name TStyleManager lists and sets it by.
    virtual const String& Name() const = 0;
    // False when styling is off: controls paint their own classic look.
    virtual bool Enabled() const { return true; }
    // True for the operating system's own theme rather than a custom style.
    virtual bool IsSystemStyle() const { return false; }

    static TThemedElementDetails GetElementDetails(TThemedEdit Detail);
    static TThemedElementDetails GetElementDetails(TThemedSpin Detail);

    // Draws the element over R (clipped to ClipRect when given). DPI 0 means the
    // screen's resolution. Returns false for an element this style cannot draw.
    virtual bool DrawElement(HDC DC, const TThemedElementDetails& Details, const TRect& R,
                             const TRect* ClipRect = nullptr, Cardinal DPI = 0) = 0;
    // Draws S in R with the DC's font, placed by Flags; Color clNone means the
    // style's own text colour for that element and state. Fills nothing.
    virtual bool DrawText(HDC DC, const TThemedElementDetails& Details, const String& S, TRect& R,
                          TTextFormat Flags, TColor Color = clNone, Integer GlowSize = 0);
    // The style's text colour for an element in its state.
    virtual TColor GetTextColor(const TThemedElementDetails& Details) const = 0;
    // The style's colour for a system colour (clBtnFace, clWindow, ...), so that
    // backgrounds follow the style; other colours, and every colour while
    // styling is off, stay as they are.
    virtual TColor GetSystemColor(TColor Color) const { return Color; }
};

} // namespace vcl
