/*
 * Shows a scrolling list of strings in one or more columns and turns mouse and keyboard input into
 * selection changes. The strings and the selection live in FItems, which reports back through two
 * callbacks; ListRect and Layout compute the geometry afresh from the current size, font and
 * count. Clicks, arrow keys and typed letters meet in UserSelect, which changes the selection,
 * scrolls the item into view and raises Click if something changed. SetTopIndex clamps the scroll
 * position, so code that alters row height, size or count calls it again with the old value.
 */
#include "vcl/stdctrls/ListBox.h"

#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomListBox, "TCustomListBox", )

VCL_IMPLEMENT_CLASS(TListBox, "TListBox",
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("BorderStyle", &TListBox::BorderStyle, &TListBox::SetBorderStyle,
              TypeInfo_TBorderStyle())
        .Default(TBorderStyle::bsSingle)
    .Publish("Color")
    .Publish("ParentColor").Default(false)
    .Publish({"Ctl3D", "ParentCtl3D", "DoubleBuffered", "ParentDoubleBuffered"})
    .Property("Columns", &TListBox::Columns, &TListBox::SetColumns).Default(0)
    .Publish({"DragCursor", "DragKind", "DragMode"})
    .Property("ExtendedSelect", &TListBox::ExtendedSelect, &TListBox::SetExtendedSelect)
        .Default(true)
    .Property("ItemHeight", &TListBox::ItemHeight, &TListBox::SetItemHeight).Stored(false)
    .Property("Items", &TListBox::Items, &TListBox::SetItems)
    .Property("ItemIndex", &TListBox::ItemIndex, &TListBox::SetItemIndex).Default(-1)
    .Property("MultiSelect", &TListBox::MultiSelect, &TListBox::SetMultiSelect).Default(false)
    .Property("Sorted", &TListBox::Sorted, &TListBox::SetSorted).Default(false)
    .Publish({"ImeName", "Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu",
              "ShowHint", "Touch", "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp",
              "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag"})
    .Method("Clear", &TListBox::Clear)
    .Method("SelectAll", &TListBox::SelectAll))
// clang-format on

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListItems>()) {
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
    SetColor(clWindow);
    // Clicks are raised by SelectionChangedByUser instead, after a selection made by mouse or
    // keyboard.
    SetControlStyle(ControlStyle() - TControlStyle{TControlStyleFlag::csClickEvents});
    FItems->SetOnChange([this] { ItemsChanged(); });
    // UserSelect clears FSelectionTouched before it changes the items and reads it afterwards, so
    // this callback is how it learns that the selection changed.
    FItems->SetOnSelect([this] {
        FSelectionTouched = true;
        Invalidate();
    });
}

TCustomListBox::~TCustomListBox() = default;

void TCustomListBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        inherited::Dispatch(Message);
        // Added to the inherited answer, so that a dialog passes arrow keys and characters to the
        // list instead of using them for navigation.
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
        inherited::Dispatch(Message);
        // A new font changes the row height and so how many items fit, which can make the old top
        // index too large.
        SetTopIndex(FTopIndex);
        Invalidate();
        return;
    case CM_MOUSELEAVE:
        inherited::Dispatch(Message);
        if (FHot >= 0) {
            FHot = -1;
            Invalidate();
        }
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// ---------------------------------------------------------------- properties

void TCustomListBox::SetItemIndex(Integer Value) {
    // The items may not have been read yet while loading, so the index is kept and applied in
    // Loaded.
    if (IsLoading()) {
        FPendingItemIndex = Value;
        return;
    }
    FItems->SetItemIndex(Value);
    FAnchor = FItems->ItemIndex();
    MakeVisible(FItems->ItemIndex());
}

void TCustomListBox::Loaded() {
    // The inherited call has to come first: as long as IsLoading holds, SetItemIndex would merely
    // store the index again.
    inherited::Loaded();
    if (FPendingItemIndex >= 0) SetItemIndex(FPendingItemIndex);
    FPendingItemIndex = -1;
}

void TCustomListBox::SetHotIndex(Integer Value) {
    // An index outside the list means no hot item. MakeVisible ignores the resulting -1, so the
    // list does not scroll.
    if (Value < -1 || Value >= Count()) Value = -1;
    if (Value == FHot) return;
    FHot = Value;
    MakeVisible(Value);
    Invalidate();
}

bool TCustomListBox::OnScrollBar(const TPoint& P) { return PtInRect(Bar().Bounds, P); }

void TCustomListBox::SetSorted(bool Value) { FItems->SetSorted(Value); }

void TCustomListBox::SetMultiSelect(bool Value) {
    FItems->SetMultiSelect(Value);
    Invalidate();
}

void TCustomListBox::SelectAll() {
    if (MultiSelect() && Count() > 0) FItems->SelectRange(0, Count() - 1);
}

void TCustomListBox::SetColumns(Integer Value) {
    Value = std::max(0, Value);
    if (FColumns == Value) return;
    FColumns = Value;
    // With columns the scroll position moves by whole columns, so an old top index could fall in
    // the middle of one. The list starts again at 0 and then scrolls to the current item.
    FTopIndex = 0;
    MakeVisible(ItemIndex());
    Invalidate();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    Invalidate();
}

void TCustomListBox::SetTopIndex(Integer Value) {
    const Integer top = Layout().ClampTop(Value);
    if (top == FTopIndex) return;
    FTopIndex = top;
    Invalidate();
}

void TCustomListBox::ItemsChanged() {
    // The old hot index may now stand for another item, so it is dropped. An anchor past the end
    // is forgotten, and the next Shift selection starts at its own item.
    FHot = -1;
    if (FAnchor >= Count()) FAnchor = -1;
    SetTopIndex(FTopIndex);
    Invalidate();
}

// ---------------------------------------------------------------- layout

Integer TCustomListBox::ItemHeight() const {
    Canvas()->Font()->Assign(Font());
    return Canvas()->TextHeight("Wg") + ScaleToScreen(2);
}

TRect TCustomListBox::ListRect() {
    TRect r = ClientRect();
    // The border takes one pixel on each side, whether or not a scroll bar is shown.
    if (FBorderStyle == TBorderStyle::bsSingle) InflateRect(r, -1, -1);
    const Integer ih = ItemHeight();
    // At least one row is assumed, so a very low list box does not lead to a division by zero
    // below.
    const Integer rows = std::max(1, r.Height() / std::max(1, ih));
    const Integer t = TScrollBarBox::Thickness();
    if (FColumns == 0) {
        // In a single column the vertical bar takes its strip only when needed: a height of 95
        // with items 17 high gives 5 rows, so the sixth item brings the bar.
        if (Count() > rows) r.Right -= t;
    } else {
        // Rounds up to whole columns: 12 items in 5 rows need (12 + 4) / 5 = 3. If FColumns is 2,
        // the horizontal bar then takes a strip at the bottom.
        const Integer columns = (Count() + rows - 1) / rows;
        if (columns > FColumns) r.Bottom -= t;
    }
    return r;
}

TListLayout TCustomListBox::Layout() {
    // The snapshot holds the values of this moment. Take a new one after a change of items, size
    // or scroll position.
    const TRect r = ListRect();
    return {.Count = Count(),
            .ItemHeight = ItemHeight(),
            .Columns = FColumns,
            .ClientWidth = r.Width(),
            .ClientHeight = r.Height(),
            .TopIndex = FTopIndex};
}

TRect TCustomListBox::ItemRect(Integer Index) {
    const TRect list = ListRect();
    TRect r = Layout().ItemRect(Index);
    // The layout counts from the corner of the list area, so the border offset is added here and
    // subtracted again in ItemAtPos.
    OffsetRect(r, list.Left, list.Top);
    return r;
}

Integer TCustomListBox::ItemAtPos(const TPoint& P, bool Existing) {
    const TRect list = ListRect();
    const Integer i = Layout().ItemAt(Point(P.X - list.Left, P.Y - list.Top));
    // With Existing, a point on no item gives a negative result. Without it, blank space inside
    // the list gives Count(), the position after the last item, and a point outside gives -1.
    if (i >= 0 || Existing) return i;
    return PtInRect(list, P) ? Count() : -1;
}

void TCustomListBox::MakeVisible(Integer Index) {
    if (Index >= 0) SetTopIndex(Layout().TopToShow(Index));
}

TScrollBarBox& TCustomListBox::Bar() {
    // Brings the bar up to date first, so that hit tests use the present bounds and position.
    UpdateBar();
    return FBar;
}

void TCustomListBox::UpdateBar() {
    TRect inner = ClientRect();
    if (FBorderStyle == TBorderStyle::bsSingle) InflateRect(inner, -1, -1);
    const TRect list = ListRect();
    const TListLayout l = Layout();
    if (FColumns == 0) {
        FBar.Kind = TScrollBarKind::sbVertical;
        // If ListRect reserved no strip, the bounds are empty. No point lies in an empty
        // rectangle, so the bar then takes no mouse presses.
        FBar.Bounds = list.Right < inner.Right
                          ? Rect(list.Right, inner.Top, inner.Right, inner.Bottom)
                          : TRect{};
        FBar.Max = Count();
        FBar.Page = l.Rows();
        FBar.Position = FTopIndex;
    } else {
        FBar.Kind = TScrollBarKind::sbHorizontal;
        FBar.Bounds = list.Bottom < inner.Bottom
                          ? Rect(inner.Left, list.Bottom, inner.Right, inner.Bottom)
                          : TRect{};
        // With columns the bar counts columns, not items. For 12 items in 5 rows Max is 3, and a
        // top index of 5 gives Position 1. Callers multiply by Rows() to get back to an item
        // index.
        FBar.Max = (Count() + l.Rows() - 1) / l.Rows();
        FBar.Page = FColumns;
        FBar.Position = FTopIndex / l.Rows();
    }
}

// ---------------------------------------------------------------- selection by the user

void TCustomListBox::UserSelect(Integer Index, TShiftState Shift, bool Toggle) {
    if (Index < 0 || Index >= Count()) return;
    using enum TShiftStateFlag;
    // Cleared here so that an earlier change made by the program does not count as the user's.
    FSelectionTouched = false;
    TListItems& items = *FItems;
    if (!items.MultiSelect()) {
        items.SetItemIndex(Index);
    } else {
        const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
        // Toggles one item and leaves the others alone. Space asks for it through Toggle, and
        // without ExtendedSelect a plain click does the same. Ctrl together with Shift goes on to
        // the range below.
        if (Toggle || !FExtendedSelect || (ctrl && !shift)) {
            items.SetSelected(Index, !items.Selected(Index));
            FAnchor = Index;
        } else if (shift) {
            // The anchor stays where it is: with the anchor at 2, Shift and a click on 5 spans 2
            // to 5, and a further one on 3 spans 2 to 3. Without an anchor the range is the item
            // itself.
            items.SelectRange(FAnchor >= 0 ? FAnchor : Index, Index);
        } else {
            items.SelectRange(Index, Index);
            FAnchor = Index;
        }
        items.SetItemIndex(Index);
    }
    // In single selection the anchor follows the item, so a later switch to MultiSelect has a
    // starting point for ranges.
    if (!items.MultiSelect()) FAnchor = Index;
    MakeVisible(Index);
    if (FSelectionTouched) SelectionChangedByUser();
}

void TCustomListBox::SelectionChangedByUser() { Click(); }

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && !IsDesigning()) {
        // The focus is taken before the selection changes, so handlers of the click already find
        // the list focused.
        if (!Focused() && CanFocus()) SetFocus();
        TScrollBarBox& bar = Bar();
        if (PtInRect(bar.Bounds, Point(X, Y))) {
            FBarPressed = true;
            FPartPressed = bar.PartAt(Point(X, Y));
            if (FPartPressed == TScrollBarBox::TPart::Thumb)
                bar.BeginThumbDrag(Point(X, Y));
            else {
                // A press on an arrow or the track moves the position once; the thumb waits for
                // MouseMove instead.
                const Integer p = bar.PositionAfter(FPartPressed);
                SetTopIndex(FColumns == 0 ? p : p * Layout().Rows());
            }
            Invalidate();
        } else {
            const Integer i = ItemAtPos(Point(X, Y), true);
            if (i >= 0) {
                UserSelect(i, Shift, false);
                // From here MouseMove may extend the selection, until the button goes up or the
                // list loses the focus.
                FMouseSelecting = true;
                if (Shift.Contains(TShiftStateFlag::ssDouble)) DblClick();
            }
        }
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (FBarPressed) {
        // While the bar is pressed, the pointer neither selects nor hot-tracks items, even when it
        // strays over them.
        if (FBar.Dragging()) {
            const Integer p = FBar.ThumbDrag(Point(X, Y));
            SetTopIndex(FColumns == 0 ? p : p * Layout().Rows());
        }
    } else {
        // Gives a negative index off the items, which clears the hot item below and leaves a
        // selection drag where it was.
        const Integer i = ItemAtPos(Point(X, Y), true);
        if (FHotTrack && i != FHot) {
            FHot = i;
            Invalidate();
        }
        if (FMouseSelecting && Shift.Contains(TShiftStateFlag::ssLeft) && i >= 0) {
            // Dragging extends a multi-selection and moves a single one.
            TShiftState drag = Shift;
            // The added Shift makes UserSelect span from the anchor set by the mouse press, even
            // with Ctrl held.
            if (MultiSelect()) drag << TShiftStateFlag::ssShift;
            // Without ExtendedSelect each mouse move would toggle the item under the pointer
            // again, so dragging does nothing in that mode.
            if (!MultiSelect() || FExtendedSelect) UserSelect(i, drag, false);
        }
    }
    inherited::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft) {
        FMouseSelecting = false;
        if (FBarPressed) {
            FBar.EndThumbDrag();
            FBarPressed = false;
            FPartPressed = TScrollBarBox::TPart::None;
            Invalidate();
        }
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

bool TCustomListBox::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelDown(Shift, MousePos)) return true;
    // One notch scrolls three items, or one whole column when there are columns. The result is
    // true even at the end of the list, where SetTopIndex changes nothing.
    SetTopIndex(FTopIndex + (FColumns == 0 ? 3 : Layout().Rows()));
    return true;
}

bool TCustomListBox::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelUp(Shift, MousePos)) return true;
    SetTopIndex(FTopIndex - (FColumns == 0 ? 3 : Layout().Rows()));
    return true;
}

void TCustomListBox::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    // A handler called by the inherited method can set Key to 0 to claim the key.
    if (Key == 0 || Count() == 0) return;
    const TListLayout l = Layout();
    const Integer current = std::max(ItemIndex(), 0);
    // Left and Right jump a whole column: with 5 rows, Right goes from item 7 to item 12. In a
    // single column they act like Up and Down.
    const Integer across = FColumns > 0 ? l.Rows() : 1;
    Integer target = -1;
    switch (Key) {
    case VK_UP:
        target = current - 1;
        break;
    case VK_DOWN:
        target = current + 1;
        break;
    case VK_LEFT:
        target = current - across;
        break;
    case VK_RIGHT:
        target = current + across;
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count() - 1;
        break;
    case VK_PRIOR:
        // A page keeps one item of the previous view as overlap, but moves by at least one item
        // however small the list is.
        target = current - std::max(1, l.PageSize() - 1);
        break;
    case VK_NEXT:
        target = current + std::max(1, l.PageSize() - 1);
        break;
    case VK_SPACE:
        // In single selection Space is not consumed and passes on unchanged.
        if (MultiSelect()) {
            UserSelect(current, Shift, true);
            Key = 0;
        }
        return;
    default:
        return;
    }
    // Without a current item the first key lands on the first item.
    if (ItemIndex() < 0) target = Key == VK_END ? Count() - 1 : 0;
    // The target may lie outside the list: with 10 items, a page of 5 and item 8 current, Page
    // Down aims at 12 and lands on 9.
    UserSelect(std::clamp(target, 0, Count() - 1), Shift, false);
    Key = 0;
}

void TCustomListBox::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    // Control characters and the blank are not searched for and remain in Key.
    if (Key <= ' ' || Count() == 0) return;
    // The next item that starts with the typed letter, round from the current one.
    const Char wanted = LowerChar(Key);
    const Integer n = Count();
    for (Integer step = 1; step <= n; ++step) {
        // Adding n keeps the sum positive. With 5 items and item 2 current the search visits 3, 4,
        // 0, 1 and finally 2 itself; with no current item it starts at 0.
        const Integer i = (std::max(ItemIndex(), -1) + step + n) % n;
        const String s = FItems->Strings(i);
        std::size_t pos = 0;
        if (!s.empty() && LowerChar(Utf8Next(s, pos)) == wanted) {
            UserSelect(i, {}, false);
            break;
        }
    }
    // The character counts as handled even when no item matched.
    Key = 0;
}

void TCustomListBox::DoEnter() {
    inherited::DoEnter();
    Invalidate();
}

void TCustomListBox::DoExit() {
    // The button may be released after the focus has gone, so a selection drag ends here.
    FMouseSelecting = false;
    inherited::DoExit();
    Invalidate();
}

void TCustomListBox::Resize() {
    inherited::Resize();
    // A taller list shows more items, so the old top index may now leave blank rows at the end.
    SetTopIndex(FTopIndex);
}

// ---------------------------------------------------------------- painting

void TCustomListBox::DrawItem(TCanvas& C, Integer Index, const TRect& R, bool Selected) {
    const TControlLook look = TControlLook::Current();
    const TSchemeLook& field = look.Field(Enabled() ? TLookState::Normal : TLookState::Disabled);
    look.DrawItemText(C, R, FItems->Strings(Index), Font(), Selected,
                      LookTextColor(look, Font()->Color(), clWindowText, field.Glyph, Enabled()),
                      ScaleToScreen(2));
}

void TCustomListBox::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const bool focused = Focused() && !IsDesigning();
    look.DrawFieldArea(c, ClientRect(), Color(), TControlLook::FieldState(Enabled(), focused),
                       FBorderStyle == TBorderStyle::bsSingle);
    const TRect list = ListRect();
    // Without a visible clip area the items are skipped, and PopClip is called only after a
    // successful PushClip.
    if (c.PushClip(list)) {
        const TListLayout l = Layout();
        // Whole rows and columns, and the part of one more.
        const Integer last = std::min(Count(), FTopIndex + l.PageSize() + l.Rows());
        for (Integer i = FTopIndex; i < last; ++i) {
            TRect r = l.ItemRect(i);
            OffsetRect(r, list.Left, list.Top);
            // While hot tracking has an item, that one alone is drawn as selected, in place of the
            // real selection.
            const bool selected = FHotTrack && FHot >= 0 ? i == FHot : FItems->Selected(i);
            DrawItem(c, i, r, selected);
        }
        if (focused) {
            // With no current item the focus rectangle marks the first row, so an empty list still
            // shows that it has the focus.
            TRect r = Count() > 0 && ItemIndex() >= 0
                          ? ItemRect(ItemIndex())
                          : Rect(list.Left, list.Top, list.Right, list.Top + l.ItemHeight);
            TControlLook::DrawFocus(c, r);
        }
        c.PopClip();
    }
    // The bar lies outside the list area, so it is painted after the clip is removed, with bounds
    // and position refreshed first.
    UpdateBar();
    FBar.Paint(c, look, Enabled(), FBarPressed ? FPartPressed : TScrollBarBox::TPart::None);
}

} // namespace vcl
