/*
 * Adds scroll bars, line-based caret access and key choices to the edit control, which supplies
 * the text buffer, the layout and the view position. The bars hold no scroll state of their own
 * that counts: UpdateBars copies the view into them before hit tests and painting, and ScrollTo
 * sends a bar's new position back to the view. A left press on a bar sets FBarPressed, which
 * routes mouse moves to that bar until the left button is released.
 */
#include "vcl/stdctrls/Memo.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomMemo, "TCustomMemo", )

VCL_IMPLEMENT_CLASS(TMemo, "TMemo",
    .Publish({"Alignment", "Align", "Anchors", "Constraints", "BorderStyle", "CharCase", "Color"})
    .Publish("ParentColor").Default(false)
    .Publish({"Ctl3D", "ParentCtl3D", "DoubleBuffered", "ParentDoubleBuffered", "DragCursor",
              "DragKind", "DragMode", "HideSelection"})
    .Property("Lines", &TMemo::Lines, &TMemo::SetLines)
    .Publish({"MaxLength", "ReadOnly"})
    .Property("ScrollBars", &TMemo::ScrollBars, &TMemo::SetScrollBars)
        .Default(TScrollStyle::ssNone)
    .Publish({"ImeName", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu",
              "ShowHint", "Touch", "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Property("WantReturns", &TMemo::WantReturns, &TMemo::SetWantReturns).Default(true)
    .Property("WantTabs", &TMemo::WantTabs, &TMemo::SetWantTabs).Default(false)
    .Property("WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap).Default(true)
    .Publish({"OnChange", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
              "OnKeyUp", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"})
    .Method("SelectAll", &TMemo::SelectAll)
    .Method("Clear", &TMemo::Clear))
// clang-format on

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner, true),
      FLines(std::make_unique<TMemoStrings>(Buffer(), [this] { TextChanged(); })) {
    SetBounds(0, 0, 185, 89);
    SetAutoSize(false);
    SetAutoSelect(false);
    // Only this bar is told its kind; FVertical keeps the default of its box.
    FHorizontal.Kind = TScrollBarKind::sbHorizontal;
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        inherited::Dispatch(Message);
        // Added to the flags the base class has already put in Result, so its own key wishes
        // survive.
        if (FWantTabs) Message.Result |= DLGC_WANTTAB;
        return;
    case CM_WANTSPECIALKEY:
        // Enter makes a new line; Escape stays the dialog's, for its cancel button.
        inherited::Dispatch(Message);
        // Result is only ever set here, never cleared, so without FWantReturns the base class's
        // answer stands.
        if (Message.WParam == VK_RETURN && FWantReturns) Message.Result = 1;
        return;
    default:
        inherited::Dispatch(Message);
    }
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
    if (FScrollBars == Value) return;
    FScrollBars = Value;
    // A bar takes room from TextRect, so the layout made for the old width no longer holds.
    InvalidateLayout();
    Invalidate();
}

void TCustomMemo::SetWordWrap(bool Value) {
    if (FWordWrap == Value) return;
    FWordWrap = Value;
    // Wrapped lines fit the width, so a sideways offset left from unwrapped text would push their
    // beginnings out of view.
    SetScrollX(0);
    InvalidateLayout();
    Invalidate();
}

TPoint TCustomMemo::CaretPos() const {
    const TEditBuffer& b = Buffer();
    // X is the offset from the start of the line and Y the line, both counted from 0 in the
    // buffer's lines.
    const Integer line = b.LineOf(b.Caret());
    return Point(b.Caret() - b.LineStart(line), line);
}

void TCustomMemo::SetCaretPos(const TPoint& Value) {
    const TEditBuffer& b = Buffer();
    // Positions outside the text go to the nearest line and column: X past the end of a line puts
    // the caret at its end. The clamp relies on the buffer having at least one line.
    const Integer line = std::clamp(Value.Y, 0, b.LineCount() - 1);
    SetSelStart(b.LineStart(line) + std::clamp(Value.X, 0, b.LineLength(line)));
}

// ---------------------------------------------------------------- scroll bars

bool TCustomMemo::HasBar(TScrollBarKind Kind) const {
    if (Kind == TScrollBarKind::sbVertical)
        return FScrollBars == TScrollStyle::ssVertical || FScrollBars == TScrollStyle::ssBoth;
    return FScrollBars == TScrollStyle::ssHorizontal || FScrollBars == TScrollStyle::ssBoth;
}

TRect TCustomMemo::TextRect() const {
    TRect r = inherited::TextRect();
    const Integer t = TScrollBarBox::Thickness();
    // The text area gives up the strips under the bars; UpdateBars takes its width as the page of
    // the horizontal bar.
    if (HasBar(TScrollBarKind::sbVertical)) r.Right -= t;
    if (HasBar(TScrollBarKind::sbHorizontal)) r.Bottom -= t;
    return r;
}

void TCustomMemo::UpdateBars() {
    TRect inner = ClientRect();
    if (BorderStyle() == TBorderStyle::bsSingle) InflateRect(inner, -1, -1);
    const Integer t = TScrollBarBox::Thickness();
    const bool v = HasBar(TScrollBarKind::sbVertical), h = HasBar(TScrollBarKind::sbHorizontal);
    const TEditLayout& l = Layout();
    // With both bars shown each stops one thickness short, leaving a corner square that Paint
    // fills. A bar that is not shown gets an empty rectangle, which BarAt cannot hit and Paint
    // tests for.
    FVertical.Bounds =
        v ? Rect(inner.Right - t, inner.Top, inner.Right, inner.Bottom - (h ? t : 0)) : TRect{};
    FVertical.Max = l.LineCount();
    FVertical.Page = VisibleLines();
    FVertical.Position = TopLine();
    FHorizontal.Bounds =
        h ? Rect(inner.Left, inner.Bottom - t, inner.Right - (v ? t : 0), inner.Bottom) : TRect{};
    // Wrapped lines never pass the width.
    FHorizontal.Max = WordWrap() ? 0 : l.Width() + 1;
    FHorizontal.Page = TextRect().Width();
    FHorizontal.Position = ScrollX();
}

TScrollBarBox* TCustomMemo::BarAt(const TPoint& P) {
    // Refreshed first so that the test uses the current size and border, even if nothing was
    // painted since they changed.
    UpdateBars();
    if (PtInRect(FVertical.Bounds, P)) return &FVertical;
    if (PtInRect(FHorizontal.Bounds, P)) return &FHorizontal;
    return nullptr;
}

void TCustomMemo::ScrollTo(TScrollBarBox& Bar, Integer Position) {
    // The bar is told apart by its address, so Bar must be one of the two members and not a copy.
    if (&Bar == &FVertical)
        SetTopLine(Position);
    else
        SetScrollX(Position);
    UpdateBars();
}

void TCustomMemo::CaretMoved() {
    inherited::CaretMoved();
    // Moving the caret can scroll the view, so the bars have to read the position again.
    UpdateBars();
}

void TCustomMemo::Resize() {
    inherited::Resize();
    SetTopLine(TopLine());
}

void TCustomMemo::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    TScrollBarBox* bar = Button == TMouseButton::mbLeft ? BarAt(Point(X, Y)) : nullptr;
    if (!bar) {
        inherited::MouseDown(Button, Shift, X, Y);
        return;
    }
    // The bars scroll and leave the caret alone.
    if (!Focused() && CanFocus() && !IsDesigning()) SetFocus();
    FBarPressed = bar;
    // The part is fixed at the press. The thumb starts a drag and scrolls in MouseMove; any other
    // part scrolls once, right here.
    FPartPressed = bar->PartAt(Point(X, Y));
    if (FPartPressed == TScrollBarBox::TPart::Thumb)
        bar->BeginThumbDrag(Point(X, Y));
    else
        ScrollTo(*bar, bar->PositionAfter(FPartPressed));
    Invalidate();
    // Goes past the edit control's handler straight to TCustomControl, since that handler is the
    // one for presses in the text. MouseMove and MouseUp do the same while a bar is pressed.
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomMemo::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (!FBarPressed) {
        inherited::MouseMove(Shift, X, Y);
        return;
    }
    if (FBarPressed->Dragging()) ScrollTo(*FBarPressed, FBarPressed->ThumbDrag(Point(X, Y)));
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomMemo::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    // Releasing another button during a bar press does not end it.
    if (!FBarPressed || Button != TMouseButton::mbLeft) {
        inherited::MouseUp(Button, Shift, X, Y);
        return;
    }
    FBarPressed->EndThumbDrag();
    FBarPressed = nullptr;
    FPartPressed = TScrollBarBox::TPart::None;
    Invalidate();
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomMemo::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    // If the base class has handled the wheel, the memo does not scroll as well.
    if (inherited::DoMouseWheelDown(Shift, MousePos)) return true;
    SetTopLine(TopLine() + 3);
    UpdateBars();
    return true;
}

bool TCustomMemo::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelUp(Shift, MousePos)) return true;
    SetTopLine(TopLine() - 3);
    UpdateBars();
    return true;
}

void TCustomMemo::Paint() {
    // The text goes first and the bars are drawn after it.
    inherited::Paint();
    if (FScrollBars == TScrollStyle::ssNone) return;
    UpdateBars();
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    auto pressed = [&](const TScrollBarBox& Bar) {
        // Only the bar being held shows a pressed part; the other is drawn at rest.
        return FBarPressed == &Bar ? FPartPressed : TScrollBarBox::TPart::None;
    };
    FVertical.Paint(c, look, Enabled(), pressed(FVertical));
    FHorizontal.Paint(c, look, Enabled(), pressed(FHorizontal));
    // The corner square belongs to neither bar, so it is filled with the face colour when both are
    // present.
    if (!IsRectEmpty(FVertical.Bounds) && !IsRectEmpty(FHorizontal.Bounds)) {
        c.Brush()->SetColor(look.Face());
        c.FillRect(Rect(FVertical.Bounds.Left, FHorizontal.Bounds.Top, FVertical.Bounds.Right,
                        FHorizontal.Bounds.Bottom));
    }
}

} // namespace vcl
