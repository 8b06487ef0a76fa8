// TScrollBarBox: a scroll bar drawn inside a control (memos, list boxes, drop-down
// lists): its geometry, hit testing, painting and what a click or a drag of the
// thumb does to its position. It is no control itself; its owner routes the
// mouse to it and scrolls by the position it reports.
#pragma once

#include "vcl/stdctrls/ControlLook.h"

namespace vcl {

enum class TScrollBarKind : std::uint8_t { sbHorizontal, sbVertical };

class TScrollBarBox {
public:
    enum class TPart : std::uint8_t { None, LineUp, LineDown, PageUp, PageDown, Thumb };

    TScrollBarKind Kind = TScrollBarKind::sbVertical;
    TRect Bounds;     // in the owner's client coordinates
    Integer Max = 0;  // positions run from 0 to Max - Page
    Integer Page = 1; // how many positions one view shows
    Integer Position = 0;

    // The width of a vertical bar (the height of a horizontal one) on this screen.
    static Integer Thickness();
    bool Useful() const { return Max > Page; }
    Integer MaxPosition() const { return Max > Page ? Max - Page : 0; }

    TRect ArrowRect(bool Up) const;
    TRect ThumbRect() const;
    TPart PartAt(const TPoint& P) const;

    // A press on Part: the new position (lines step one, pages a view). A
    // press on the thumb starts a drag; ThumbDrag answers the position while
    // the mouse moves.
    Integer PositionAfter(TPart Part) const;
    void BeginThumbDrag(const TPoint& P);
    Integer ThumbDrag(const TPoint& P) const;
    bool Dragging() const { return FDragging; }
    void EndThumbDrag() { FDragging = false; }

    void Paint(TCanvas& C, const TControlLook& Look, bool Enabled, TPart Pressed) const;

private:
    Integer Length() const; // along the bar
    Integer ArrowLength() const;
    Integer ThumbLength() const;

    bool FDragging = false;
    Integer FDragOffset = 0; // from the thumb's start to the point taken
};

} // namespace vcl
