// Small sample controls for the example forms and the velta script tests, built
// on the platform's control classes alone until the standard controls exist.
#pragma once

#include <vcl/Forms.h>

namespace velta {

using vcl::Integer;
using vcl::String;

// A push button: Enter clicks the default one and Escape the cancel one; a click
// sets the form's ModalResult when it has one of its own.
class TSampleButton : public vcl::TCustomControl {
    VCL_CLASS(TSampleButton, vcl::TCustomControl)
public:
    explicit TSampleButton(vcl::TComponent* AOwner);
    void Dispatch(vcl::TMessage& Message) override;
    void Click() override;

    bool Default() const { return FDefault; }
    void SetDefault(bool Value) { FDefault = Value; }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    Integer ModalResult() const { return FModalResult; }
    void SetModalResult(Integer Value) { FModalResult = Value; }
    // How many times the button was clicked.
    Integer Clicks() const { return FClicks; }

protected:
    void Paint() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, Integer X, Integer Y) override;
    void DoEnter() override;
    void DoExit() override;

private:
    bool FDefault = false;
    bool FCancel = false;
    Integer FModalResult = 0;
    Integer FClicks = 0;
};

// A field that keeps a number and a text: arrows and the wheel step the number,
// typed characters extend the text, Backspace shortens it.
class TSampleField : public vcl::TCustomControl {
    VCL_CLASS(TSampleField, vcl::TCustomControl)
public:
    explicit TSampleField(vcl::TComponent* AOwner);
    void Dispatch(vcl::TMessage& Message) override;

    Integer Value() const { return FValue; }
    void SetValue(Integer Value);
    const String& FieldText() const { return FFieldText; }
    void SetFieldText(const String& Value);
    // Whether the arrow keys reach the field (else they move the focus).
    bool WantArrows() const { return FWantArrows; }
    void SetWantArrows(bool Value) { FWantArrows = Value; }

protected:
    void Paint() override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
    void KeyPress(vcl::Char& Key) override;
    bool DoMouseWheelUp(vcl::TShiftState Shift, vcl::TPoint MousePos) override;
    bool DoMouseWheelDown(vcl::TShiftState Shift, vcl::TPoint MousePos) override;
    void DoEnter() override;
    void DoExit() override;

private:
    Integer FValue = 0;
    String FFieldText;
    bool FWantArrows = true;
};

// A windowless patch of colour.
class TSampleSwatch : public vcl::TGraphicControl {
    VCL_CLASS(TSampleSwatch, vcl::TGraphicControl)
public:
    explicit TSampleSwatch(vcl::TComponent* AOwner);

protected:
    void Paint() override;
};

} // namespace velta
