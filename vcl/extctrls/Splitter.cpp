/*
 * Implements a bar that lets the user resize the control beside it with the mouse. MouseDown finds
 * that neighbour by a hit test just beyond the bar's edge and records the press point and the
 * starting size. MouseMove turns the travel since the press into a new size, limits it, asks
 * CanResize and sets the neighbour's bounds; MouseUp ends the drag. FControl ties these steps
 * together: it is non-null only during a drag, and Paint reads it to choose the colour.
 */
#include "vcl/extctrls/Splitter.h"

#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

VCL_ENUM_TYPEINFO(TResizeStyle, "rsNone", "rsLine", "rsUpdate", "rsPattern")

// clang-format off
VCL_IMPLEMENT_CLASS(TSplitter, "TSplitter",
    .Publish("Cursor").Default(crHSplit)
    .Publish("Align").Default(TAlign::alLeft)
    .Property("AutoSnap", &TSplitter::AutoSnap, &TSplitter::SetAutoSnap).Default(true)
    .Property("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled).Default(false)
    .Publish("Color").Default(clBtnFace)
    .Publish({"ParentColor", "Constraints"})
    .Property("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize).Default(30)
    .Property("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle)
        .Default(TResizeStyle::rsPattern)
    .Publish("Visible")
    .Property("OnCanResize", &TSplitter::OnCanResize, &TSplitter::SetOnCanResize)
    .Property("OnMoved", &TSplitter::OnMoved, &TSplitter::SetOnMoved)
    .Property("OnPaint", &TSplitter::OnPaint, &TSplitter::SetOnPaint))
// clang-format on

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
    SetAlign(TAlign::alLeft);
    SetBounds(0, 0, 3, 100);
    SetCursor(crHSplit);
    SetColor(clBtnFace);
    SetParentColor(true);
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csClickEvents});
}

void TSplitter::Dispatch(TMessage& Message) {
    // Align can change without touching the cursor, so the cursor is brought into line when the
    // mouse enters, before the message goes on.
    if (Message.Msg == CM_MOUSEENTER) UpdateCursor();
    inherited::Dispatch(Message);
}

bool TSplitter::Horizontal() const {
    return Align() == TAlign::alTop || Align() == TAlign::alBottom;
}

void TSplitter::UpdateCursor() {
    // The cursor follows the side, unless the form chose another.
    if (Cursor() == crHSplit || Cursor() == crVSplit) SetCursor(Horizontal() ? crVSplit : crHSplit);
}

void TSplitter::SetBeveled(bool Value) {
    if (FBeveled == Value) return;
    FBeveled = Value;
    Invalidate();
}

// Probes one point beside the middle of the bar. A left-aligned bar at Left 100, Top 0, Height 200
// probes (99, 100), which a neighbour spanning 0 to 100 contains. On the right and bottom the
// bar's far edge is already the first point outside it, so nothing is added.
TControl* TSplitter::FindControl() const {
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    // The point just outside the splitter on the neighbour's side.
    TPoint p;
    switch (Align()) {
    case TAlign::alLeft:
        p = Point(Left() - 1, Top() + Height() / 2);
        break;
    case TAlign::alRight:
        p = Point(Left() + Width(), Top() + Height() / 2);
        break;
    case TAlign::alTop:
        p = Point(Left() + Width() / 2, Top() - 1);
        break;
    case TAlign::alBottom:
        p = Point(Left() + Width() / 2, Top() + Height());
        break;
    // Other alignments have no neighbour side; with null here MouseDown starts no drag.
    default:
        return nullptr;
    }
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this || !c->Visible() || c->Align() != Align()) continue;
        // A neighbour snapped shut still owns the line beside the splitter.
        TRect r = c->BoundsRect();
        // PtInRect leaves out the right and bottom edges, so an empty rectangle contains no point.
        // A left neighbour closed at 0 is widened to -1..0 and then holds the probe at -1, so it
        // can be dragged open again.
        if (r.Width() == 0) {
            if (Align() == TAlign::alLeft)
                --r.Left;
            else
                ++r.Right;
        }
        if (r.Height() == 0) {
            if (Align() == TAlign::alTop)
                --r.Top;
            else
                ++r.Bottom;
        }
        if (PtInRect(r, p)) return c;
    }
    return nullptr;
}

// Needs a parent. The bar is itself one of the aligned controls, so its own thickness is taken off
// too. With a client width of 400, a bar of 3, another left-aligned control of 50 and MinSize 30,
// the neighbour may reach 400 - 53 - 30 = 317.
Integer TSplitter::MaxSize(const TControl* Neighbour) const {
    // The parent's room less every other control aligned along the same axis.
    const TWinControl* parent = Parent();
    Integer room = Horizontal() ? parent->ClientHeight() : parent->ClientWidth();
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
        const TControl* c = parent->Controls(i);
        if (c == Neighbour || !c->Visible()) continue;
        const TAlign a = c->Align();
        if (Horizontal() && (a == TAlign::alTop || a == TAlign::alBottom)) room -= c->Height();
        if (!Horizontal() && (a == TAlign::alLeft || a == TAlign::alRight)) room -= c->Width();
    }
    return std::max(0, room - FMinSize);
}

// The handler may refuse through Accept or change NewSize, which is passed by reference; MouseMove
// applies the value it leaves.
bool TSplitter::CanResize(Integer& NewSize) {
    bool accept = true;
    if (FOnCanResize) FOnCanResize(this, NewSize, accept);
    return accept;
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseDown(Button, Shift, X, Y);
    if (Button != TMouseButton::mbLeft || IsDesigning() || FResizeStyle == TResizeStyle::rsNone)
        return;
    FControl = FindControl();
    if (!FControl) return;
    // Kept in screen coordinates because the bar may move as the neighbour is resized, which would
    // shift client coordinates under a still mouse.
    FDownPos = ClientToScreen(Point(X, Y));
    FStartSize = Horizontal() ? FControl->Height() : FControl->Width();
    Invalidate();
}

void TSplitter::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseMove(Shift, X, Y);
    if (!FControl) return;
    const TPoint p = ClientToScreen(Point(X, Y));
    Integer delta = Horizontal() ? p.Y - FDownPos.Y : p.X - FDownPos.X;
    // A right or bottom neighbour grows as the mouse moves left or up: from 500 to 480 the delta
    // of -20 becomes 20, and a start size of 200 becomes 220.
    if (Align() == TAlign::alRight || Align() == TAlign::alBottom) delta = -delta;
    // Measured from the size at the press, not the current one, so limits met on the way do not
    // add up. The lower limit comes last and wins over the upper one. With MinSize 30, a drag to
    // 25 gives 0 with AutoSnap and 30 without.
    Integer size = std::min(FStartSize + delta, MaxSize(FControl));
    if (size < FMinSize) size = FAutoSnap ? 0 : FMinSize;
    const Integer current = Horizontal() ? FControl->Height() : FControl->Width();
    // An unchanged size ends here, so OnCanResize is not raised for it.
    if (size == current || !CanResize(size)) return;
    // The neighbour keeps its far edge: a right or bottom one grows towards the splitter.
    TRect r = FControl->BoundsRect();
    switch (Align()) {
    case TAlign::alLeft:
        r.Right = r.Left + size;
        break;
    case TAlign::alRight:
        r.Left = r.Right - size;
        break;
    case TAlign::alTop:
        r.Bottom = r.Top + size;
        break;
    default:
        r.Top = r.Bottom - size;
        break;
    }
    FControl->SetBoundsRect(r);
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    inherited::MouseUp(Button, Shift, X, Y);
    // Releasing another button leaves the drag running. FControl is cleared before OnMoved, so the
    // handler finds the drag finished; the event comes even if the size did not change.
    if (Button != TMouseButton::mbLeft || !FControl) return;
    FControl = nullptr;
    Invalidate();
    if (FOnMoved) FOnMoved(this);
}

void TSplitter::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const TRect r = ClientRect();
    // While dragged the bar shows the accent.
    c.Brush()->SetColor(FControl ? look.Highlight()
                                 : TControlLook::Own(Color(), clBtnFace, look.Face()));
    c.FillRect(r);
    if (FBeveled) {
        c.Brush()->SetColor(look.Line());
        if (Horizontal()) {
            c.FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 1));
            c.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
        } else {
            c.FillRect(Rect(r.Left, r.Top, r.Left + 1, r.Bottom));
            c.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
        }
    }
    // Raised last, so what the handler draws lies over the bar and its bevel.
    if (FOnPaint) FOnPaint(this);
}

} // namespace vcl
