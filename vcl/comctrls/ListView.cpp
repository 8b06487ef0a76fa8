/*
 * Lays out, paints and scrolls a list of items in four view styles and handles its selection,
 * mouse and keys. Layout is the centre: from the client area, the style and the item count it
 * works out how many items share a line and how many lines fit, and hit tests, scrolling, keys and
 * painting build on that. FTopLine counts such lines, not items or pixels, and ScrollTo keeps it
 * in range. Clicks and keys that pick items go through UserSelect to MarkSelected, which fires the
 * events. Code that changes the font, the items or the area must call ScrollTo again and then
 * Invalidate.
 */
#include "vcl/comctrls/ListView.h"

#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomListView, "TCustomListView", )

VCL_IMPLEMENT_CLASS(TListView, "TListView",
    .Publish({"Align", "Anchors", "Constraints"})
    .Property("BorderStyle", &TListView::BorderStyle, &TListView::SetBorderStyle,
              TypeInfo_TBorderStyle())
        .Default(TBorderStyle::bsSingle)
    .Publish("Color")
    .Publish("ParentColor").Default(false)
    .Property("Columns", &TListView::Columns, &TListView::SetColumns)
        .Stored(&TListView::IsColumnsStored)
    .Publish({"DragCursor", "DragKind", "DragMode"})
    .Property("GridLines", &TListView::GridLines, &TListView::SetGridLines).Default(false)
    .Property("HideSelection", &TListView::HideSelection, &TListView::SetHideSelection)
        .Default(true)
    .Property("Items", &TListView::Items, &TListView::SetItems)
    .Property("MultiSelect", &TListView::MultiSelect, &TListView::SetMultiSelect).Default(false)
    .Property("ReadOnly", &TListView::ReadOnly, &TListView::SetReadOnly).Default(false)
    .Property("RowSelect", &TListView::RowSelect, &TListView::SetRowSelect).Default(false)
    .Property("ShowColumnHeaders", &TListView::ShowColumnHeaders,
              &TListView::SetShowColumnHeaders)
        .Default(true)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Property("ViewStyle", &TListView::ViewStyle, &TListView::SetViewStyle)
        .Default(TViewStyle::vsIcon)
    .Property("OnChange", &TListView::OnChange, &TListView::SetOnChange)
    .Publish("OnClick")
    .Property("OnColumnClick", &TListView::OnColumnClick, &TListView::SetOnColumnClick)
    .Publish("OnDblClick")
    .Property("OnSelectItem", &TListView::OnSelectItem, &TListView::SetOnSelectItem)
    .Publish({"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop", "OnDragOver",
              "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove",
              "OnMouseUp", "OnStartDrag"}))
// clang-format on

using enum TShiftStateFlag;

TCustomListView::TCustomListView(TComponent* AOwner)
    : TCustomControl(AOwner), FColumns(std::make_unique<TListColumns>(this)),
      FItems(std::make_unique<TListViewItems>(this)) {
    SetBounds(0, 0, 250, 150);
    SetTabStop(true);
    SetColor(clWindow);
}

TCustomListView::~TCustomListView() {
    // The items go first: they tell the view nothing on their way.
    FFocused = nullptr;
    // Reset here rather than left to member destruction, so the items go while the view's other
    // fields still exist.
    FItems.reset();
}

void TCustomListView::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // The inherited handler runs first because the flags are added to its result. They keep a
        // dialog from taking the arrow keys for its own navigation.
        inherited::Dispatch(Message);
        Message.Result |= DLGC_WANTARROWS | DLGC_WANTCHARS;
        return;
    case WM_SETCURSOR: {
        // Over a header border, the sizing cursor.
        TPoint p;
        GetCursorPos(p);
        // While a column is being sized (FSizing >= 0) the sizing cursor stays, even when the
        // mouse has left the border.
        if (IsDesigning() || (FSizing < 0 && ColumnAtBorder(ScreenToClient(p)) < 0)) {
            inherited::Dispatch(Message);
            return;
        }
        vcl::SetCursor(GetStandardCursor(crHSplit));
        // A nonzero result tells Windows that the cursor is set, which stops further processing.
        Message.Result = 1;
        return;
    }
    case CM_FONTCHANGED:
    case CM_ENABLEDCHANGED:
    case CM_COLORCHANGED:
        inherited::Dispatch(Message);
        // A negative width marks the cached list column width as stale. The new font also changes
        // the item height and so the number of lines that fit, which is why the scroll position is
        // clamped again.
        FListWidth = -1;
        ScrollTo(FTopLine);
        Invalidate();
        return;
    default:
        inherited::Dispatch(Message);
    }
}

// ---------------------------------------------------------------- properties

#define VCL_LISTVIEW_SETTER(Name, Type, Field)                                                     \
    void TCustomListView::Set##Name(Type Value) {                                                  \
        if (Field == Value) return;                                                                \
        Field = Value;                                                                             \
        ScrollTo(FTopLine);                                                                        \
        Invalidate();                                                                              \
    }
// These properties can change the area or the look. ScrollTo repaints only when the top line
// moves, so each setter also invalidates.
VCL_LISTVIEW_SETTER(RowSelect, bool, FRowSelect)
VCL_LISTVIEW_SETTER(GridLines, bool, FGridLines)
VCL_LISTVIEW_SETTER(ShowColumnHeaders, bool, FShowColumnHeaders)
VCL_LISTVIEW_SETTER(HideSelection, bool, FHideSelection)
VCL_LISTVIEW_SETTER(BorderStyle, TBorderStyle, FBorderStyle)
#undef VCL_LISTVIEW_SETTER

void TCustomListView::SetViewStyle(TViewStyle Value) {
    if (Value == FViewStyle) return;
    FViewStyle = Value;
    // A line holds a different number of items in each style, so the old top line means nothing in
    // the new one. The focused item is then brought back into view.
    FTopLine = 0;
    if (FFocused) FFocused->MakeVisible();
    Invalidate();
}

void TCustomListView::SetMultiSelect(bool Value) {
    if (Value == FMultiSelect) return;
    FMultiSelect = Value;
    // Down to one: the first selected item stays.
    if (!Value)
        if (TListItem* first = Selected()) first->SetSelected(true);
    Invalidate();
}

// The selected item with the lowest index, found by a scan; with MultiSelect it need not be the
// focused one.
TListItem* TCustomListView::Selected() const {
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (FItems->Item(i)->Selected()) return FItems->Item(i);
    return nullptr;
}

void TCustomListView::SetSelected(TListItem* Value) {
    if (!Value) {
        ClearSelection();
        return;
    }
    // The others are cleared before Value is marked, so event handlers never see the old and the
    // new item selected together because of this call.
    for (Integer i = 0; i < FItems->Count(); ++i)
        if (FItems->Item(i) != Value) MarkSelected(FItems->Item(i), false);
    MarkSelected(Value, true);
}

Integer TCustomListView::SelCount() const {
    Integer n = 0;
    for (Integer i = 0; i < FItems->Count(); ++i)
        n += FItems->Item(i)->Selected();
    return n;
}

void TCustomListView::SetItemFocused(TListItem* Value) {
    if (Value == FFocused) return;
    FFocused = Value;
    Invalidate();
}

Integer TCustomListView::ItemIndex() const {
    TListItem* s = Selected();
    return s ? s->Index() : -1;
}

void TCustomListView::SetItemIndex(Integer Value) {
    // An index outside the list, such as -1, clears the selection but leaves the focused item as
    // it is.
    if (Value < 0 || Value >= FItems->Count()) {
        ClearSelection();
        return;
    }
    TListItem* item = FItems->Item(Value);
    SetSelected(item);
    SetItemFocused(item);
    // A later Shift+click or Shift+arrow extends the selection from here.
    FAnchor = Value;
    item->MakeVisible();
}

void TCustomListView::ClearSelection() {
    for (Integer i = 0; i < FItems->Count(); ++i)
        MarkSelected(FItems->Item(i), false);
}

void TCustomListView::SelectAll() {
    if (!FMultiSelect) return;
    for (Integer i = 0; i < FItems->Count(); ++i)
        MarkSelected(FItems->Item(i), true);
}

// SetSelected, ClearSelection, SelectAll and UserSelect change items through this method. An item
// already in the wanted state fires nothing. The flag is set before the events, so handlers read
// the new state, OnChange first and then OnSelectItem.
void TCustomListView::MarkSelected(TListItem* Item, bool Value) {
    if (Item->FSelected == Value) return;
    Item->FSelected = Value;
    Invalidate();
    Change(Item, TItemChange::ctState);
    SelectItem(Item, Value);
}

void TCustomListView::Change(TListItem* Item, TItemChange Change) {
    if (FOnChange) FOnChange(this, Item, Change);
}

void TCustomListView::SelectItem(TListItem* Item, bool Selected) {
    if (FOnSelectItem) FOnSelectItem(this, Item, Selected);
}

void TCustomListView::ColClick(TListColumn* Column) {
    if (FOnColumnClick) FOnColumnClick(this, Column);
}

void TCustomListView::ItemDeleting(TListItem* Item) {
    // FFocused is a plain pointer and must not outlive its item. FAnchor is an index, and a
    // deletion shifts the ones after it: with the anchor at 5, deleting item 2 would leave it on
    // the next item.
    if (Item == FFocused) FFocused = nullptr;
    FAnchor = -1;
}

void TCustomListView::ItemsChanged() {
    // A new, removed or renamed item can change the widest caption, and a shorter list can leave
    // the top line past the end.
    FListWidth = -1;
    ScrollTo(FTopLine);
    Invalidate();
}

// ---------------------------------------------------------------- layout

Integer TCustomListView::ItemHeight() const {
    // Painting leaves other settings in the canvas font, so it is set before measuring. Layout
    // comes through here, so ItemRect and hit tests also reset the canvas font; drawing code has
    // to set its own font after calling them.
    Canvas()->Font()->Assign(Font());
    return Canvas()->TextHeight("Wg") + ScaleToScreen(4);
}

Integer TCustomListView::HeaderHeight() const {
    // Zero outside the report style makes HeaderRect empty, so the column hit tests find nothing
    // there.
    return FViewStyle == TViewStyle::vsReport && FShowColumnHeaders
               ? ItemHeight() + ScaleToScreen(4)
               : 0;
}

Integer TCustomListView::ListColumnWidth() const {
    // Measuring each caption is slow on a long list, so the result is kept until something sets
    // FListWidth negative. At a scale of 100% a widest caption of 30 pixels gives the minimum of
    // 40, plus 16 for spacing: 56.
    if (FListWidth < 0) {
        Canvas()->Font()->Assign(Font());
        Integer w = ScaleToScreen(40);
        for (Integer i = 0; i < FItems->Count(); ++i)
            w = std::max(w, Canvas()->TextWidth(FItems->Item(i)->Caption()));
        FListWidth = w + ScaleToScreen(16);
    }
    return FListWidth;
}

TRect TCustomListView::HeaderRect() {
    TRect r = ClientRect();
    if (FBorderStyle == TBorderStyle::bsSingle) InflateRect(r, -1, -1);
    r.Bottom = r.Top + HeaderHeight();
    return r;
}

// Computed afresh on each call and never stored, so it follows the current size, font and items. A
// line is a row in the report and icon styles and a column in the list style, where lines follow
// each other to the right and the view scrolls sideways.
TCustomListView::TLayout TCustomListView::Layout() {
    TLayout l;
    TRect area = ClientRect();
    if (FBorderStyle == TBorderStyle::bsSingle) InflateRect(area, -1, -1);
    area.Top += HeaderHeight();
    // At least 1, because the item height is a divisor below.
    const Integer ih = std::max(1, ItemHeight());
    const Integer count = FItems->Count();
    // Works out the grid for one candidate area; it runs a second time when a scroll bar takes
    // part of the area.
    auto fill = [&](const TRect& A) {
        l.Area = A;
        switch (FViewStyle) {
        case TViewStyle::vsReport:
            l.PerLine = 1;
            l.CellWidth = A.Width();
            l.CellHeight = l.LineSize = ih;
            break;
        case TViewStyle::vsList:
            l.Vertical = false;
            // Items run down a column before the next one starts: a height of 200 with items of 18
            // gives 11 per line.
            l.PerLine = std::max(1, A.Height() / ih);
            l.CellWidth = l.LineSize = ListColumnWidth();
            l.CellHeight = ih;
            break;
        case TViewStyle::vsIcon:
        case TViewStyle::vsSmallIcon: {
            const bool large = FViewStyle == TViewStyle::vsIcon;
            l.CellWidth = ScaleToScreen(large ? 76 : 120);
            // A large icon's cell has the icon's place above and one item height for the caption
            // below.
            l.CellHeight = l.LineSize = large ? ScaleToScreen(36) + ih : ih;
            l.PerLine = std::max(1, A.Width() / l.CellWidth);
            break;
        }
        }
        // Rounded up, so 10 items at 4 per line make 3 lines. VisibleLines is rounded down and
        // leaves out a line that is only partly in view.
        l.Lines = (count + l.PerLine - 1) / l.PerLine;
        l.VisibleLines = std::max(1, (l.Vertical ? A.Height() : A.Width()) / l.LineSize);
    };
    fill(area);
    // The bar narrows the area, which can lower PerLine and raise Lines, so the grid is worked out
    // again. In the icon style at 100%, a width of 320 holds 4 cells of 76, but with a bar of 17
    // only 3. No third pass is needed: a smaller area never fits more, so the bar stays necessary.
    if (l.Lines > l.VisibleLines) {
        const Integer t = TScrollBarBox::Thickness();
        if (l.Vertical)
            area.Right -= t;
        else
            area.Bottom -= t;
        fill(area);
    }
    return l;
}

TRect TCustomListView::ItemRect(Integer Index) {
    if (Index < 0 || Index >= FItems->Count()) return {};
    const TLayout l = Layout();
    const Integer line = Index / l.PerLine - FTopLine, pos = Index % l.PerLine;
    // A line equal to VisibleLines is let through, since it may be partly in view at the end of
    // the area. Items further off get an empty rectangle.
    if (line < 0 || line > l.VisibleLines) return {};
    if (l.Vertical)
        return Bounds(l.Area.Left + pos * l.CellWidth, l.Area.Top + line * l.LineSize, l.CellWidth,
                      l.CellHeight);
    // In the list style the line moves the cell to the right and the position moves it down.
    return Bounds(l.Area.Left + line * l.LineSize, l.Area.Top + pos * l.CellHeight, l.CellWidth,
                  l.CellHeight);
}

Integer TCustomListView::TopIndex() { return FTopLine * Layout().PerLine; }

TListItem* TCustomListView::GetItemAt(Integer X, Integer Y) {
    const TLayout l = Layout();
    // Keeps out points on the header, the border and the scroll bar, which lie outside Area.
    if (!PtInRect(l.Area, Point(X, Y))) return nullptr;
    const Integer first = FTopLine * l.PerLine;
    // One line more than fits in full, for the one cut off at the edge.
    const Integer last = std::min(FItems->Count(), first + (l.VisibleLines + 1) * l.PerLine);
    for (Integer i = first; i < last; ++i)
        if (PtInRect(ItemRect(i), Point(X, Y))) return FItems->Item(i);
    return nullptr;
}

void TCustomListView::ScrollTo(Integer Line) {
    const TLayout l = Layout();
    // With 20 lines of which 8 fit, the top line ends at 12. Called with the present FTopLine,
    // this pulls the view back after the list shrinks or the window grows.
    const Integer top = std::clamp(Line, 0, std::max(0, l.Lines - l.VisibleLines));
    if (top == FTopLine) return;
    FTopLine = top;
    Invalidate();
}

void TCustomListView::UpdateBar(const TLayout& L) {
    TRect inner = ClientRect();
    if (FBorderStyle == TBorderStyle::bsSingle) InflateRect(inner, -1, -1);
    FBar.Kind = L.Vertical ? TScrollBarKind::sbVertical : TScrollBarKind::sbHorizontal;
    // Layout leaves a gap between Area and the inner edge only when it made room for a bar.
    // Without a gap the bounds are empty and no click can hit the bar. A vertical bar starts at
    // Area.Top, below the header.
    if (L.Vertical)
        FBar.Bounds = L.Area.Right < inner.Right
                          ? Rect(L.Area.Right, L.Area.Top, inner.Right, inner.Bottom)
                          : TRect{};
    else
        FBar.Bounds = L.Area.Bottom < inner.Bottom
                          ? Rect(inner.Left, L.Area.Bottom, inner.Right, inner.Bottom)
                          : TRect{};
    FBar.Max = L.Lines;
    FBar.Page = L.VisibleLines;
    FBar.Position = FTopLine;
}

void TCustomListView::Resize() {
    inherited::Resize();
    ScrollTo(FTopLine);
}

// ---------------------------------------------------------------- the user

void TCustomListView::UserSelect(Integer Index, TShiftState Shift, bool Toggle) {
    if (Index < 0 || Index >= FItems->Count()) return;
    TListItem* item = FItems->Item(Index);
    const bool ctrl = Shift.Contains(ssCtrl), shift = Shift.Contains(ssShift);
    // Without MultiSelect, Ctrl and Shift have no effect and the item becomes the only one
    // selected.
    if (!FMultiSelect || (!ctrl && !shift && !Toggle)) {
        SetSelected(item);
        FAnchor = Index;
    } else if (shift) {
        // From the anchor to Index in either direction: anchor 6 and Index 2 select 2 to 6.
        // Without an anchor the range is Index alone. The anchor stays put, so the next
        // Shift+click measures from the same item.
        const Integer from = std::min(FAnchor >= 0 ? FAnchor : Index, Index);
        const Integer to = std::max(FAnchor >= 0 ? FAnchor : Index, Index);
        for (Integer i = 0; i < FItems->Count(); ++i)
            if (i < from || i > to) {
                // Ctrl+Shift adds the range to what is selected already; Shift alone replaces it.
                if (!ctrl) MarkSelected(FItems->Item(i), false);
            }
        for (Integer i = from; i <= to; ++i)
            MarkSelected(FItems->Item(i), true);
    } else {
        // Ctrl+click or Space flips this item and leaves the others. The anchor and the focus move
        // to it even when it was just deselected.
        MarkSelected(item, !item->Selected());
        FAnchor = Index;
    }
    SetItemFocused(item);
    item->MakeVisible();
}

void TCustomListView::MoveFocus(Integer Index, TShiftState Shift) {
    // Key targets may lie outside the list; a page up from item 3 can give -6, which lands on 0.
    // The list must hold at least one item, since std::clamp needs an upper bound not below the
    // lower; KeyDown returns early on an empty list.
    Index = std::clamp(Index, 0, FItems->Count() - 1);
    if (FMultiSelect && Shift.Contains(ssCtrl) && !Shift.Contains(ssShift)) {
        // Ctrl moves the focus alone; Space then selects.
        SetItemFocused(FItems->Item(Index));
        FItems->Item(Index)->MakeVisible();
        return;
    }
    UserSelect(Index, Shift, false);
}

Integer TCustomListView::ColumnAtBorder(const TPoint& P) {
    if (!PtInRect(HeaderRect(), P)) return -1;
    const Integer slack = ScaleToScreen(3);
    Integer x = HeaderRect().Left;
    for (Integer c = 0; c < FColumns->Count(); ++c) {
        x += FColumns->Items(c)->Width();
        // Either side of a column's right edge counts. With widths 100 and 80, a point 102 from
        // the left edge sizes column 0. Where two borders lie close together, the left one wins.
        if (std::abs(P.X - x) <= slack) return c;
    }
    return -1;
}

Integer TCustomListView::ColumnAt(const TPoint& P) {
    if (!PtInRect(HeaderRect(), P)) return -1;
    Integer x = HeaderRect().Left;
    for (Integer c = 0; c < FColumns->Count(); ++c) {
        x += FColumns->Items(c)->Width();
        // The right edge itself belongs to the next column: with widths 100 and 80, offset 100 is
        // column 1, and 180 or more is none.
        if (P.X < x) return c;
    }
    return -1;
}

void TCustomListView::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft && !IsDesigning()) {
        if (!Focused() && CanFocus()) SetFocus();
        const TPoint p = Point(X, Y);
        // The bar's bounds date from the last paint or click, so they are brought up to date
        // before the hit test.
        UpdateBar(Layout());
        if (PtInRect(FBar.Bounds, p)) {
            FBarPressed = true;
            const auto part = FBar.PartAt(p);
            if (part == TScrollBarBox::TPart::Thumb)
                FBar.BeginThumbDrag(p);
            else
                ScrollTo(FBar.PositionAfter(part));
        } else if (const Integer border = ColumnAtBorder(p); border >= 0) {
            // Borders are tested before columns because the grip zone overlaps the columns on both
            // sides; the other way round, a press there would count as a column click.
            FSizing = border;
            // The X at which the column would have width 0. Pressing at 102 on a column 100 wide
            // gives 2, and moving to 130 then sets 128, so the border does not jump to the mouse.
            FSizingFrom = X - FColumns->Items(border)->Width();
        } else if (const Integer column = ColumnAt(p); column >= 0) {
            ColClick(FColumns->Items(column));
        } else if (TListItem* item = GetItemAt(X, Y)) {
            UserSelect(item->Index(), Shift, false);
            if (Shift.Contains(ssDouble)) DblClick();
        } else if (PtInRect(Layout().Area, p) && !Shift.Contains(ssCtrl)) {
            ClearSelection();
        }
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomListView::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (FSizing >= 0)
        FColumns->Items(FSizing)->SetWidth(X - FSizingFrom);
    else if (FBarPressed && FBar.Dragging())
        ScrollTo(FBar.ThumbDrag(Point(X, Y)));
    inherited::MouseMove(Shift, X, Y);
}

void TCustomListView::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft) {
        // No column is being sized; MouseMove and the cursor code test for a value of 0 or more.
        FSizing = -1;
        FBarPressed = false;
        FBar.EndThumbDrag();
    }
    inherited::MouseUp(Button, Shift, X, Y);
}

bool TCustomListView::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelDown(Shift, MousePos)) return true;
    // The list style moves one column per wheel step, the others three lines. The result is true
    // even at the end of the list.
    ScrollTo(FTopLine + (Layout().Vertical ? 3 : 1));
    return true;
}

bool TCustomListView::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
    if (inherited::DoMouseWheelUp(Shift, MousePos)) return true;
    ScrollTo(FTopLine - (Layout().Vertical ? 3 : 1));
    return true;
}

void TCustomListView::KeyDown(Word& Key, TShiftState Shift) {
    // Runs first so that an inherited handler can take the key by setting it to 0.
    inherited::KeyDown(Key, Shift);
    const Integer count = FItems->Count();
    if (Key == 0 || count == 0) return;
    const TLayout l = Layout();
    const Integer current = FFocused ? FFocused->Index() : -1;
    const Integer from = std::max(current, 0);
    // Along a line and across lines, as the items stand in this style.
    const Integer across = l.PerLine;
    const bool report = FViewStyle == TViewStyle::vsReport;
    const bool list = FViewStyle == TViewStyle::vsList;
    // The report moves one row less than fits, so one row of the old page stays in view: 10
    // visible rows give 9. The other styles move by full lines, so 3 lines of 4 icons give 12.
    const Integer page = std::max(1, l.VisibleLines - (report ? 1 : 0)) * l.PerLine;
    Integer target;
    switch (Key) {
    case VK_UP:
        // Report and list items stand below each other, so up is the previous item. Among icons it
        // is the same place one line higher: with 4 per line, item 6 goes to 2. Left and right
        // below swap these roles for the list style.
        target = from - (report || list ? 1 : across);
        break;
    case VK_DOWN:
        target = from + (report || list ? 1 : across);
        break;
    case VK_LEFT:
        // Key is left as it is, so the report does not count the key as handled.
        if (report) return;
        target = from - (list ? across : 1);
        break;
    case VK_RIGHT:
        if (report) return;
        target = from + (list ? across : 1);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = count - 1;
        break;
    case VK_PRIOR:
        target = from - page;
        break;
    case VK_NEXT:
        target = from + page;
        break;
    case VK_SPACE:
        // ssCtrl with Toggle flips the focused item and keeps the others. Space is taken even when
        // there is nothing to flip.
        if (FMultiSelect && current >= 0) UserSelect(current, {ssCtrl}, true);
        Key = 0;
        return;
    case 'A':
        if (!Shift.Contains(ssCtrl) || !FMultiSelect) return;
        SelectAll();
        Key = 0;
        return;
    default:
        return;
    }
    // Without a focused item the first key lands on the first one.
    if (current < 0) target = Key == VK_END ? count - 1 : 0;
    MoveFocus(target, Shift);
    Key = 0;
}

void TCustomListView::KeyPress(Char& Key) {
    inherited::KeyPress(Key);
    const Integer n = FItems->Count();
    // Leaves out Space, which KeyDown handles, and control characters such as the one Ctrl+A
    // sends.
    if (Key <= ' ' || n == 0) return;
    // The next item whose caption starts with the letter, round from the focused one.
    const Char wanted = LowerChar(Key);
    const Integer current = FFocused ? FFocused->Index() : -1;
    for (Integer step = 1; step <= n; ++step) {
        // Wraps round the end: with 5 items and item 4 focused, step 1 gives 10 % 5 = 0. Without a
        // focused item current is -1 and step 1 gives 0 as well. The last step comes back to the
        // focused item itself, so a lone match is still found.
        const Integer i = (current + step + n) % n;
        const String& s = FItems->Item(i)->Caption();
        std::size_t pos = 0;
        // Decodes a whole UTF-8 character, since comparing the first byte would fail for letters
        // outside ASCII.
        if (!s.empty() && LowerChar(Utf8Next(s, pos)) == wanted) {
            UserSelect(i, {}, false);
            break;
        }
    }
    Key = 0;
}

void TCustomListView::DoEnter() {
    inherited::DoEnter();
    // The focus rectangle, and with HideSelection the highlight too, depend on the focus.
    Invalidate();
}

void TCustomListView::DoExit() {
    inherited::DoExit();
    // Ends a column drag when the focus goes, so that the column does not go on following the
    // mouse if the button is released elsewhere.
    FSizing = -1;
    Invalidate();
}

// ---------------------------------------------------------------- painting

void TCustomListView::DrawItemCaption(TCanvas& C, const TRect& R, Integer Index, bool Focused,
                                      TAlignment Alignment) {
    const TControlLook look = TControlLook::Current();
    const TListItem* item = FItems->Item(Index);
    // With HideSelection the highlight goes while the view lacks the focus; the items stay
    // selected.
    const bool shown = item->Selected() && (Focused || !FHideSelection);
    const TSchemeLook& field = look.Field(Enabled() ? TLookState::Normal : TLookState::Disabled);
    const TColor text = LookTextColor(look, Font()->Color(), clWindowText, field.Glyph, Enabled());
    if (Alignment == TAlignment::taLeftJustify) {
        look.DrawItemText(C, R, item->Caption(), Font(), shown, text, ScaleToScreen(4));
        return;
    }
    // Centred under an icon's place.
    C.Font()->Assign(Font());
    // The highlight hugs the caption but never leaves the cell. A cell of 76 with w = 41 runs from
    // 17 to 58, so halving both edges keeps the exact width.
    const Integer w = std::min(R.Width(), C.TextWidth(item->Caption()) + ScaleToScreen(6));
    const TRect caption =
        Rect(R.Left + (R.Width() - w) / 2, R.Top, R.Left + (R.Width() + w) / 2, R.Bottom);
    look.DrawItemText(C, caption, item->Caption(), Font(), shown, text, ScaleToScreen(3));
}

void TCustomListView::DrawReport(TCanvas& C, const TLayout& L, bool Focused) {
    const TControlLook look = TControlLook::Current();
    const Integer count = FColumns->Count();
    const Integer pad = ScaleToScreen(4);
    // The header: a face per column, a line after each.
    if (FShowColumnHeaders) {
        // Drawn before the clip is set, because the header lies above L.Area.
        const TRect h = HeaderRect();
        C.Brush()->SetColor(look.Face());
        C.FillRect(h);
        Integer x = h.Left;
        for (Integer c = 0; c < count; ++c) {
            const TListColumn* column = FColumns->Items(c);
            const TRect r = Rect(x, h.Top, x + column->Width(), h.Bottom);
            C.Font()->Assign(Font());
            C.Font()->SetColor(Enabled() ? look.FaceText() : look.DisabledText());
            // A clear brush lets the text sit on the header face without a background box. It has
            // to be solid again before the fill that draws the column line.
            C.Brush()->SetStyle(TBrushStyle::bsClear);
            TRect t = r;
            InflateRect(t, -pad, 0);
            Cardinal format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
            if (column->Alignment() == TAlignment::taRightJustify) format |= DT_RIGHT;
            if (column->Alignment() == TAlignment::taCenter) format |= DT_CENTER;
            C.DrawText(column->Caption(), t, format);
            C.Brush()->SetStyle(TBrushStyle::bsSolid);
            C.Brush()->SetColor(look.Line());
            C.FillRect(Rect(r.Right - 1, r.Top, r.Right, r.Bottom));
            x = r.Right;
        }
        C.Brush()->SetColor(look.Line());
        C.FillRect(Rect(h.Left, h.Bottom - 1, h.Right, h.Bottom));
    }
    // When no part of the area can be drawn, the rows are skipped and there is no clip to pop.
    if (!C.PushClip(L.Area)) return;
    const TSchemeLook& field = look.Field(Enabled() ? TLookState::Normal : TLookState::Disabled);
    const TColor text = LookTextColor(look, Font()->Color(), clWindowText, field.Glyph, Enabled());
    const Integer first = FTopLine;
    const Integer last = std::min(FItems->Count(), first + L.VisibleLines + 1);
    for (Integer i = first; i < last; ++i) {
        const TListItem* item = FItems->Item(i);
        const TRect row = ItemRect(i);
        const bool shown = item->Selected() && (Focused || !FHideSelection);
        Integer x = row.Left;
        // Without columns the caption takes the whole row.
        for (Integer c = 0; c < std::max<Integer>(1, count); ++c) {
            const Integer w = count ? FColumns->Items(c)->Width() : row.Width();
            const TRect cell = Rect(x, row.Top, x + w, row.Bottom);
            // Column 0 shows the caption and column c the sub-item c - 1. An item may have fewer
            // sub-items than there are columns, and asking for one outside the list would raise an
            // error, so the count is checked first. The result is a temporary that the reference
            // keeps alive for this pass.
            const String& s = c == 0                              ? item->Caption()
                              : c - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(c - 1)
                                                                  : String();
            const bool highlight = shown && (c == 0 || FRowSelect);
            TRect textRect = cell;
            if (count && FColumns->Items(c)->Alignment() == TAlignment::taRightJustify) {
                C.Font()->Assign(Font());
                // Right alignment is done by moving the left edge: text 30 wide with a pad of 4
                // starts its rectangle 38 before the cell's right edge. Text too long for the cell
                // starts at the cell's left edge.
                textRect.Left = std::max(cell.Left, cell.Right - C.TextWidth(s) - 2 * pad);
                if (highlight) {
                    C.Brush()->SetColor(look.Highlight());
                    // The text rectangle covers only part of the cell, so the highlight is filled
                    // over the whole cell first.
                    C.FillRect(cell);
                }
            }
            look.DrawItemText(C, textRect, s, Font(), highlight, text, pad);
            x += w;
        }
        if (FGridLines) {
            C.Brush()->SetColor(look.Line());
            C.FillRect(Rect(row.Left, row.Bottom - 1, std::max(x, row.Right), row.Bottom));
        }
        // Drawn after the cells and the grid line so that neither covers it. It spans all columns
        // with RowSelect and only the first without.
        if (Focused && item == FFocused) {
            const Integer right =
                FRowSelect ? x : row.Left + (count ? FColumns->Items(0)->Width() : row.Width());
            TControlLook::DrawFocus(C, Rect(row.Left, row.Top, right, row.Bottom));
        }
    }
    // Column lines come after the rows, or the highlights would paint over them. They run the full
    // height of the area, also below the last item.
    if (FGridLines) {
        C.Brush()->SetColor(look.Line());
        Integer x = L.Area.Left;
        for (Integer c = 0; c < count; ++c) {
            x += FColumns->Items(c)->Width();
            C.FillRect(Rect(x - 1, L.Area.Top, x, L.Area.Bottom));
        }
    }
    C.PopClip();
}

void TCustomListView::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const bool focused = Focused() && !IsDesigning();
    look.DrawFieldArea(c, ClientRect(), Color(), TControlLook::FieldState(Enabled(), focused),
                       FBorderStyle == TBorderStyle::bsSingle);
    const TLayout l = Layout();
    if (FViewStyle == TViewStyle::vsReport) {
        DrawReport(c, l, focused);
    } else if (c.PushClip(l.Area)) {
        const Integer first = FTopLine * l.PerLine;
        // Includes the line that may be cut off at the edge; the clip trims it.
        const Integer last = std::min(FItems->Count(), first + (l.VisibleLines + 1) * l.PerLine);
        const bool large = FViewStyle == TViewStyle::vsIcon;
        for (Integer i = first; i < last; ++i) {
            TRect r = ItemRect(i);
            // Large icons: the caption under the icon's place.
            if (large) r.Top = r.Bottom - ItemHeight();
            DrawItemCaption(c, r, i, focused,
                            large ? TAlignment::taCenter : TAlignment::taLeftJustify);
            if (focused && FItems->Item(i) == FFocused) TControlLook::DrawFocus(c, r);
        }
        c.PopClip();
    }
    // The bar is placed from the same layout as the items and painted after the clip is popped, as
    // it lies outside l.Area.
    UpdateBar(l);
    FBar.Paint(c, look, Enabled(), TScrollBarBox::TPart::None);
}

} // namespace vcl
