// TLabel: a caption without a window. It sizes itself to its text (AutoSize),
// aligns and lays out the text in its bounds, and hands the focus to its
// FocusControl when its accelerator is pressed.
#pragma once

#include "vcl/Controls.h"
#include "vcl/stdctrls/StdTypes.h"

namespace vcl {

class TCustomLabel : public TGraphicControl {
    VCL_CLASS(TCustomLabel, TGraphicControl)
public:
    explicit TCustomLabel(TComponent* AOwner);
    ~TCustomLabel() override;

    void Dispatch(TMessage& Message) override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);
    // On by default: the label takes the size of its text in its font (with
    // WordWrap only its height follows). A right-justified label keeps its right edge.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool Value);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // The parent shows through instead of the label's colour.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool Value);
    // '&' marks the accelerator (underlined); off, it is an ordinary character.
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool Value);
    // The control that takes the focus when the accelerator is pressed.
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* Value);

    // Brings the size in line with the text now (AutoSize labels do it themselves).
    virtual void AdjustBounds();

protected:
    void Paint() override;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The text's format flags for DrawText.
    Cardinal DrawFlags() const;
    void CMDialogChar(TMessage& Message);

private:
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TTextLayout FLayout = TTextLayout::tlTop;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FTransparent = false;
    bool FShowAccelChar = true;
    TWinControl* FFocusControl = nullptr;
};

class TLabel : public TCustomLabel {
    VCL_CLASS(TLabel, TCustomLabel)
public:
    explicit TLabel(TComponent* AOwner) : TCustomLabel(AOwner) {}
};

} // namespace vcl
