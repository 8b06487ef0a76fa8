#include "VeltaSamplesVcl/MvStyleSpinner.h"

#include <vcl/Themes.h>

using namespace vcl;

VCL_IMPLEMENT_CLASS(TMvStyleSpinner, "TMvStyleSpinner",
                    .Property("VclStyleAware", &TMvStyleSpinner::VclStyleAware,
                              &TMvStyleSpinner::SetVclStyleAware)
                        .Default(true))

TMvStyleSpinner::TMvStyleSpinner(TComponent* AOwner) : inherited(AOwner) { FVclStyleAware = true; }

void TMvStyleSpinner::SetVclStyleAware(bool Value) {
    if (Value == FVclStyleAware) return;
    FVclStyleAware = Value;
    Invalidate();
}

bool TMvStyleSpinner::Styled() const { return FVclStyleAware && StyleServices()->Enabled(); }

// Under the operating system's theme too, the whole control is a themed edit field.
void TMvStyleSpinner::DrawFrame() {
    if (!Styled()) return inherited::DrawFrame();
    TCustomStyleServices* style = StyleServices();
    const auto details = style->GetElementDetails(Enabled() ? TThemedEdit::teEditTextNormal
                                                            : TThemedEdit::teEditTextDisabled);
    style->DrawElement(Canvas()->Handle(), details, ClientRect(), nullptr, 0);
}

// The system theme keeps the plain value area; a custom style writes the value
// in its own text colour over the edit field it drew, in the control's font
// (the style draws with the canvas's).
void TMvStyleSpinner::DrawValue() {
    TCustomStyleServices* style = StyleServices();
    if (!Styled() || style->IsSystemStyle()) return inherited::DrawValue();
    Canvas()->SetFont(Font());
    const Int64 bw = ButtonWidth();
    TRect r = MvRect(bw - 1, 0, Width() - bw + 1, Height());
    const String s = IntToStr(Value());
    const auto details = style->GetElementDetails(Enabled() ? TThemedEdit::teEditTextNormal
                                                            : TThemedEdit::teEditTextDisabled);
    style->DrawText(Canvas()->Handle(), details, s, r,
                    TTextFormat{TTextFormats::tfCenter, TTextFormats::tfVerticalCenter}, clNone, 0);
}

void TMvStyleSpinner::DrawButton(TMvSpinnerArea Area, bool Pressed, const TRect& R) {
    if (!Styled()) return inherited::DrawButton(Area, Pressed, R);
    TCustomStyleServices* style = StyleServices();
    // The system theme's arrows are one pixel larger all round and one more at the top.
    const TRect r = style->IsSystemStyle() ? MvRect(Int64{R.Left} - 1, Int64{R.Top} - 2,
                                                    Int64{R.Right} + 1, Int64{R.Bottom} + 1)
                                           : R;
    const bool minus = Area == TMvSpinnerArea::saMinusButton;
    const bool over = minus ? FOverMinusButton : FOverPlusButton;
    using S = TThemedSpin;
    S detail;
    if (Pressed)
        detail = minus ? S::tsDownHorzPressed : S::tsUpHorzPressed;
    else if (!Enabled())
        detail = minus ? S::tsDownHorzDisabled : S::tsUpHorzDisabled;
    else if (over)
        detail = minus ? S::tsDownHorzHot : S::tsUpHorzHot;
    else
        detail = minus ? S::tsDownHorzNormal : S::tsUpHorzNormal;
    style->DrawElement(Canvas()->Handle(), style->GetElementDetails(detail), r, nullptr, 0);
}
