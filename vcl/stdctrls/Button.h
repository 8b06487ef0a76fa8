// Buttons: the push button, the check box and the radio button, on one base
// that tracks the pressed and hot looks and turns a user's click or Space
// into the button's own action.
#pragma once

#include "vcl/Controls.h"
#include "vcl/stdctrls/ControlLook.h"

namespace vcl {

class TActionLink;
class TBasicAction;

class TButtonControl : public TCustomControl {
    VCL_CLASS(TButtonControl, TCustomControl)
public:
    explicit TButtonControl(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

    // The caption's lines wrap at the control's width.
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);

protected:
    // What a user's click, Space or accelerator does: a push button clicks, a
    // check box toggles, a radio button checks itself.
    virtual void Activate() = 0;
    // Setting state from code runs Click; streaming does not.
    bool ClicksDisabled() const { return IsLoading(); }

    TLookState LookState() const;
    bool Pressed() const { return FPressed && FPressInside; }
    // Draws the caption into R with the control's font in colour Text.
    void DrawCaption(TCanvas& C, TRect R, Cardinal Flags, TColor Text);
    // Check and radio boxes: the box (drawn by DrawBox(Canvas, Look, Box, State))
    // and the caption beside it as Alignment places them, the focus around the caption.
    template <class F> void PaintBoxAndCaption(TAlignment Alignment, F&& DrawBox);

    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyUp(Word& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

    void CMDialogChar(TMessage& Message);

private:
    void Release();

    bool FPressed = false;     // a press (mouse or Space) is under way
    bool FPressInside = false; // and the mouse is still over the button
    bool FKeyPress = false;    // the press came from Space
    bool FHot = false;
    bool FWordWrap = false;
};

// ---------------------------------------------------------------- push button

class TCustomButton : public TButtonControl {
    VCL_CLASS(TCustomButton, TButtonControl)
public:
    explicit TCustomButton(TComponent* AOwner);
    ~TCustomButton() override;

    void Dispatch(TMessage& Message) override;
    // Sets the parent form's ModalResult to the button's, then runs OnClick.
    void Click() override;

    // Enter on the form clicks the default button (unless another button has
    // the focus), Escape the cancel button.
    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    Integer ModalResult() const { return FModalResult; }
    void SetModalResult(Integer Value) { FModalResult = Value; }
    // Whether Enter would click this button now.
    bool Active() const { return FActive; }
    // The action whose caption, hint and state the button shows; a click
    // executes it unless the button has an OnClick of its own.
    TBasicAction* Action() const;
    void SetAction(TBasicAction* Value);
    // What shows the linked action's value is not stored.
    bool IsCaptionStored() const;
    bool IsEnabledStored() const;
    bool IsHintStored() const;
    bool IsVisibleStored() const;

protected:
    void Activate() override { Click(); }
    void Paint() override;
    void CMDialogKey(TMessage& Message);
    void CMFocusChanged(TMessage& Message);

private:
    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
    Integer FModalResult = 0;
    std::unique_ptr<TActionLink> FActionLink;
};

class TButton : public TCustomButton {
    VCL_CLASS(TButton, TCustomButton)
public:
    explicit TButton(TComponent* AOwner) : TCustomButton(AOwner) {}
};

// ---------------------------------------------------------------- check box

class TCustomCheckBox : public TButtonControl {
    VCL_CLASS(TCustomCheckBox, TButtonControl)
public:
    explicit TCustomCheckBox(TComponent* AOwner);

    // Where the caption stands: taRightJustify (the default) puts it right of the box.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // A user's click goes through the grayed state too.
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
    // Changing the state from code or by the user runs OnClick.
    TCheckBoxState State() const { return FState; }
    virtual void SetState(TCheckBoxState Value);
    bool Checked() const { return FState == TCheckBoxState::cbChecked; }
    void SetChecked(bool Value) {
        SetState(Value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
    }
    // The next state in the order a click takes.
    void Toggle();

protected:
    void Activate() override { Toggle(); }
    void Paint() override;

private:
    TAlignment FAlignment = TAlignment::taRightJustify;
    TCheckBoxState FState = TCheckBoxState::cbUnchecked;
    bool FAllowGrayed = false;
};

class TCheckBox : public TCustomCheckBox {
    VCL_CLASS(TCheckBox, TCustomCheckBox)
public:
    explicit TCheckBox(TComponent* AOwner) : TCustomCheckBox(AOwner) {}
};

// ---------------------------------------------------------------- radio button

class TRadioButton : public TButtonControl {
    VCL_CLASS(TRadioButton, TButtonControl)
public:
    explicit TRadioButton(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // Checking unchecks the radio buttons beside it (same parent) and runs
    // OnClick; unchecking runs nothing. The checked button is the tab stop.
    bool Checked() const { return FChecked; }
    virtual void SetChecked(bool Value);

protected:
    void Activate() override { SetChecked(true); }
    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;

private:
    void TurnSiblingsOff();

    TAlignment FAlignment = TAlignment::taRightJustify;
    bool FChecked = false;
};

// A caption's accelerator matches Key (case-insensitive).
bool IsAccel(Char Key, const String& Caption);

} // namespace vcl
