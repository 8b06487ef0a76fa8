/*
 * Translates the edit and spin enumerators into element, part and state, and gives styles a shared
 * way to draw text. A control passes the details it gets from GetElementDetails to the drawing
 * calls, where DrawText uses them only to look up the style's text colour. The canvas wrapper
 * undoes the font colour and brush changes when DrawText returns.
 */
#include "vcl/themes/StyleServices.h"

#include "vcl/themes/StyleCanvas.h"

namespace vcl {

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedEdit Detail) {
    using S = TThemedState;
    // Starts as a text area without a state; the cases change only what differs, so the caret
    // keeps esNone.
    TThemedElementDetails d{TThemedElement::teEdit, TThemedPart::epEditText, S::esNone};
    switch (Detail) {
    case TThemedEdit::teEditDontCare:
    case TThemedEdit::teEditRoot:
        d.Part = TThemedPart::epNone;
        break;
    case TThemedEdit::teEditTextNormal:
    case TThemedEdit::teEditTextAssist:
        d.State = S::esNormal;
        break;
    case TThemedEdit::teEditTextHot:
        d.State = S::esHot;
        break;
    case TThemedEdit::teEditTextSelected:
        d.State = S::esSelected;
        break;
    case TThemedEdit::teEditTextDisabled:
        d.State = S::esDisabled;
        break;
    case TThemedEdit::teEditTextFocused:
        d.State = S::esFocused;
        break;
    case TThemedEdit::teEditTextReadOnly:
        d.State = S::esReadOnly;
        break;
    case TThemedEdit::teEditCaret:
        d.Part = TThemedPart::epEditCaret;
        break;
    }
    return d;
}

// The spin enumerators come in runs of four states per arrow, starting at tsUpNormal.
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedSpin Detail) {
    TThemedElementDetails d{TThemedElement::teSpin, TThemedPart::epNone, TThemedState::esNone};
    // For example, tsDownHot is 7 and tsUpNormal 2, so ord is 5: 5 / 4 = 1 picks epSpinDown and 5
    // % 4 = 1 picks esHot. Both tables must keep the enumerators' order.
    const int ord = static_cast<int>(Detail) - static_cast<int>(TThemedSpin::tsUpNormal);
    // tsSpinDontCare and tsSpinRoot lie before the first run and have neither part nor state.
    if (ord < 0) return d;
    static constexpr TThemedPart Parts[] = {TThemedPart::epSpinUp, TThemedPart::epSpinDown,
                                            TThemedPart::epSpinRight, TThemedPart::epSpinLeft};
    static constexpr TThemedState States[] = {TThemedState::esNormal, TThemedState::esHot,
                                              TThemedState::esPressed, TThemedState::esDisabled};
    d.Part = Parts[ord / 4];
    d.State = States[ord % 4];
    return d;
}

namespace {

Cardinal DrawTextFlags(TTextFormat Flags) {
    using F = TTextFormats;
    // Flags without a row here add no bits to the result.
    static constexpr struct {
        F Flag;
        Cardinal DT;
    } Map[] = {{F::tfBottom, DT_BOTTOM},         {F::tfCalcRect, DT_CALCRECT},
               {F::tfCenter, DT_CENTER},         {F::tfEndEllipsis, DT_END_ELLIPSIS},
               {F::tfExpandTabs, DT_EXPANDTABS}, {F::tfNoClip, DT_NOCLIP},
               {F::tfNoPrefix, DT_NOPREFIX},     {F::tfRight, DT_RIGHT},
               {F::tfSingleLine, DT_SINGLELINE}, {F::tfVerticalCenter, DT_VCENTER},
               {F::tfWordBreak, DT_WORDBREAK},   {F::tfHidePrefix, DT_HIDEPREFIX}};
    Cardinal dt = 0;
    for (const auto& m : Map)
        if (Flags.Contains(m.Flag)) dt |= m.DT;
    // Vertical placement applies to one line, so a centred text without word
    // breaks is one line.
    if ((dt & (DT_VCENTER | DT_BOTTOM)) && !(dt & DT_WORDBREAK)) dt |= DT_SINGLELINE;
    return dt;
}

} // namespace

bool TCustomStyleServices::DrawText(HDC DC, const TThemedElementDetails& Details, const String& S,
                                    TRect& R, TTextFormat Flags, TColor Color, Integer) {
    detail::TStyleCanvas sc(DC, nullptr);
    TCanvas* c = sc.Canvas();
    if (!c) return false;
    c->Font()->SetColor(Color == clNone ? GetTextColor(Details) : Color);
    // A clear brush keeps the text from filling the background behind its letters.
    c->Brush()->SetStyle(TBrushStyle::bsClear);
    c->DrawText(S, R, DrawTextFlags(Flags));
    return true;
}

} // namespace vcl
