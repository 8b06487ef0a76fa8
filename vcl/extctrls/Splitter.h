// TSplitter: a bar between an aligned control and the rest of its parent.
// Dragging it resizes that neighbour, the control aligned to the same side
// just before it, keeping MinSize for the neighbour and for what is left;
// with AutoSnap a drag below MinSize closes the neighbour. A splitter takes
// no focus: it is a mouse tool, as users know it.
#pragma once

#include "vcl/Controls.h"

namespace vcl {

enum class TResizeStyle : std::uint8_t { rsNone, rsLine, rsUpdate, rsPattern };
VCL_DECLARE_TYPEINFO(TResizeStyle);

using TNaturalNumber = Integer;
using TCanResizeEvent = TEvent<void(TObject* Sender, Integer& NewSize, bool& Accept)>;

class TSplitter : public TGraphicControl {
    VCL_CLASS(TSplitter, TGraphicControl)
public:
    explicit TSplitter(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

    bool AutoSnap() const { return FAutoSnap; }
    void SetAutoSnap(bool Value) { FAutoSnap = Value; }
    bool Beveled() const { return FBeveled; }
    void SetBeveled(bool Value);
    // The smallest size of the neighbour and of the room left beside it.
    TNaturalNumber MinSize() const { return FMinSize; }
    void SetMinSize(TNaturalNumber Value) { FMinSize = std::max(1, Value); }
    // Every style resizes while the mouse moves; rsNone not at all.
    TResizeStyle ResizeStyle() const { return FResizeStyle; }
    void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }

    const TCanResizeEvent& OnCanResize() const { return FOnCanResize; }
    void SetOnCanResize(const TCanResizeEvent& Value) { FOnCanResize = Value; }
    const TNotifyEvent& OnMoved() const { return FOnMoved; }
    void SetOnMoved(const TNotifyEvent& Value) { FOnMoved = Value; }
    const TNotifyEvent& OnPaint() const { return FOnPaint; }
    void SetOnPaint(const TNotifyEvent& Value) { FOnPaint = Value; }

    // The control this splitter resizes now, or null.
    TControl* FindControl() const;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    virtual bool CanResize(Integer& NewSize);

private:
    bool Horizontal() const; // a bar across, between controls above and below
    void UpdateCursor();
    // The largest size the neighbour may take.
    Integer MaxSize(const TControl* Neighbour) const;

    bool FAutoSnap = true;
    bool FBeveled = false;
    TNaturalNumber FMinSize = 30;
    TResizeStyle FResizeStyle = TResizeStyle::rsPattern;
    TControl* FControl = nullptr; // being resized
    TPoint FDownPos;              // in screen coordinates
    Integer FStartSize = 0;
    TCanResizeEvent FOnCanResize;
    TNotifyEvent FOnMoved;
    TNotifyEvent FOnPaint;
};

} // namespace vcl
