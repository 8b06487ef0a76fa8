/*
 * Works out where the parts of a scroll bar lie, which part a point hits and what position a click
 * or drag leads to. Everything is computed afresh from Kind, Bounds, Max, Page and Position, so
 * there is no layout to refresh when the owner changes them. Lengths along the bar feed ArrowRect
 * and ThumbRect, and PartAt and Paint both use those, so hits match what is drawn. PositionAfter
 * and ThumbDrag return a position without storing it; the owner has to write it to Position.
 * BeginThumbDrag must come before ThumbDrag, which relies on the offset it notes.
 */
#include "vcl/stdctrls/ScrollBar.h"

#include <algorithm>

namespace vcl {

Integer TScrollBarBox::Thickness() { return GetSystemMetrics(SM_CXVSCROLL); }

Integer TScrollBarBox::Length() const {
    return Kind == TScrollBarKind::sbVertical ? Bounds.Height() : Bounds.Width();
}

Integer TScrollBarBox::ArrowLength() const {
    const Integer across = Kind == TScrollBarKind::sbVertical ? Bounds.Width() : Bounds.Height();
    // Arrows are square until the bar gets too short for two of them: 17 across and 30 long gives
    // 15 each, with no track left.
    return std::min(across, Length() / 2);
}

Integer TScrollBarBox::ThumbLength() const {
    const Integer track = Length() - 2 * ArrowLength();
    if (Max <= 0 || track <= 0) return 0;
    // The thumb takes the share of the track that a page takes of Max: a track of 200 with Page 10
    // and Max 100 gives 20. The product is formed in 64 bits because it can exceed 32.
    const Integer len = static_cast<Integer>(Int64{track} * std::min(Page, Max) / Max);
    // The lower bound is itself limited to the track, since std::clamp needs its bounds in order.
    return std::clamp(len, std::min(track, ScaleToScreen(8)), track);
}

TRect TScrollBarBox::ArrowRect(bool Up) const {
    const Integer a = ArrowLength();
    if (Kind == TScrollBarKind::sbVertical)
        return Up ? Rect(Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Top + a)
                  : Rect(Bounds.Left, Bounds.Bottom - a, Bounds.Right, Bounds.Bottom);
    return Up ? Rect(Bounds.Left, Bounds.Top, Bounds.Left + a, Bounds.Bottom)
              : Rect(Bounds.Right - a, Bounds.Top, Bounds.Right, Bounds.Bottom);
}

TRect TScrollBarBox::ThumbRect() const {
    if (!Useful()) return {};
    const Integer a = ArrowLength();
    const Integer track = Length() - 2 * a;
    const Integer len = ThumbLength();
    const Integer range = MaxPosition();
    // The thumb's start can move over track - len pixels. With arrows of 17, a track of 200, a
    // thumb of 20 and position 45 of 90, that is 17 + 180 * 45 / 90 = 107.
    const Integer offset =
        a + (range > 0 ? static_cast<Integer>(Int64{track - len} * Position / range) : 0);
    if (Kind == TScrollBarKind::sbVertical)
        return Rect(Bounds.Left, Bounds.Top + offset, Bounds.Right, Bounds.Top + offset + len);
    return Rect(Bounds.Left + offset, Bounds.Top, Bounds.Left + offset + len, Bounds.Bottom);
}

TScrollBarBox::TPart TScrollBarBox::PartAt(const TPoint& P) const {
    if (!PtInRect(Bounds, P)) return TPart::None;
    if (PtInRect(ArrowRect(true), P)) return TPart::LineUp;
    if (PtInRect(ArrowRect(false), P)) return TPart::LineDown;
    const TRect thumb = ThumbRect();
    // Without a thumb there is no before or after, so the track answers None; the arrows have
    // already been answered by then, even on a bar with nothing to scroll.
    if (!Useful()) return TPart::None;
    if (PtInRect(thumb, P)) return TPart::Thumb;
    const bool before = Kind == TScrollBarKind::sbVertical ? P.Y < thumb.Top : P.X < thumb.Left;
    return before ? TPart::PageUp : TPart::PageDown;
}

Integer TScrollBarBox::PositionAfter(TPart Part) const {
    Integer p = Position;
    switch (Part) {
    case TPart::LineUp:
        p -= 1;
        break;
    case TPart::LineDown:
        p += 1;
        break;
    case TPart::PageUp:
        // A page moves at least one position, even when Page is 0.
        p -= std::max(1, Page);
        break;
    case TPart::PageDown:
        p += std::max(1, Page);
        break;
    default:
        break;
    }
    // With Max 100 and Page 10, a page down from 85 gives 95 and is held at 90. Thumb and None
    // come through here with Position merely brought into range.
    return std::clamp(p, 0, MaxPosition());
}

void TScrollBarBox::BeginThumbDrag(const TPoint& P) {
    const TRect thumb = ThumbRect();
    FDragging = true;
    // Keeps the point taken under the mouse, so the thumb does not jump to it when the drag
    // starts.
    FDragOffset = Kind == TScrollBarKind::sbVertical ? P.Y - thumb.Top : P.X - thumb.Left;
}

Integer TScrollBarBox::ThumbDrag(const TPoint& P) const {
    const Integer a = ArrowLength();
    const Integer free = Length() - 2 * a - ThumbLength();
    // The thumb fills the track, so there is nothing to divide by and nowhere to go.
    if (free <= 0) return Position;
    const Integer start = Kind == TScrollBarKind::sbVertical ? P.Y - Bounds.Top : P.X - Bounds.Left;
    const Integer at = start - FDragOffset - a;
    const Integer range = MaxPosition();
    // The reverse of the offset in ThumbRect, rounded to the nearest position by adding half the
    // divisor: 91 of 180 free pixels over a range of 90 is 45.5 and gives 46. A mouse beyond
    // either end is held at 0 or range.
    return std::clamp(static_cast<Integer>((Int64{at} * range + free / 2) / free), 0, range);
}

void TScrollBarBox::Paint(TCanvas& C, const TControlLook& Look, bool Enabled, TPart Pressed) const {
    if (IsRectEmpty(Bounds)) return;
    // A bar with nothing to scroll is drawn like a disabled one: grey arrows and no thumb.
    const bool active = Enabled && Useful();
    C.Brush()->SetColor(Look.Field(TLookState::Disabled).Face);
    C.FillRect(Bounds);
    const bool vertical = Kind == TScrollBarKind::sbVertical;
    for (bool up : {true, false}) {
        const TRect r = ArrowRect(up);
        const TPart part = up ? TPart::LineUp : TPart::LineDown;
        const TLookState state = !active           ? TLookState::Disabled
                                 : Pressed == part ? TLookState::Pressed
                                                   : TLookState::Normal;
        Look.DrawButton(C, r, state, false);
        const TArrowDirection d = vertical ? (up ? TArrowDirection::Up : TArrowDirection::Down)
                                           : (up ? TArrowDirection::Left : TArrowDirection::Right);
        TControlLook::DrawArrow(C, r, d, Look.Button(state).Glyph);
    }
    if (active)
        Look.DrawButton(C, ThumbRect(),
                        Pressed == TPart::Thumb ? TLookState::Pressed : TLookState::Normal, false);
}

} // namespace vcl
