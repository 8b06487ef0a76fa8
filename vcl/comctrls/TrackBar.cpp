/*
 * Draws and drives a slider that picks an integer between Min and Max, horizontally or vertically.
 * Keys, wheel, mouse and property writes funnel into SetPosition, which clamps the value, repaints
 * and fires OnChange. ChannelRect derives the geometry from the current size and tick settings;
 * PixelOf and PositionAt convert between values and pixels along it, and painting and hit testing
 * share the resulting thumb rectangle. No geometry is cached, so a setter just stores its value
 * and invalidates. While a form loads, clamping and OnChange are held back until Loaded.
 */
#include "vcl/comctrls/TrackBar.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TTrackBarOrientation, "trHorizontal", "trVertical")
VCL_ENUM_TYPEINFO(TTickMark, "tmBottomRight", "tmTopLeft", "tmBoth")
VCL_ENUM_TYPEINFO(TTickStyle, "tsNone", "tsAuto", "tsManual")

// clang-format off
VCL_IMPLEMENT_CLASS(TTrackBar, "TTrackBar",
    .Publish({"Align", "Anchors", "Constraints", "DragCursor", "DragKind", "DragMode"})
    .Property("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency).Default(1)
    .Property("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize).Default(1)
    .Property("Max", &TTrackBar::Max, &TTrackBar::SetMax).Default(10)
    .Property("Min", &TTrackBar::Min, &TTrackBar::SetMin).Default(0)
    .Property("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation)
        .Default(TTrackBarOrientation::trHorizontal)
    .Property("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize).Default(2)
    .Property("Position", &TTrackBar::Position, &TTrackBar::SetPosition).Default(0)
    .Property("SliderVisible", &TTrackBar::SliderVisible, &TTrackBar::SetSliderVisible)
        .Default(true)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Property("ThumbLength", &TTrackBar::ThumbLength, &TTrackBar::SetThumbLength).Default(20)
    .Property("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks)
        .Default(TTickMark::tmBottomRight)
    .Property("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle)
        .Default(TTickStyle::tsAuto)
    .Property("OnChange", &TTrackBar::OnChange, &TTrackBar::SetOnChange)
    .Publish({"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop", "OnDragOver",
              "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove",
              "OnMouseUp", "OnStartDrag"}))
// clang-format on

namespace {

// Across the track: a gap of two pixels beside the thumb, a tick of three, and one left over.
constexpr Integer TickSpace = 6; // ticks and the gap before them

} // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TCustomControl(AOwner) {
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
    // Without these flags a press and release here is not turned into a click or double click; the
    // mouse handlers below do the work.
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csClickEvents,
                                                   TControlStyleFlag::csDoubleClicks});
}

void TTrackBar::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        inherited::Dispatch(Message);
        // Added after inherited has set Result, so its flags survive. Without it a dialog would
        // use the arrow keys to move between controls and KeyDown would not see them.
        Message.Result |= DLGC_WANTARROWS;
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(Message);
        // Paint picks its colours from Enabled.
        Invalidate();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// ---------------------------------------------------------------- properties

void TTrackBar::SetMin(Integer Value) {
    if (FMin == Value) return;
    FMin = Value;
    // Reclamps the position to the new range, which may fire OnChange.
    if (!IsLoading()) SetPosition(FPosition);
    Invalidate();
}

void TTrackBar::SetMax(Integer Value) {
    if (FMax == Value) return;
    FMax = Value;
    if (!IsLoading()) SetPosition(FPosition);
    // Needed even when the position stays: raising Max from 10 to 20 at position 5 moves the thumb
    // from the middle to a quarter of the way.
    Invalidate();
}

void TTrackBar::SetPosition(Integer Value) {
    // The inner max keeps the bounds in order, as std::clamp requires; with Min above Max the
    // position becomes Min. While loading, the value is kept raw, because Min and Max may not have
    // been read yet.
    if (!IsLoading()) Value = std::clamp(Value, FMin, std::max(FMin, FMax));
    if (FPosition == Value) return;
    FPosition = Value;
    Invalidate();
    // Comes last, so a handler that reads Position sees the new value.
    if (!IsLoading()) Changed();
}

void TTrackBar::Loaded() {
    inherited::Loaded();
    // Does the clamping SetPosition skipped during loading, writing the field directly so that
    // OnChange stays silent.
    FPosition = std::clamp(FPosition, FMin, std::max(FMin, FMax));
}

void TTrackBar::Changed() {
    if (FOnChange) FOnChange(this);
}

void TTrackBar::SetFrequency(Integer Value) {
    // Paint steps its tick loop by this value; zero or less would keep the loop from ending.
    Value = std::max(1, Value);
    if (FFrequency == Value) return;
    FFrequency = Value;
    Invalidate();
}

void TTrackBar::SetThumbLength(Integer Value) {
    Value = std::max(4, Value);
    if (FThumbLength == Value) return;
    FThumbLength = Value;
    Invalidate();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
    if (FOrientation == Value) return;
    FOrientation = Value;
    Invalidate();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
    if (FTickMarks == Value) return;
    FTickMarks = Value;
    Invalidate();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
    if (FTickStyle == Value) return;
    FTickStyle = Value;
    Invalidate();
}

void TTrackBar::SetSliderVisible(bool Value) {
    if (FSliderVisible == Value) return;
    FSliderVisible = Value;
    Invalidate();
}

// ---------------------------------------------------------------- geometry

Integer TTrackBar::ThumbWidth() const { return FThumbLength / 2 + 1; }

// Returns the groove, four pixels thick. At 150 by 45, unscaled, with thumb length 20 and ticks at
// the bottom: margin is 11 / 2 + 4 = 9, start is (45 - 20 - 6) / 2 = 9 and mid is 19, giving (9,
// 17, 141, 21).
TRect TTrackBar::ChannelRect() const {
    // The thumb's centre travels the channel; across, the thumb sits beside the ticks.
    const Integer along = Horizontal() ? Width() : Height();
    const Integer across = Horizontal() ? Height() : Width();
    // Half a thumb plus a little air, so the thumb stays inside the control at both ends.
    const Integer margin = ThumbWidth() / 2 + ScaleToScreen(4);
    Integer ticks = FTickStyle == TTickStyle::tsNone ? 0 : TickSpace;
    Integer start = std::max(
        0, (across - FThumbLength - (FTickMarks == TTickMark::tmBoth ? 2 * ticks : ticks)) / 2);
    // Ticks above or to the left push the thumb away from that edge.
    if (FTickMarks != TTickMark::tmBottomRight) start += ticks;
    const Integer mid = start + FThumbLength / 2;
    const TRect r = Rect(margin, mid - 2, along - margin, mid + 2);
    // The rectangle was worked out as if horizontal; a vertical bar swaps the axes, so Min lies at
    // the top.
    return Horizontal() ? r : Rect(r.Top, r.Left, r.Bottom, r.Right);
}

// Maps Min to the channel's first pixel and Max to its last, hence the length less one. With the
// channel from 9 to 141 and a range of 0 to 10, position 5 gives 9 + 5 * 131 / 10 = 74. The
// product is 64 bits wide, as a large range times the length can exceed an Integer.
Integer TTrackBar::PixelOf(Integer Position) const {
    const TRect c = ChannelRect();
    const Integer from = Horizontal() ? c.Left : c.Top;
    const Integer length = (Horizontal() ? c.Width() : c.Height()) - 1;
    const Integer range = FMax - FMin;
    if (range <= 0 || length <= 0) return from;
    return from + static_cast<Integer>(Int64{Position - FMin} * length / range);
}

Integer TTrackBar::PositionAt(Integer Pixel) const {
    const TRect c = ChannelRect();
    const Integer from = Horizontal() ? c.Left : c.Top;
    const Integer length = (Horizontal() ? c.Width() : c.Height()) - 1;
    const Integer range = FMax - FMin;
    if (range <= 0 || length <= 0) return FMin;
    // Pixels beyond either end count as that end, so a drag may leave the channel.
    const Int64 offset = std::clamp<Int64>(Pixel - from, 0, length);
    // Adding half the length rounds to the nearest position: pixel 74 is offset 65, and (650 + 65)
    // / 131 gives 5 again, where plain division would give 4.
    return FMin + static_cast<Integer>((offset * range + length / 2) / length);
}

TRect TTrackBar::ThumbRect() const {
    const TRect c = ChannelRect();
    const Integer at = PixelOf(FPosition);
    const Integer w = ThumbWidth();
    if (Horizontal()) {
        const Integer top = (c.Top + c.Bottom) / 2 - FThumbLength / 2;
        return Bounds(at - w / 2, top, w, FThumbLength);
    }
    const Integer left = (c.Left + c.Right) / 2 - FThumbLength / 2;
    return Bounds(left, at - w / 2, FThumbLength, w);
}

// ---------------------------------------------------------------- keys and mouse

void TTrackBar::KeyDown(Word& Key, TShiftState Shift) {
    // Runs first, so a key that inherited sets to zero falls to the default branch and moves
    // nothing.
    inherited::KeyDown(Key, Shift);
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        SetPosition(FPosition - FLineSize);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        SetPosition(FPosition + FLineSize);
        break;
    case VK_PRIOR:
        SetPosition(FPosition - FPageSize);
        break;
    case VK_NEXT:
        SetPosition(FPosition + FPageSize);
        break;
    case VK_HOME:
        SetPosition(FMin);
        break;
    case VK_END:
        SetPosition(FMax);
        break;
    default:
        return;
    }
    // Marks the key as handled; unknown keys returned above with Key untouched.
    Key = 0;
}

void TTrackBar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && !IsDesigning()) {
        if (!Focused() && CanFocus()) SetFocus();
        const TRect thumb = ThumbRect();
        const Integer at = Horizontal() ? X : Y;
        if (FSliderVisible && PtInRect(thumb, Point(X, Y))) {
            FDragging = true;
            // Remembers how far from the thumb's centre it was grabbed, so it doesn't jump on the
            // first move. Grabbed at 78 with the centre at 74, a move to 91 looks up pixel 87,
            // which is position 6.
            FDragOffset = at - PixelOf(FPosition);
        } else {
            // A press beside the thumb moves it a page that way.
            SetPosition(FPosition + (at < PixelOf(FPosition) ? -FPageSize : FPageSize));
        }
    }
    // Called after the position has changed, so an OnMouseDown handler sees the new value.
    inherited::MouseDown(Button, Shift, X, Y);
}

void TTrackBar::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (FDragging) SetPosition(PositionAt((Horizontal() ? X : Y) - FDragOffset));
    inherited::MouseMove(Shift, X, Y);
}

void TTrackBar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft) FDragging = false;
    inherited::MouseUp(Button, Shift, X, Y);
}

bool TTrackBar::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelDown(Shift, MousePos)) return true;
    SetPosition(FPosition + FLineSize);
    // Reports the wheel as handled even when the position is already at its limit.
    return true;
}

bool TTrackBar::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelUp(Shift, MousePos)) return true;
    SetPosition(FPosition - FLineSize);
    return true;
}

void TTrackBar::DoEnter() {
    inherited::DoEnter();
    Invalidate();
}

void TTrackBar::DoExit() {
    // Losing the focus ends a drag, so later mouse moves leave the position alone.
    FDragging = false;
    inherited::DoExit();
    Invalidate();
}

// ---------------------------------------------------------------- painting

void TTrackBar::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TRect client = ClientRect();
    c.Brush()->SetColor(TControlLook::Own(Color(), clBtnFace, look.Face()));
    c.FillRect(client);
    const bool enabled = Enabled();
    const TRect channel = ChannelRect();
    look.DrawField(c, channel, look.Field(enabled ? TLookState::Normal : TLookState::Disabled).Face,
                   enabled ? TLookState::Normal : TLookState::Disabled);

    const TRect thumb = ThumbRect();
    if (FTickStyle == TTickStyle::tsAuto && FMax > FMin) {
        c.Brush()->SetColor(enabled ? look.FaceText() : look.DisabledText());
        auto tick = [&](Integer Position) {
            const Integer p = PixelOf(Position);
            const bool before = FTickMarks != TTickMark::tmBottomRight;
            const bool after = FTickMarks != TTickMark::tmTopLeft;
            if (Horizontal()) {
                if (before) c.FillRect(Rect(p, thumb.Top - TickSpace + 1, p + 1, thumb.Top - 2));
                if (after)
                    c.FillRect(Rect(p, thumb.Bottom + 2, p + 1, thumb.Bottom + TickSpace - 1));
            } else {
                if (before) c.FillRect(Rect(thumb.Left - TickSpace + 1, p, thumb.Left - 2, p + 1));
                if (after) c.FillRect(Rect(thumb.Right + 2, p, thumb.Right + TickSpace - 1, p + 1));
            }
        };
        // A 64-bit counter can step past Max without overflowing, even when Max is near the
        // Integer limit.
        for (Int64 p = FMin; p < FMax; p += FFrequency)
            tick(static_cast<Integer>(p));
        // Drawn apart from the loop so Max gets its tick when Frequency does not divide the range:
        // 0 to 10 by 3 marks 0, 3, 6, 9 and 10.
        tick(FMax);
    }
    if (FSliderVisible) {
        // The first match wins: disabled outranks dragging, which outranks focus.
        const TLookState state = !enabled                      ? TLookState::Disabled
                                 : FDragging                   ? TLookState::Pressed
                                 : Focused() && !IsDesigning() ? TLookState::Hot
                                                               : TLookState::Normal;
        look.DrawButton(c, thumb, state, false);
    }
    if (Focused() && !IsDesigning()) TControlLook::DrawFocus(c, client);
}

} // namespace vcl
