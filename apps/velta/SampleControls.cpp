/*
 * Publishes and draws three small controls: a button, a field with a number and a text, and a
 * plain patch of colour. Messages enter through Dispatch, which answers a few itself and leaves
 * the others to the base class; that one calls the mouse, key and focus methods below. These
 * change the state and ask for a repaint, and Paint draws from the state alone. The macro holds
 * the properties common to the button and the field, and is undefined after its last use.
 */
#include "SampleControls.h"

namespace velta {

using namespace vcl;

// The published surface both windowed samples share.
#define VELTA_SAMPLE_WINDOWED(Class)                                                               \
    .Property("Anchors", &TControl::Anchors, &TControl::SetAnchors)                                \
        .Default(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop})                                \
        .Property("Color", &TControl::Color, &TControl::SetColor, TypeInfo_TColor())               \
        .Default(clWindow)                                                                         \
        .Stored(&TControl::IsColorStored)                                                          \
        .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled)                            \
        .Default(true)                                                                             \
        .Property("Font", &TControl::Font, &TControl::SetFont)                                     \
        .Stored(&TControl::IsFontStored)                                                           \
        .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)                \
        .Default(false)                                                                            \
        .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)                   \
        .Default(true)                                                                             \
        .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)                   \
        .Default(-1)                                                                               \
        .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)                      \
        .Default(true)                                                                             \
        .Property("Visible", &TControl::Visible, &TControl::SetVisible)                            \
        .Default(true)                                                                             \
        .Property("OnClick", &TControl::OnClick, &TControl::SetOnClick)                            \
        .Property("OnEnter", &TWinControl::OnEnter, &TWinControl::SetOnEnter)                      \
        .Property("OnExit", &TWinControl::OnExit, &TWinControl::SetOnExit)

// Clicks has no setter and is not stored, so a script can read the count while a form file holds
// none. Click is published as a method, which lets a script call it by name.
VCL_IMPLEMENT_CLASS(TSampleButton, "TSampleButton",
                    .Property("Caption", &TControl::Caption, &TControl::SetCaption,
                              TypeInfo_TCaption())
                        .Property("Cancel", &TSampleButton::Cancel, &TSampleButton::SetCancel)
                        .Default(false)
                        .Property("Clicks", &TSampleButton::Clicks, nullptr)
                        .Stored(false)
                        .Property("Default", &TSampleButton::Default, &TSampleButton::SetDefault)
                        .Default(false)
                        .Property("ModalResult", &TSampleButton::ModalResult,
                                  &TSampleButton::SetModalResult)
                        .Default(0) VELTA_SAMPLE_WINDOWED(TSampleButton)
                        .Method("Click", &TSampleButton::Click))

VCL_IMPLEMENT_CLASS(TSampleField, "TSampleField",
                    .Property("FieldText", &TSampleField::FieldText, &TSampleField::SetFieldText)
                        .Property("Value", &TSampleField::Value, &TSampleField::SetValue)
                        .Default(0)
                        .Property("WantArrows", &TSampleField::WantArrows,
                                  &TSampleField::SetWantArrows)
                        .Default(true) VELTA_SAMPLE_WINDOWED(TSampleField)
                        .Property("OnKeyDown", &TWinControl::OnKeyDown, &TWinControl::SetOnKeyDown)
                        .Property("OnKeyPress", &TWinControl::OnKeyPress,
                                  &TWinControl::SetOnKeyPress))

VCL_IMPLEMENT_CLASS(TSampleSwatch, "TSampleSwatch",
                    .Property("Color", &TControl::Color, &TControl::SetColor, TypeInfo_TColor())
                        .Default(clWindow)
                        .Property("Visible", &TControl::Visible, &TControl::SetVisible)
                        .Default(true)
                        .Property("OnClick", &TControl::OnClick, &TControl::SetOnClick))

#undef VELTA_SAMPLE_WINDOWED

// ---------------------------------------------------------------- button

TSampleButton::TSampleButton(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    // Keeps the face colour set below from being replaced by the parent's, and agrees with the
    // published default of false.
    SetParentColor(false);
    SetColor(clBtnFace);
}

// Enter also clicks a button that merely has the focus, without being the default one. A button
// that cannot take the focus, such as a disabled one, leaves the key to the base class.
void TSampleButton::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_DIALOGKEY) {
        const Word key = static_cast<Word>(Message.WParam);
        if (((key == VK_RETURN && (FDefault || Focused())) || (key == VK_ESCAPE && FCancel)) &&
            CanFocus()) {
            Click();
            // Tells the sender that the key is used up. Returning here keeps the base class from
            // handling it again.
            Message.Result = 1;
            return;
        }
    }
    inherited::Dispatch(Message);
}

// The form's ModalResult is set before the inherited call, which runs OnClick, so a handler sees
// the new result and may still change it. A ModalResult of 0 leaves the form's value alone.
void TSampleButton::Click() {
    ++FClicks;
    if (FModalResult != 0)
        if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    inherited::Click();
}

void TSampleButton::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // In the designer a press must not move the focus. At run time the focus moves first, so a
    // mouse handler already finds the button focused.
    if (!IsDesigning() && CanFocus()) SetFocus();
    inherited::MouseDown(Button, Shift, X, Y);
}

void TSampleButton::DoEnter() {
    inherited::DoEnter();
    // Paint draws a focus rectangle, so gaining or losing the focus changes the picture.
    Invalidate();
}

void TSampleButton::DoExit() {
    inherited::DoExit();
    Invalidate();
}

void TSampleButton::Paint() {
    TCanvas& c = *Canvas();
    c.Font()->Assign(Font());
    // The default button is told apart by its black outline.
    c.Pen()->SetColor(FDefault ? clBlack : clBtnShadow);
    c.Brush()->SetColor(Color());
    c.Rectangle(ClientRect());
    // With centred alignment the x given to TextRect is the middle of the text, which is why it is
    // half the width.
    SetTextAlign(c.Handle(), TA_CENTER);
    TRect r = ClientRect();
    // Keeps the caption off the outline: a 75 by 25 button leaves the area from 1,1 to 74,24. With
    // a text height of 13 the caption starts at y = 6.
    InflateRect(r, -1, -1);
    c.TextRect(r, Width() / 2, (Height() - c.TextHeight(Caption())) / 2, Caption());
    if (Focused()) {
        // Two more pixels on each side put the focus rectangle at 3,3 to 72,22 in a button of the
        // default size.
        InflateRect(r, -2, -2);
        c.DrawFocusRect(r);
    }
}

// ---------------------------------------------------------------- field

TSampleField::TSampleField(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 100, 23);
    SetTabStop(true);
    SetParentColor(false);
}

// WM_GETDLGCODE asks which keys the control wants for itself. Typed characters are claimed in both
// cases, the arrows while FWantArrows is set; otherwise they stay with the form and move the
// focus.
void TSampleField::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        // Runs before the answer is set, so that it cannot overwrite it.
        DefaultHandler(Message);
        Message.Result = FWantArrows ? DLGC_WANTARROWS | DLGC_WANTCHARS : DLGC_WANTCHARS;
        return;
    }
    inherited::Dispatch(Message);
}

// An unchanged value returns early and causes no repaint, which keeps the paint count a script can
// read meaningful.
void TSampleField::SetValue(Integer Value) {
    if (FValue == Value) return;
    FValue = Value;
    Invalidate();
}

void TSampleField::SetFieldText(const String& Value) {
    if (FFieldText == Value) return;
    FFieldText = Value;
    Invalidate();
}

void TSampleField::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (!IsDesigning() && CanFocus()) SetFocus();
    inherited::MouseDown(Button, Shift, X, Y);
}

void TSampleField::KeyDown(Word& Key, TShiftState Shift) {
    // The inherited call runs OnKeyDown first. A handler that sets Key to 0 thereby stops the step
    // below.
    inherited::KeyDown(Key, Shift);
    if (Key == VK_UP || Key == VK_RIGHT)
        SetValue(WrapAdd(FValue, 1));
    else if (Key == VK_DOWN || Key == VK_LEFT)
        SetValue(WrapSub(FValue, 1));
}

// As in KeyDown, a handler may set Key to 0, which matches neither branch. Other codes below 32,
// such as Tab (9) or Enter (13), add nothing either.
void TSampleField::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    if (Key == 8) {
        // Backspace takes off the last character, a whole UTF-8 sequence.
        std::size_t n = FFieldText.size();
        // Steps back over continuation bytes, whose top bits are 10. For "aé", bytes 61 C3 A9, n
        // goes from 3 to 2 and the cut at n - 1 leaves "a".
        while (n > 0 && (static_cast<unsigned char>(FFieldText[n - 1]) & 0xC0) == 0x80)
            --n;
        // n is 0 when the text is empty; there is nothing to take off, so the field beeps.
        if (n > 0)
            SetFieldText(FFieldText.substr(0, n - 1));
        else
            MessageBeep(0);
    } else if (Key >= 32) {
        // The key is appended as UTF-8, the form that the Backspace branch relies on.
        SetFieldText(FFieldText + CharToUtf8(Key));
    }
}

// The inherited call gives wheel handlers their turn, but its result is not used: the value steps
// in any case, and true reports the wheel as handled.
bool TSampleField::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    inherited::DoMouseWheelUp(Shift, MousePos);
    SetValue(WrapAdd(FValue, 1));
    return true;
}

bool TSampleField::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    inherited::DoMouseWheelDown(Shift, MousePos);
    SetValue(WrapSub(FValue, 1));
    return true;
}

void TSampleField::DoEnter() {
    inherited::DoEnter();
    // Refresh repaints at once, where the button's Invalidate waits for the next paint message.
    Refresh();
}

void TSampleField::DoExit() {
    inherited::DoExit();
    Refresh();
}

void TSampleField::Paint() {
    TCanvas& c = *Canvas();
    c.Font()->Assign(Font());
    // The outline colour is the field's sign of focus, so DoEnter and DoExit both have to repaint.
    c.Pen()->SetColor(Focused() ? clHighlight : clBtnShadow);
    c.Brush()->SetColor(Color());
    c.Rectangle(ClientRect());
    TRect r = ClientRect();
    InflateRect(r, -1, -1);
    // A value of 5 with the text "ab" shows as "5 ab", and as "5" without a text.
    const String text = IntToStr(FValue) + (FFieldText.empty() ? String() : " " + FFieldText);
    c.TextRect(r, 4, (Height() - c.TextHeight(text)) / 2, text);
}

// ---------------------------------------------------------------- swatch

TSampleSwatch::TSampleSwatch(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetBounds(0, 0, 20, 20);
}

// Fills the whole area with the brush and draws no outline. With no window of its own, the swatch
// paints on its parent's surface.
void TSampleSwatch::Paint() {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

} // namespace velta
