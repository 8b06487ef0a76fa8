// TMvSpinner: an integer value between a minus and a plus button, stepped by
// mouse, arrow keys and wheel, with a vetoable change event, painted flat.
#pragma once

#include "VeltaSamplesVcl/MvGeometry.h"

#include <vcl/Controls.h>
#include <vcl/Graphics.h>

// The three areas of a spinner; saValue also means "no button".
enum class TMvSpinnerArea : std::uint8_t { saValue, saMinusButton, saPlusButton };
VCL_DECLARE_TYPEINFO(TMvSpinnerArea);

// Asked before a change: set AllowChange to false to keep the current value.
using TMvSpinnerEvent =
    vcl::TEvent<void(vcl::TObject* Sender, vcl::Integer NewValue, bool& AllowChange)>;

class TMvSpinner : public vcl::TCustomControl {
    VCL_CLASS(TMvSpinner, vcl::TCustomControl)
public:
    explicit TMvSpinner(vcl::TComponent* AOwner);

    vcl::TColor ButtonColor() const { return FButtonColor; }
    vcl::Integer ButtonWidth() const { return FButtonWidth; }
    vcl::Integer Increment() const { return FIncrement; }
    // Nothing is repainted, as the increment is not shown. A negative one swaps the direction of
    // the buttons, and 0 makes them do nothing.
    void SetIncrement(vcl::Integer Value) { FIncrement = Value; }
    vcl::Integer Value() const { return FValue; }
    const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }
    const TMvSpinnerEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(TMvSpinnerEvent Value) { FOnChanging = std::move(Value); }

    virtual void SetButtonColor(vcl::TColor Value);
    // Accepts any integer, including zero and negative widths; the geometry is computed in 64 bits
    // to allow for that.
    virtual void SetButtonWidth(vcl::Integer Value);
    virtual void SetValue(vcl::Integer Value);

protected:
    void Paint() override;
    virtual void DrawFrame();
    virtual void DrawValue();
    // R is the face inside the frame; an override is called for the minus button first, then for
    // the plus button.
    virtual void DrawButton(TMvSpinnerArea Area, bool Pressed, const vcl::TRect& R);
    virtual void DecValue(vcl::Integer Amount);
    virtual void IncValue(vcl::Integer Amount);
    // Called after the new value is stored; an override should call the inherited method, which
    // fires OnChange.
    virtual void Change();
    virtual bool CanChange(vcl::Integer NewValue);

    vcl::TPoint CursorPosition() const;
    // Takes client coordinates; a point outside the control counts as saValue.
    TMvSpinnerArea HitTest(vcl::Integer X, vcl::Integer Y) const;
    TMvSpinnerArea HitTest(const vcl::TPoint& P) const { return HitTest(P.X, P.Y); }
    bool MouseOverArea(TMvSpinnerArea Area) const;
    void CheckHotTracking(const vcl::TPoint& P);
    // Must run after any change of FButtonColor, or the derived shades go stale.
    void UpdateButtonColors();

    void Dispatch(vcl::TMessage& Message) override;
    void DoEnter() override;
    void DoExit() override;
    void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::Integer X,
                   vcl::Integer Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, vcl::Integer X,
                 vcl::Integer Y) override;
    void MouseMove(vcl::TShiftState Shift, vcl::Integer X, vcl::Integer Y) override;
    bool DoMouseWheelDown(vcl::TShiftState Shift, vcl::TPoint MousePos) override;
    bool DoMouseWheelUp(vcl::TShiftState Shift, vcl::TPoint MousePos) override;

    // These handlers pass the message to the inherited Dispatch themselves, so Dispatch must not
    // do it again for them.
    void WMGetDlgCode(vcl::TMessage& Message);
    void CMEnabledChanged(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);

    // Descendants read the hot and pressed state.
    bool FOverMinusButton = false;
    // Set from the area under a left press and cleared on release; the two pressed flags are not
    // true together.
    bool FMinusBtnDown = false;
    bool FOverPlusButton = false;
    bool FPlusBtnDown = false;

private:
    vcl::Integer FValue = 0;
    vcl::Integer FIncrement = 1;
    vcl::TColor FButtonColor = vcl::clBtnFace;
    // This shade and the next two are computed from FButtonColor and have no setters of their own.
    vcl::TColor FButtonColorDown = vcl::clBtnFace;
    vcl::TColor FButtonColorDisabled = vcl::clBtnFace;
    vcl::TColor FButtonColorHot = vcl::clBtnFace;
    vcl::Integer FButtonWidth = 18;
    // The area at the last hot-tracking change, compared with the current one to avoid a repaint
    // on each mouse move.
    TMvSpinnerArea FLastHotTrackArea = TMvSpinnerArea::saValue;
    vcl::TNotifyEvent FOnChange;
    TMvSpinnerEvent FOnChanging;
};
