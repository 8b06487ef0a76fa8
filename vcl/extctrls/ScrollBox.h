// TScrollBox: a container whose children may reach beyond it. Scroll bars
// appear when they do; the bars, the wheel (Shift for sideways) and moving
// the focus to a child out of sight scroll it, by moving the children.
#pragma once

#include "vcl/Controls.h"
#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ScrollBar.h"

namespace vcl {

class TScrollBox;

// The box's border styles are those of edits and panels (TBorderStyle); the
// form's name for the type is used here, where Forms includes the box.

// One of the box's two bars as a form stores it (HorzScrollBar, VertScrollBar).
class TControlScrollBar : public TPersistent {
    VCL_CLASS(TControlScrollBar, TPersistent)
public:
    TControlScrollBar(TScrollBox* AControl, TScrollBarKind AKind);

    TScrollBarKind Kind() const { return FKind; }
    // A press on an arrow scrolls this far; the wheel three times as far.
    Integer Increment() const { return FIncrement; }
    void SetIncrement(Integer Value) { FIncrement = std::max(1, Value); }
    // How far the view is scrolled, 0 to Range less the client's extent.
    Integer Position() const { return FPosition; }
    void SetPosition(Integer Value);
    // The extent of the content; with AutoScroll it follows the children.
    Integer Range() const;
    void SetRange(Integer Value);
    // The thumb drags the content along while it moves (always here).
    bool Tracking() const { return FTracking; }
    void SetTracking(bool Value) { FTracking = Value; }
    // False: never a bar on this side.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value);
    // Whether the bar shows now.
    bool IsScrollBarVisible() const;
    // The range is stored only when it does not follow the children.
    bool IsRangeStored() const;

    TPersistent* GetOwner() const override;
    void Assign(const TPersistent* Source) override;

private:
    friend class TScrollBox;
    TScrollBox* FControl;
    TScrollBarKind FKind;
    Integer FIncrement = 8;
    Integer FPosition = 0;
    Integer FRange = 0;
    Integer FCalcRange = 0; // what the children need
    bool FTracking = false;
    bool FVisible = true;
    bool FShown = false;
};

class TScrollBox : public TCustomControl {
    VCL_CLASS(TScrollBox, TCustomControl)
public:
    explicit TScrollBox(TComponent* AOwner);
    ~TScrollBox() override;

    void Dispatch(TMessage& Message) override;

    // The client area leaves out the bars that show.
    TRect ClientRect() const override;

    TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    void SetHorzScrollBar(TControlScrollBar* Value) { FHorzScrollBar->Assign(Value); }
    TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    void SetVertScrollBar(TControlScrollBar* Value) { FVertScrollBar->Assign(Value); }
    // The ranges follow the children (on by default).
    bool AutoScroll() const { return FAutoScroll; }
    void SetAutoScroll(bool Value);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);

    // Moves every child by (DeltaX, DeltaY).
    void ScrollBy(Integer DeltaX, Integer DeltaY);
    // Scrolls as little as needed for AControl (a descendant) to show whole.
    void ScrollInView(TControl* AControl);

protected:
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

private:
    friend class TControlScrollBar;
    // Works out the ranges and which bars show; positions stay within range.
    void UpdateScrollBars();
    Integer BorderWidth() const { return FBorderStyle == TFormBorderStyle::bsSingle ? 1 : 0; }
    TScrollBarBox Box(const TControlScrollBar& Bar) const;
    void Scroll(TControlScrollBar& Bar, Integer Position);

    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
    bool FAutoScroll = true;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSingle;
    bool FUpdating = false;
    // The bar the mouse pressed, with the part and a thumb drag in progress.
    TControlScrollBar* FPressedBar = nullptr;
    TScrollBarBox::TPart FPressedPart = TScrollBarBox::TPart::None;
    TScrollBarBox FDragBox;
};

} // namespace vcl
