// TTrackBar: a thumb that slides along a channel between Min and Max, moved by
// the mouse (drag the thumb, click the channel for a page) and by the keys
// (arrows a line, Page Up and Page Down a page, Home and End the ends).
// Every change of Position, from the user or from code, runs OnChange.
#pragma once

#include "vcl/Controls.h"
#include "vcl/stdctrls/ControlLook.h"

namespace vcl {

enum class TTrackBarOrientation : std::uint8_t { trHorizontal, trVertical };
VCL_DECLARE_TYPEINFO(TTrackBarOrientation);
enum class TTickMark : std::uint8_t { tmBottomRight, tmTopLeft, tmBoth };
VCL_DECLARE_TYPEINFO(TTickMark);
enum class TTickStyle : std::uint8_t { tsNone, tsAuto, tsManual };
VCL_DECLARE_TYPEINFO(TTickStyle);

class TTrackBar : public TCustomControl {
    VCL_CLASS(TTrackBar, TCustomControl)
public:
    explicit TTrackBar(TComponent* AOwner);

    void Dispatch(TMessage& Message) override;

    Integer Min() const { return FMin; }
    void SetMin(Integer Value);
    Integer Max() const { return FMax; }
    void SetMax(Integer Value);
    Integer Position() const { return FPosition; }
    // Clamped to Min..Max; OnChange runs when it changes.
    void SetPosition(Integer Value);
    Integer LineSize() const { return FLineSize; }
    void SetLineSize(Integer Value) { FLineSize = Value; }
    Integer PageSize() const { return FPageSize; }
    void SetPageSize(Integer Value) { FPageSize = Value; }
    // A tick every Frequency positions (tsAuto).
    Integer Frequency() const { return FFrequency; }
    void SetFrequency(Integer Value);
    // The thumb's length across the channel.
    Integer ThumbLength() const { return FThumbLength; }
    void SetThumbLength(Integer Value);
    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation Value);
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark Value);
    TTickStyle TickStyle() const { return FTickStyle; }
    void SetTickStyle(TTickStyle Value);
    bool SliderVisible() const { return FSliderVisible; }
    void SetSliderVisible(bool Value);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }

    TRect ThumbRect() const;
    TRect ChannelRect() const;

protected:
    virtual void Changed();
    void Paint() override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void Loaded() override;

private:
    bool Horizontal() const { return FOrientation == TTrackBarOrientation::trHorizontal; }
    // Pixel of a position along the channel, and back.
    Integer PixelOf(Integer Position) const;
    Integer PositionAt(Integer Pixel) const;
    Integer ThumbWidth() const;

    Integer FMin = 0;
    Integer FMax = 10;
    Integer FPosition = 0;
    Integer FLineSize = 1;
    Integer FPageSize = 2;
    Integer FFrequency = 1;
    Integer FThumbLength = 20;
    TTrackBarOrientation FOrientation = TTrackBarOrientation::trHorizontal;
    TTickMark FTickMarks = TTickMark::tmBottomRight;
    TTickStyle FTickStyle = TTickStyle::tsAuto;
    bool FSliderVisible = true;
    bool FDragging = false;
    Integer FDragOffset = 0;
    TNotifyEvent FOnChange;
};

} // namespace vcl
