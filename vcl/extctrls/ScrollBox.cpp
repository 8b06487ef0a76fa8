/*
 * Scrolls by really moving the children, so a child's Left and Top already include the scroll, and
 * each bar's FPosition records how far the content has been shifted. A layout pass enters through
 * AlignControls, where UpdateScrollBars measures the children, decides which bars show and pulls
 * positions back into range; ClientRect then leaves out the shown bars. Arrows, thumb, wheel,
 * focus changes and the Position property all end in Scroll, which limits the target and passes
 * the difference to ScrollBy. The bars are not child controls: Box describes one from the current
 * state whenever it is painted or hit-tested.
 */
#include "vcl/extctrls/ScrollBox.h"

#include "vcl/stdctrls/ControlLook.h"
#include "vcl/stdctrls/Edit.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TControlScrollBar, "TControlScrollBar",
    .Property("Increment", &TControlScrollBar::Increment, &TControlScrollBar::SetIncrement)
        .Default(8)
    // Scrolling moves the children, which the form stores where they are.
    .Property("Position", &TControlScrollBar::Position, &TControlScrollBar::SetPosition)
        .Stored(false)
    .Property("Range", &TControlScrollBar::Range, &TControlScrollBar::SetRange).Default(0)
        .Stored(&TControlScrollBar::IsRangeStored)
    .Property("Tracking", &TControlScrollBar::Tracking, &TControlScrollBar::SetTracking)
        .Default(false)
    .Property("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible)
        .Default(true))

VCL_IMPLEMENT_CLASS(TScrollBox, "TScrollBox",
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("AutoScroll", &TScrollBox::AutoScroll, &TScrollBox::SetAutoScroll).Default(true)
    .Property("BorderStyle", &TScrollBox::BorderStyle, &TScrollBox::SetBorderStyle,
              TypeInfo_TBorderStyle())
        .Default(TBorderStyle::bsSingle)
    .Publish("Color").Default(clBtnFace)
    .Publish({"ParentColor", "DragCursor", "DragKind", "DragMode"})
    .Property("HorzScrollBar", &TScrollBox::HorzScrollBar, &TScrollBox::SetHorzScrollBar)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder", "TabStop"})
    .Property("VertScrollBar", &TScrollBox::VertScrollBar, &TScrollBox::SetVertScrollBar)
    .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnDragDrop", "OnDragOver", "OnEndDrag",
              "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove", "OnMouseUp",
              "OnStartDrag", "OnMouseWheel", "OnResize"}))
// clang-format on

// ---------------------------------------------------------------- TControlScrollBar

TControlScrollBar::TControlScrollBar(TScrollBox* AControl, TScrollBarKind AKind)
    : FControl(AControl), FKind(AKind) {}

TPersistent* TControlScrollBar::GetOwner() const { return FControl; }

void TControlScrollBar::Assign(const TPersistent* Source) {
    auto* source = dynamic_cast<const TControlScrollBar*>(Source);
    if (!source) {
        inherited::Assign(Source);
        return;
    }
    // FCalcRange and FShown are not copied, because they follow from this box's own children and
    // size.
    FIncrement = source->FIncrement;
    FRange = source->FRange;
    FTracking = source->FTracking;
    SetVisible(source->FVisible);
    // Position comes last, since Scroll limits it by the range and the visibility taken over
    // above.
    SetPosition(source->FPosition);
}

// With AutoScroll on, a value given to SetRange rests in FRange and takes effect once AutoScroll
// is turned off.
Integer TControlScrollBar::Range() const { return FControl->FAutoScroll ? FCalcRange : FRange; }

bool TControlScrollBar::IsRangeStored() const { return !FControl->FAutoScroll; }

void TControlScrollBar::SetRange(Integer Value) {
    Value = std::max(0, Value);
    if (FRange == Value) return;
    FRange = Value;
    // The layout pass runs UpdateScrollBars, which decides anew whether the bar shows and whether
    // its position still fits.
    FControl->Realign();
    FControl->Invalidate();
}

void TControlScrollBar::SetPosition(Integer Value) {
    // Applying a position during loading would move the children away from the places the form
    // gives them.
    if (FControl->IsLoading()) return;
    FControl->Scroll(*this, Value);
}

void TControlScrollBar::SetVisible(bool Value) {
    if (FVisible == Value) return;
    FVisible = Value;
    FControl->Realign();
    FControl->Invalidate();
}

bool TControlScrollBar::IsScrollBarVisible() const { return FShown; }

// ---------------------------------------------------------------- TScrollBox

TScrollBox::TScrollBox(TComponent* AOwner)
    : TCustomControl(AOwner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(this, TScrollBarKind::sbHorizontal)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, TScrollBarKind::sbVertical)) {
    // Paint fills the whole control, which is what csOpaque promises: nothing behind it needs
    // drawing first.
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csAcceptsControls,
                                                   TControlStyleFlag::csOpaque});
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    SetParentColor(true);
}

TScrollBox::~TScrollBox() = default;

void TScrollBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_FOCUSCHANGED: {
        // A child that takes the focus out of sight is scrolled into view.
        auto* focused = reinterpret_cast<TControl*>(Message.LParam);
        if (focused && focused != this && ContainsControl(focused)) ScrollInView(focused);
        inherited::Dispatch(Message);
        return;
    }
    case CM_DESIGNHITTEST: {
        // In the designer the bars still scroll the box.
        const TPoint p = TWMMouse(Message).Pos();
        Message.Result =
            PtInRect(Box(*FVertScrollBar).Bounds, p) || PtInRect(Box(*FHorzScrollBar).Bounds, p);
        return;
    }
    case CM_CONTROLLISTCHANGE:
        // A child came or went: the ranges change.
        inherited::Dispatch(Message);
        // While loading or being destroyed the box skips the pass, as its children are still
        // arriving or leaving one by one.
        if (!IsLoading() && !IsDestroying()) Realign();
        return;
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
        inherited::Dispatch(Message);
        Invalidate();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

TRect TScrollBox::ClientRect() const {
    TRect r = inherited::ClientRect();
    if (!FVertScrollBar) return r; // still being built
    const Integer t = TScrollBarBox::Thickness();
    // Only the right and bottom edges move in; the left and top border is added in AlignControls.
    // An inherited right edge of 185 with a single border and a bar 17 thick, for example, gives
    // 185 - 1 - 17 = 167.
    r.Right -= BorderWidth() + (FVertScrollBar->FShown ? t : 0);
    r.Bottom -= BorderWidth() + (FHorzScrollBar->FShown ? t : 0);
    // A box smaller than its border and bars gets an empty client area, not one with its edges
    // swapped.
    r.Right = std::max(r.Left, r.Right);
    r.Bottom = std::max(r.Top, r.Bottom);
    return r;
}

void TScrollBox::SetAutoScroll(bool Value) {
    if (FAutoScroll == Value) return;
    FAutoScroll = Value;
    Realign();
    Invalidate();
}

void TScrollBox::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    Realign();
    Invalidate();
}

void TScrollBox::UpdateScrollBars() {
    // A nested call would work from half-updated ranges and bar states, so it returns at once.
    if (FUpdating) return;
    FUpdating = true;
    // The content's extent in unscrolled coordinates.
    Integer right = 0, bottom = 0;
    for (Integer i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        // Aligned children are fitted to the client area, which itself depends on the bars, so
        // they do not count towards the content.
        if (!c->Visible() || c->Align() != TAlign::alNone) continue;
        // Adding the position undoes the scroll: a child at Left -30, 100 wide, in a view scrolled
        // by 50 ends at 120 in the content.
        right = std::max(right, c->Left() + c->Width() + FHorzScrollBar->FPosition);
        bottom = std::max(bottom, c->Top() + c->Height() + FVertScrollBar->FPosition);
    }
    FHorzScrollBar->FCalcRange = right;
    FVertScrollBar->FCalcRange = bottom;
    // A bar takes room from the other side, which may then need its own bar.
    const Integer t = TScrollBarBox::Thickness();
    // Taken from the full size, not from ClientRect, which depends on the very FShown flags being
    // decided here.
    const Integer w = Width() - 2 * BorderWidth(), h = Height() - 2 * BorderWidth();
    TControlScrollBar& hb = *FHorzScrollBar;
    TControlScrollBar& vb = *FVertScrollBar;
    vb.FShown = vb.FVisible && vb.Range() > h;
    hb.FShown = hb.FVisible && hb.Range() > w - (vb.FShown ? t : 0);
    // Example with 100 by 100 inside and bars 17 thick: content 120 wide and 90 high needs no
    // vertical bar at first, but the horizontal one leaves 83, and 90 no longer fits. No further
    // round is needed, because the horizontal bar already shows.
    if (hb.FShown && !vb.FShown) vb.FShown = vb.FVisible && vb.Range() > h - t;
    // Cleared before the loop, so that a layout pass set off by Scroll is not ignored.
    FUpdating = false;
    for (TControlScrollBar* bar : {&hb, &vb}) {
        const Integer page =
            bar->FKind == TScrollBarKind::sbHorizontal ? ClientWidth() : ClientHeight();
        // When the content shrinks the view follows: range 300 and page 100 allow at most 200, so
        // position 250 comes back to 200. A bar that does not show sends its side back to 0.
        const Integer most = bar->FShown ? std::max(0, bar->Range() - page) : 0;
        if (bar->FPosition > most) Scroll(*bar, most);
    }
}

void TScrollBox::AlignControls(TControl* AControl, TRect& Rect) {
    // This must precede ClientRect, which reads the FShown flags set here. The rectangle passed in
    // is replaced.
    UpdateScrollBars();
    Rect = ClientRect();
    Rect.Left += BorderWidth();
    Rect.Top += BorderWidth();
    inherited::AlignControls(AControl, Rect);
}

void TScrollBox::Scroll(TControlScrollBar& Bar, Integer Position) {
    const Integer page = Bar.FKind == TScrollBarKind::sbHorizontal ? ClientWidth() : ClientHeight();
    // The inner max keeps the upper limit from falling below 0 when the content is smaller than
    // the page, as std::clamp requires.
    Position = std::clamp(Position, 0, std::max(0, Bar.Range() - page));
    // Positive moves the children right or down. Going from 40 to 200 gives -160, so the content
    // moves up or left by 160.
    const Integer delta = Bar.FPosition - Position;
    if (delta == 0) return;
    // Stored before the children move, so a layout pass started by ScrollBy measures them against
    // the matching position.
    Bar.FPosition = Position;
    if (Bar.FKind == TScrollBarKind::sbHorizontal)
        ScrollBy(delta, 0);
    else
        ScrollBy(0, delta);
}

void TScrollBox::ScrollBy(Integer DeltaX, Integer DeltaY) {
    // Layout waits until all children have moved. A pass halfway would measure moved and unmoved
    // ones against the same position and get a wrong range.
    DisableAlign();
    for (Integer i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        // Aligned children stay where the layout put them. FPosition is not touched here; Scroll
        // keeps it in step.
        if (c->Align() == TAlign::alNone)
            c->SetBounds(c->Left() + DeltaX, c->Top() + DeltaY, c->Width(), c->Height());
    }
    EnableAlign();
    Invalidate();
}

void TScrollBox::ScrollInView(TControl* AControl) {
    if (!AControl || !ContainsControl(AControl) || AControl == this) return;
    // The control's rectangle in this box's client coordinates.
    const TPoint origin = ScreenToClient(AControl->ClientToScreen(Point(0, 0)));
    // Going through screen coordinates makes this work for a descendant at any depth, not just a
    // direct child.
    const TRect r = Bounds(origin.X, origin.Y, AControl->Width(), AControl->Height());
    const TRect client = ClientRect();
    // From and To are relative to the current view, so they are added to the position. With an
    // extent of 120, a control from 150 to 190 scrolls by min(150, 70) = 70 and ends at the edge.
    // One from 20 to 200 is too large to fit and scrolls by min(20, 80) = 20, which shows its
    // start.
    auto scrollFor = [&](TControlScrollBar& Bar, Integer From, Integer To, Integer Extent) {
        if (!Bar.FShown) return;
        if (From < 0)
            Scroll(Bar, Bar.FPosition + From);
        else if (To > Extent)
            Scroll(Bar, Bar.FPosition + std::min(From, To - Extent));
    };
    scrollFor(*FHorzScrollBar, r.Left, r.Right, client.Right);
    scrollFor(*FVertScrollBar, r.Top, r.Bottom, client.Bottom);
}

// ---------------------------------------------------------------- mouse

TScrollBarBox TScrollBox::Box(const TControlScrollBar& Bar) const {
    TScrollBarBox box;
    const Integer t = TScrollBarBox::Thickness(), b = BorderWidth();
    const TRect client = ClientRect();
    box.Kind = Bar.FKind;
    // For a bar that does not show, only Kind is filled in.
    if (!Bar.FShown) return box;
    if (Bar.FKind == TScrollBarKind::sbVertical) {
        // The bar ends at the client's bottom, so when both bars show, the corner where they meet
        // belongs to neither.
        box.Bounds = Rect(client.Right, b, client.Right + t, client.Bottom);
        box.Page = client.Height() - b;
    } else {
        box.Bounds = Rect(b, client.Bottom, client.Right, client.Bottom + t);
        box.Page = client.Width() - b;
    }
    box.Max = Bar.Range();
    box.Position = Bar.FPosition;
    return box;
}

void TScrollBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft) {
        for (TControlScrollBar* bar : {FVertScrollBar.get(), FHorzScrollBar.get()}) {
            TScrollBarBox box = Box(*bar);
            if (!bar->FShown || !PtInRect(box.Bounds, Point(X, Y))) continue;
            FPressedBar = bar;
            FPressedPart = box.PartAt(Point(X, Y));
            switch (FPressedPart) {
            case TScrollBarBox::TPart::LineUp:
                // The target may lie below 0 or, for the other arrow, past the end; Scroll limits
                // it.
                Scroll(*bar, bar->FPosition - bar->FIncrement);
                break;
            case TScrollBarBox::TPart::LineDown:
                Scroll(*bar, bar->FPosition + bar->FIncrement);
                break;
            case TScrollBarBox::TPart::Thumb:
                box.BeginThumbDrag(Point(X, Y));
                // The copy keeps the bar as it was at the press, and MouseMove asks it for the new
                // position as the content moves.
                FDragBox = box;
                break;
            default:
                Scroll(*bar, box.PositionAfter(FPressedPart));
            }
            Invalidate();
            break;
        }
    }
    // Runs after a press on a bar as well, so the usual mouse handling is not lost.
    inherited::MouseDown(Button, Shift, X, Y);
}

void TScrollBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    // Both tests are needed: a press on an arrow also sets FPressedBar but starts no drag.
    if (FPressedBar && FDragBox.Dragging()) Scroll(*FPressedBar, FDragBox.ThumbDrag(Point(X, Y)));
    inherited::MouseMove(Shift, X, Y);
}

void TScrollBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && FPressedBar) {
        FDragBox.EndThumbDrag();
        FPressedBar = nullptr;
        FPressedPart = TScrollBarBox::TPart::None;
        // The pressed part has to be drawn released again.
        Invalidate();
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

bool TScrollBox::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // If the inherited handling reports the wheel as dealt with, the box does not scroll.
    if (inherited::DoMouseWheelDown(Shift, MousePos)) return true;
    TControlScrollBar& bar =
        Shift.Contains(TShiftStateFlag::ssShift) ? *FHorzScrollBar : *FVertScrollBar;
    // One call moves 24 pixels with the default increment of 8.
    Scroll(bar, bar.FPosition + 3 * bar.FIncrement);
    // True even at the end of the range, where nothing moved.
    return true;
}

bool TScrollBox::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelUp(Shift, MousePos)) return true;
    TControlScrollBar& bar =
        Shift.Contains(TShiftStateFlag::ssShift) ? *FHorzScrollBar : *FVertScrollBar;
    // Near the start this goes negative, as 10 - 24 = -14, and Scroll turns it into 0.
    Scroll(bar, bar.FPosition - 3 * bar.FIncrement);
    return true;
}

// ---------------------------------------------------------------- painting

void TScrollBox::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    // The inherited rectangle covers the border and the bars too, which this class's own
    // ClientRect leaves out.
    const TRect all = inherited::ClientRect();
    c.Brush()->SetColor(TControlLook::Own(Color(), clBtnFace, look.Face()));
    c.FillRect(all);
    if (FBorderStyle == TBorderStyle::bsSingle) TControlLook::DrawFrame(c, all, look.Line());
    // The bars are drawn after the background fill, which would otherwise cover them.
    for (TControlScrollBar* bar : {FVertScrollBar.get(), FHorzScrollBar.get()})
        if (bar->FShown)
            Box(*bar).Paint(c, look, Enabled(),
                            FPressedBar == bar ? FPressedPart : TScrollBarBox::TPart::None);
}

} // namespace vcl
