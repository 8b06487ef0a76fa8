/*
 * Implements push buttons, check boxes and radio buttons on one shared base, and registers their
 * published properties. The base turns a left mouse press, the space bar or a caption's
 * accelerator into one activation, keeping the press in a few flags that are cleared before the
 * action runs. Painting goes from those flags, the focus and the mouse position to a single look
 * state, from which each control draws itself. Push buttons add the rule for which of them answers
 * Enter and Escape, and a link to an action. Check and radio boxes raise their click from the
 * change of state, so setting them from code raises it too.
 */
#include "vcl/stdctrls/Button.h"

#include "vcl/ActnList.h"
#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/stdctrls/EditBuffer.h"

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TButtonControl, "TButtonControl", )
VCL_IMPLEMENT_CLASS(TCustomButton, "TCustomButton", )
VCL_IMPLEMENT_CLASS(TCustomCheckBox, "TCustomCheckBox", )

VCL_IMPLEMENT_CLASS(TButton, "TButton",
    .Property("Action", &TButton::Action, &TButton::SetAction)
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("Cancel", &TButton::Cancel, &TButton::SetCancel).Default(false)
    .Publish("Caption").Stored(&TButton::IsCaptionStored)
    .Property("Default", &TButton::Default, &TButton::SetDefault).Default(false)
    .Publish({"DoubleBuffered", "ParentDoubleBuffered", "DragCursor", "DragKind", "DragMode"})
    .Property("ModalResult", &TButton::ModalResult, &TButton::SetModalResult).Default(0)
    // Stored where they differ from the action's.
    .Publish("Enabled").Stored(&TButton::IsEnabledStored)
    .Publish("Hint").Stored(&TButton::IsHintStored)
    .Publish({"Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch"})
    .Publish("Visible").Stored(&TButton::IsVisibleStored)
    .Publish("TabOrder")
    .Publish("TabStop").Default(true)
    .Property("WordWrap", &TButton::WordWrap, &TButton::SetWordWrap).Default(false)
    .Publish({"OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop",
              "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave",
              "OnMouseMove", "OnMouseUp", "OnStartDrag"})
    .Method("Click", &TButton::Click))

VCL_IMPLEMENT_CLASS(TCheckBox, "TCheckBox",
    .Property("Alignment", &TCheckBox::Alignment, &TCheckBox::SetAlignment, TypeInfo_TLeftRight())
        .Default(TAlignment::taRightJustify)
    .Property("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed).Default(false)
    .Publish({"Align", "Anchors", "Constraints", "Caption"})
    .Property("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked).Default(false)
    .Publish("Color").Default(clBtnFace)
    .Publish({"ParentColor", "Ctl3D", "ParentCtl3D", "DoubleBuffered", "ParentDoubleBuffered",
              "DragCursor", "DragKind", "DragMode", "Enabled", "Font", "ParentFont",
              "ParentShowHint", "PopupMenu", "ShowHint", "Touch", "Visible"})
    .Property("State", &TCheckBox::State, &TCheckBox::SetState).Default(TCheckBoxState::cbUnchecked)
    .Publish("TabOrder")
    .Publish("TabStop").Default(true)
    .Property("WordWrap", &TCheckBox::WordWrap, &TCheckBox::SetWordWrap).Default(false)
    .Publish({"OnClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop",
              "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave",
              "OnMouseMove", "OnMouseUp", "OnStartDrag"})
    .Method("Toggle", &TCheckBox::Toggle))

VCL_IMPLEMENT_CLASS(TRadioButton, "TRadioButton",
    .Property("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment,
              TypeInfo_TLeftRight())
        .Default(TAlignment::taRightJustify)
    .Publish({"Align", "Anchors", "Constraints", "Caption"})
    .Property("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked).Default(false)
    .Publish("Color").Default(clBtnFace)
    .Publish({"ParentColor", "Ctl3D", "ParentCtl3D", "DoubleBuffered", "ParentDoubleBuffered",
              "DragCursor", "DragKind", "DragMode", "Enabled", "Font", "ParentFont",
              "ParentShowHint", "PopupMenu", "ShowHint", "Touch", "Visible", "TabOrder",
              "TabStop"})
    .Property("WordWrap", &TRadioButton::WordWrap, &TRadioButton::SetWordWrap).Default(false)
    .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
              "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"}))
// clang-format on

bool IsAccel(Char Key, const String& Caption) {
    // A caption without an accelerator gives 0 and is ruled out first, so a Key of 0 never matches
    // it.
    Char hotkey = GetHotkey(Caption);
    return hotkey != 0 && hotkey == LowerChar(Key);
}

// ----------------------------------------------------------------
// TButtonControl

TButtonControl::TButtonControl(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }

void TButtonControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
        inherited::Dispatch(Message);
        Invalidate();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        inherited::Dispatch(Message);
        FHot = Message.Msg == CM_MOUSEENTER;
        Repaint();
        return;
    case CM_DIALOGCHAR:
        CMDialogChar(Message);
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TButtonControl::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    Invalidate();
}

// The first state that holds wins: a focused button under the mouse shows Hot. The painting code
// therefore asks Focused() itself when it decides on the focus frame.
TLookState TButtonControl::LookState() const {
    if (!Enabled()) return TLookState::Disabled;
    if (Pressed()) return TLookState::Pressed;
    if (FHot && !IsDesigning()) return TLookState::Hot;
    return Focused() ? TLookState::Focused : TLookState::Normal;
}

void TButtonControl::DrawCaption(TCanvas& C, TRect R, Cardinal Flags, TColor Text) {
    C.Font()->Assign(Font());
    C.Font()->SetColor(Text);
    C.Brush()->SetStyle(TBrushStyle::bsClear);
    Flags |= FWordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    if (FWordWrap && (Flags & DT_VCENTER)) {
        // DrawText centres single lines only; wrapped text is placed by its height.
        TRect calc = R;
        C.DrawText(Caption(), calc, Flags | DT_CALCRECT);
        // R is a copy, so this moves the text alone. In a space 40 high, text 26 high moves down
        // by 7.
        R.Top += (R.Height() - calc.Height()) / 2;
    }
    C.DrawText(Caption(), R, Flags);
}

void TButtonControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && !IsDesigning()) {
        if (CanFocus() && !Focused()) SetFocus();
        FPressed = FPressInside = true;
        // A left press takes over one begun with the space bar, so the mouse release ends it and
        // the key release does nothing.
        FKeyPress = false;
        Repaint();
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TButtonControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (FPressed && !FKeyPress) {
        // Leaving with the mouse button held suspends the press and coming back resumes it;
        // FPressInside tells MouseUp which one applies. A space bar press ignores the mouse.
        bool inside = PtInRect(ClientRect(), Point(X, Y));
        if (inside != FPressInside) {
            FPressInside = inside;
            Repaint();
        }
    }
    inherited::MouseMove(Shift, X, Y);
}

void TButtonControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && FPressed && !FKeyPress) {
        // FPressInside is read before Release clears it. With csClickEvents the base class raises
        // the click, and activating here as well would double it; the check and radio boxes drop
        // that style and are activated here.
        bool activate = FPressInside && !ControlStyle().Contains(TControlStyleFlag::csClickEvents);
        // The press ends before the action runs, so a handler that opens a dialog does not leave
        // the button drawn as pressed.
        Release();
        if (activate) Activate();
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

void TButtonControl::KeyDown(Word& Key, TShiftState Shift) {
    // Key repeat sends more key-downs while the space bar is held; the FPressed test ignores them,
    // and also a space during a mouse press.
    if (Key == VK_SPACE && !FPressed) {
        FPressed = FPressInside = FKeyPress = true;
        Repaint();
    }
    inherited::KeyDown(Key, Shift);
}

void TButtonControl::KeyUp(Word& Key, TShiftState Shift) {
    if (Key == VK_SPACE && FPressed && FKeyPress) {
        Release();
        Activate();
    }
    inherited::KeyUp(Key, Shift);
}

void TButtonControl::Release() {
    FPressed = FPressInside = FKeyPress = false;
    Repaint();
}

void TButtonControl::DoEnter() {
    inherited::DoEnter();
    Invalidate();
}

void TButtonControl::DoExit() {
    // A press that loses the focus ends without its action.
    if (FPressed) Release();
    inherited::DoExit();
    Invalidate();
}

void TButtonControl::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<Char>(Message.WParam), Caption()) && CanFocus()) {
        // Leaving the old control can run its exit handlers, so the focus moves first and the
        // action runs only when it arrived here. The key counts as handled even if it did not.
        SetFocus();
        if (Focused()) Activate();
        Message.Result = 1;
        return;
    }
    inherited::Dispatch(Message);
}

// ----------------------------------------------------------------
// TCustomButton

TCustomButton::TCustomButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 75, 25);
}

void TCustomButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGKEY:
        CMDialogKey(Message);
        return;
    case CM_FOCUSCHANGED:
        CMFocusChanged(Message);
        return;
    case WM_GETDLGCODE:
        inherited::Dispatch(Message);
        Message.Result |= DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TCustomButton::SetDefault(bool Value) {
    if (FDefault == Value) return;
    FDefault = Value;
    // Active unless another button holds the focus.
    TCustomForm* form = IsLoading() ? nullptr : GetParentForm(this);
    TWinControl* focused = form ? form->FocusedControl() : nullptr;
    // While loading there is no form to ask, so FActive follows Value. Later, a new default button
    // is active at once unless another push button has the focus, and one that stops being default
    // stays active while focused.
    FActive = Value && !dynamic_cast<TCustomButton*>(focused) ? true : focused == this;
    Invalidate();
}

void TCustomButton::CMFocusChanged(TMessage& Message) {
    auto* sender = reinterpret_cast<TWinControl*>(Message.LParam);
    // A push button that gets the focus is the only active one; for any other control, check and
    // radio boxes included, the default button is. Moving from an edit box to a Cancel button
    // makes Cancel answer Enter.
    bool active = dynamic_cast<TCustomButton*>(sender) ? sender == this : FDefault;
    if (active != FActive) {
        FActive = active;
        Invalidate();
    }
    inherited::Dispatch(Message);
}

void TCustomButton::CMDialogKey(TMessage& Message) {
    const Word key = static_cast<Word>(Message.WParam);
    const TShiftState shift = KeyDataToShiftState(static_cast<Integer>(Message.LParam));
    // Enter goes to the active button, which need not be the default one. Shift, Ctrl or Alt rules
    // both keys out, but ssLeft is taken off first so that a held left mouse button does not.
    if (((key == VK_RETURN && FActive) || (key == VK_ESCAPE && FCancel)) &&
        (shift - TShiftState{TShiftStateFlag::ssLeft}).Empty() && CanFocus()) {
        Click();
        Message.Result = 1;
        return;
    }
    inherited::Dispatch(Message);
}

void TCustomButton::Click() {
    // The modal result is set before the handler runs, so OnClick has the last word and can set it
    // back to 0 to keep a modal form open.
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
    if (OnClick() || !FActionLink)
        inherited::Click();
    else
        FActionLink->Execute();
}

TCustomButton::~TCustomButton() = default;

TBasicAction* TCustomButton::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TCustomButton::SetAction(TBasicAction* Value) {
    if (!Value) {
        FActionLink.reset();
        return;
    }
    // A later action is put into the same link. Its two functions read and write the button's
    // values and both capture this, so the link must not outlive the button.
    if (!FActionLink)
        FActionLink = std::make_unique<TActionLink>(
            this, [this] { return ControlActionValues(*this); },
            [this](const TActionValues& V) { ApplyControlActionValues(*this, V); });
    FActionLink->SetAction(Value);
}

// Without a link the value is always stored; with one, the link decides from the current value.
// The three checks below work alike.
bool TCustomButton::IsCaptionStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Caption, Caption());
}
bool TCustomButton::IsEnabledStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Enabled, Enabled());
}
bool TCustomButton::IsHintStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Hint, Hint());
}
bool TCustomButton::IsVisibleStored() const {
    return !FActionLink || FActionLink->IsStored(&TActionValues::Visible, Visible());
}

void TCustomButton::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TLookState state = LookState();
    const TRect client = ClientRect();
    look.DrawButton(c, client, state, FActive);
    TRect text = client;
    InflateRect(text, -4, -2);
    // On a 75 by 25 button the caption has the space from 4, 2 to 71, 23; a press shifts it to 5,
    // 3 and 72, 24, so the caption seems to sink in.
    if (state == TLookState::Pressed) OffsetRect(text, 1, 1);
    TColor color = state == TLookState::Disabled
                       ? look.DisabledText()
                       : TControlLook::Own(Font()->Color(), clWindowText, look.Button(state).Glyph);
    DrawCaption(c, text, DT_CENTER | DT_VCENTER, color);
    if (Focused() && !IsDesigning()) {
        TRect focus = client;
        InflateRect(focus, -3, -3);
        TControlLook::DrawFocus(c, focus);
    }
}

// ---------------------------------------------------------------- check and
// radio boxes

template <class F> void TButtonControl::PaintBoxAndCaption(TAlignment Alignment, F&& DrawBox) {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TLookState state = LookState();
    const TRect client = ClientRect();
    c.Brush()->SetColor(TControlLook::Own(Color(), clBtnFace, look.Face()));
    c.FillRect(client);

    const Integer size = TControlLook::BoxSize();
    const Integer gap = ScaleToScreen(4);
    // taRightJustify puts the caption on the right and the box on the left. In a 97 by 17 control
    // with a box of 13 and a gap of 4, the box stands at 0, 2 and the caption starts at 17;
    // otherwise the box stands at 84 and the caption ends at 80.
    const bool boxLeft = Alignment == TAlignment::taRightJustify;
    DrawBox(c, look,
            Bounds(boxLeft ? 0 : client.Width() - size, (client.Height() - size) / 2, size, size),
            state);

    TRect text = boxLeft ? Rect(size + gap, 0, client.Right, client.Bottom)
                         : Rect(0, 0, client.Width() - size - gap, client.Bottom);
    const Cardinal align = boxLeft ? DT_LEFT : DT_RIGHT;
    const TColor color = state == TLookState::Disabled
                             ? look.DisabledText()
                             : TControlLook::Own(Font()->Color(), clWindowText, look.FaceText());
    DrawCaption(c, text, align | DT_VCENTER, color);
    if (Focused() && !IsDesigning() && !Caption().empty()) {
        // The focus frame hugs the caption.
        TRect calc = Rect(0, 0, text.Width(), 0);
        c.DrawText(Caption(), calc, DT_CALCRECT | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE));
        // A caption wider than its space gets a frame cut to that space, and one taller than the
        // control a frame that starts at 0.
        const Integer w = std::min(calc.Width(), text.Width());
        const Integer top = std::max(0, (client.Height() - calc.Height()) / 2);
        TRect focus = boxLeft ? Bounds(text.Left, top, w, calc.Height())
                              : Bounds(text.Right - w, top, w, calc.Height());
        InflateRect(focus, 1, 1);
        TControlLook::DrawFocus(c, focus);
    }
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 97, 17);
    InitColor(clBtnFace);
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csClickEvents});
}

void TCustomCheckBox::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
    // Setting the same state again raises no click. A change from code raises one as a user's
    // does, unless clicks are disabled; FState is set first, so the handler reads the new state.
    if (FState == Value) return;
    FState = Value;
    Invalidate();
    if (!ClicksDisabled()) Click();
}

void TCustomCheckBox::Toggle() {
    // With grey allowed the round is unchecked, grey, checked, unchecked; without it grey is
    // skipped. A box that is already grey moves to checked in both cases.
    switch (FState) {
    case TCheckBoxState::cbUnchecked:
        SetState(FAllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbChecked:
        SetState(TCheckBoxState::cbUnchecked);
        break;
    case TCheckBoxState::cbGrayed:
        SetState(TCheckBoxState::cbChecked);
        break;
    }
}

void TCustomCheckBox::Paint() {
    PaintBoxAndCaption(FAlignment,
                       [this](TCanvas& C, const TControlLook& Look, const TRect& Box,
                              TLookState State) { Look.DrawCheckBox(C, Box, FState, State); });
}

// ---------------------------------------------------------------- TRadioButton

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
    SetBounds(0, 0, 113, 17);
    InitColor(clBtnFace);
    // SetChecked turns the tab stop on and off with the check mark, so Tab lands on the checked
    // button of a group instead of visiting each one.
    SetTabStop(false);
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csClickEvents});
}

void TRadioButton::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_GETDLGCODE) {
        inherited::Dispatch(Message);
        Message.Result |= DLGC_RADIOBUTTON | DLGC_WANTARROWS;
        return;
    }
    inherited::Dispatch(Message);
}

void TRadioButton::SetAlignment(TAlignment Value) {
    if (FAlignment == Value) return;
    FAlignment = Value;
    Invalidate();
}

// The group is the radio buttons directly on the same parent, so two independent groups need two
// containers. SetChecked(false) returns before it gets to this method, so the calls do not go
// round.
void TRadioButton::TurnSiblingsOff() {
    TWinControl* parent = Parent();
    if (!parent) return;
    for (Integer i = 0; i < parent->ControlCount(); ++i)
        if (auto* r = dynamic_cast<TRadioButton*>(parent->Controls(i)); r && r != this)
            r->SetChecked(false);
}

void TRadioButton::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    SetTabStop(Value);
    Invalidate();
    if (!Value) return;
    // The siblings go off before Click, so the handler finds the group settled. With A checked,
    // checking B gives B the tab stop, clears A without a click from it, and raises one click on
    // B.
    TurnSiblingsOff();
    if (!ClicksDisabled()) Click();
}

void TRadioButton::KeyDown(Word& Key, TShiftState Shift) {
    // Arrows move to the next radio button beside this one and check it.
    const bool next = Key == VK_RIGHT || Key == VK_DOWN;
    const bool previous = Key == VK_LEFT || Key == VK_UP;
    if ((next || previous) && Parent()) {
        std::vector<TRadioButton*> group;
        std::vector<TWinControl*> order;
        Parent()->GetTabOrderList(order);
        // The list can hold controls of other kinds or nested deeper, which are left out. This
        // button stays in even if CanFocus fails, since its place is the starting point.
        for (TWinControl* w : order)
            if (auto* r = dynamic_cast<TRadioButton*>(w);
                r && r->Parent() == Parent() && (r == this || r->CanFocus()))
                group.push_back(r);
        auto it = std::find(group.begin(), group.end(), this);
        if (group.size() > 1 && it != group.end()) {
            std::size_t i = static_cast<std::size_t>(it - group.begin());
            std::size_t n = group.size();
            // The ends join: of three buttons, next from 2 gives (2 + 1) % 3 = 0 and previous from
            // 0 gives (0 + 3 - 1) % 3 = 2. Adding n first keeps the unsigned index from wrapping.
            TRadioButton* target = group[next ? (i + 1) % n : (i + n - 1) % n];
            target->SetFocus();
            target->SetChecked(true);
        }
        Key = 0;
        return;
    }
    inherited::KeyDown(Key, Shift);
}

void TRadioButton::Paint() {
    PaintBoxAndCaption(FAlignment,
                       [this](TCanvas& C, const TControlLook& Look, const TRect& Box,
                              TLookState State) { Look.DrawRadio(C, Box, FChecked, State); });
}

} // namespace vcl
