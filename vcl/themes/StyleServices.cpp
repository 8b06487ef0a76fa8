#include "vcl/themes/StyleServices.h"

namespace vcl {

TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedEdit Detail) {
    using S = TThemedState;
    TThemedElementDetails d{TThemedElement::teEdit, TThemedPart::epEditText, S::esNone};
    switch (Detail) {
    case TThemedEdit::teEditDontCare:
    case TThemedEdit::teEditRoot: d.Part = TThemedPart::epNone; break;
    case TThemedEdit::teEditTextNormal:
    case TThemedEdit::teEditTextAssist: d.State = S::esNormal; break;
    case TThemedEdit::teEditTextHot: d.State = S::esHot; break;
    case TThemedEdit::teEditTextSelected: d.State = S::esSelected; break;
    case TThemedEdit::teEditTextDisabled: d.State = S::esDisabled; break;
    case TThemedEdit::teEditTextFocused: d.State = S::esFocused; break;
    case TThemedEdit::teEditTextReadOnly: d.State = S::esReadOnly; break;
    case TThemedEdit::teEditCaret: d.Part = TThemedPart::epEditCaret; break;
    }
    return d;
}

// The spin enumerators come in runs of four states per arrow, starting at tsUpNormal.
TThemedElementDetails TCustomStyleServices::GetElementDetails(TThemedSpin Detail) {
    TThemedElementDetails d{TThemedElement::teSpin, TThemedPart::epNone, TThemedState::esNone};
    const int ord = static_cast<int>(Detail) - static_cast<int>(TThemedSpin::tsUpNormal);
    if (ord < 0) return d;
    static constexpr TThemedPart Parts[] = {TThemedPart::epSpinUp, TThemedPart::epSpinDown,
                                            TThemedPart::epSpinRight, TThemedPart::epSpinLeft};
    static constexpr TThemedState States[] = {TThemedState::esNormal, TThemedState::esHot,
                                              TThemedState::esPressed, TThemedState::esDisabled};
    d.Part = Parts[ord / 4];
    d.State = States[ord % 4];
    return d;
}

} // namespace vcl
