/*
 * Lays out and paints a strip of tabs beside a page area and turns keys, clicks and property sets
 * into a change of tab. A user's choice goes through UserSelectTab, which asks CanChange, calls
 * the virtual ApplyTabIndex and then runs Change, while SetTabIndex goes straight to
 * ApplyTabIndex. The geometry is not cached: rows, tab rectangles and arrow buttons are worked out
 * from captions, font and size at each call, so painting and hit testing agree. FTabIndex,
 * FFirstTab and FHot persist between calls, and a change to the tabs' number or size must reach
 * TabsChanged to bring the first two back into range.
 */
#include "vcl/comctrls/TabControl.h"

#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ControlLook.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_ENUM_TYPEINFO(TTabPosition, "tpTop", "tpBottom", "tpLeft", "tpRight")

VCL_IMPLEMENT_CLASS(TCustomTabControl, "TCustomTabControl", )

VCL_IMPLEMENT_CLASS(TTabControl, "TTabControl",
    .Publish({"Align", "Anchors", "Constraints", "DragCursor", "DragKind", "DragMode"})
    .Property("HotTrack", &TTabControl::HotTrack, &TTabControl::SetHotTrack).Default(false)
    .Property("Images", &TTabControl::Images, &TTabControl::SetImages)
    .Property("MultiLine", &TTabControl::MultiLine, &TTabControl::SetMultiLine).Default(false)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Property("TabHeight", &TTabControl::TabHeight, &TTabControl::SetTabHeight).Default(0)
    .Property("Tabs", &TTabControl::Tabs, &TTabControl::SetTabs)
    .Property("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex).Default(-1)
    .Property("TabPosition", &TTabControl::TabPosition, &TTabControl::SetTabPosition)
        .Default(TTabPosition::tpTop)
    .Property("TabWidth", &TTabControl::TabWidth, &TTabControl::SetTabWidth).Default(0)
    .Property("OnChange", &TTabControl::OnChange, &TTabControl::SetOnChange)
    .Property("OnChanging", &TTabControl::OnChanging, &TTabControl::SetOnChanging)
    .Publish({"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop", "OnDragOver",
              "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove",
              "OnMouseUp", "OnStartDrag", "OnResize"}))
// clang-format on

namespace {

// DisplayRect shrinks the page by this and Paint grows it again to find the frame, so both must
// use the same value.
constexpr Integer SheetInset = 4; // between the frame and the content
// StripThickness adds this once, at the outer edge. Ordinary tabs and the arrow buttons start this
// far in, and the selected tab fills the gap.
constexpr Integer TabRaise = 2;   // the selected tab stands this much taller

} // namespace

TCustomTabControl::TCustomTabControl(TComponent* AOwner)
    : TCustomControl(AOwner), FImageChangeLink(std::make_unique<TChangeLink>()) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    SetControlStyle(
        ControlStyle() +
        TControlStyle{TControlStyleFlag::csAcceptsControls, TControlStyleFlag::csOpaque} -
        TControlStyle{TControlStyleFlag::csClickEvents});
    SetColor(clBtnFace);
    FImageChangeLink->SetOnChange(TNotifyEvent(this, &TCustomTabControl::ImageListChange));
}

// The image list can outlive the control, so the link is taken off it before the unique_ptr frees
// the link.
TCustomTabControl::~TCustomTabControl() {
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
}

void TCustomTabControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        // The base class answers first and the arrow flag is added to its result. Without the flag
        // a dialog would use the arrow keys to move the focus and KeyDown would not get them.
        inherited::Dispatch(Message);
        Message.Result |= DLGC_WANTARROWS;
        return;
    case CM_DIALOGKEY:
        CMDialogKey(Message);
        return;
    case CM_DESIGNHITTEST: {
        // In the designer the tabs and their arrows still turn the pages.
        const TPoint p = TWMMouse(Message).Pos();
        // A nonzero result lets the click through to MouseDown at design time, where it scrolls
        // the strip or sets TabIndex.
        Message.Result = IndexOfTabAt(p.X, p.Y) >= 0 || PtInRect(ScrollButtonRect(false), p) ||
                         PtInRect(ScrollButtonRect(true), p);
        return;
    }
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
        // The font decides the size of each tab without a fixed one, so the layout is redone once
        // the base class has handled the change.
        inherited::Dispatch(Message);
        TabsChanged();
        return;
    case CM_ENABLEDCHANGED:
        inherited::Dispatch(Message);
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

void TCustomTabControl::CMDialogKey(TMessage& Message) {
    // Ctrl+Tab and Ctrl+Shift+Tab turn the tabs while the focus is anywhere inside.
    const TCustomForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    // GetKeyState returns a negative value while the key is held. The focused control must be
    // inside this one, so the key is left to others when the focus is elsewhere on the form.
    if (static_cast<Word>(Message.WParam) == VK_TAB && GetKeyState(VK_CONTROL) < 0 && focused &&
        ContainsControl(focused) && TabCount() > 0 && !IsDesigning()) {
        SelectNextTab(GetKeyState(VK_SHIFT) >= 0);
        // The key counts as handled even when OnChanging refused the new tab.
        Message.Result = 1;
        return;
    }
    inherited::Dispatch(Message);
}

// ---------------------------------------------------------------- properties

void TCustomTabControl::SetTabIndex(Integer Value) {
    // The tabs may not have been read yet, so clamping now could lose the index. It is kept as it
    // came and TTabControl::Loaded clamps it later.
    if (IsLoading()) {
        FTabIndex = Value;
        return;
    }
    // With no tabs the range is -1 to -1, so whatever the value, the result is -1.
    Value = std::clamp(Value, -1, TabCount() - 1);
    if (Value == FTabIndex) return;
    ApplyTabIndex(Value);
}

// Takes the index unchecked, so callers clamp or test it first. An override that returns false
// keeps UserSelectTab from running OnChange. The index is set before ScrollTo and Invalidate, so
// the repaint shows the new tab.
bool TCustomTabControl::ApplyTabIndex(Integer Value) {
    FTabIndex = Value;
    ScrollTo(Value);
    Invalidate();
    return true;
}

void TCustomTabControl::SetTabHeight(Integer Value) {
    // A negative height becomes 0, which means the height is measured from the text and images.
    Value = std::max(0, Value);
    if (FTabHeight == Value) return;
    FTabHeight = Value;
    TabsChanged();
}

void TCustomTabControl::SetMultiLine(bool Value) {
    if (FMultiLine == Value) return;
    FMultiLine = Value;
    // The old scroll position means nothing in the new layout. The strip starts from the first tab
    // again, and ScrollTo then moves on as far as the selected tab needs.
    FFirstTab = 0;
    TabsChanged();
    ScrollTo(FTabIndex);
}

void TCustomTabControl::SetTabPosition(TTabPosition Value) {
    if (FTabPosition == Value) return;
    FTabPosition = Value;
    FFirstTab = 0;
    TabsChanged();
    ScrollTo(FTabIndex);
}

void TCustomTabControl::SetTabWidth(Integer Value) {
    Value = std::max(0, Value);
    if (FTabWidth == Value) return;
    FTabWidth = Value;
    TabsChanged();
}

void TCustomTabControl::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    TCustomImageList::Relink(FImages, Value, FImageChangeLink.get(), this);
    // Notification can bring a null list here while the control is itself being destroyed, and no
    // layout is done at that stage.
    if (!IsDestroying()) TabsChanged();
}

void TCustomTabControl::ImageListChange(TObject*) { TabsChanged(); }

void TCustomTabControl::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    // SetImages drops the pointer, so that later measuring and painting do not use a list that is
    // going away.
    if (Operation == TOperation::opRemove && AComponent == FImages) SetImages(nullptr);
}

// Brings the state back into line after the tabs or their sizes changed. With index 4 and only 3
// tabs left, tab 2 is selected; with none left the index becomes -1. This goes through
// ApplyTabIndex, so neither OnChanging nor OnChange runs. Realign then fits the child controls to
// the page, whose size depends on the strip.
void TCustomTabControl::TabsChanged() {
    if (IsLoading()) return;
    if (FTabIndex >= TabCount()) ApplyTabIndex(TabCount() - 1);
    FFirstTab = std::clamp(FFirstTab, 0, std::max(0, TabCount() - 1));
    if (!Scrolling()) FFirstTab = 0;
    Realign();
    Invalidate();
}

bool TCustomTabControl::CanChange() {
    bool allow = true;
    if (FOnChanging) FOnChanging(this, allow);
    return allow;
}

void TCustomTabControl::Change() {
    if (FOnChange) FOnChange(this);
}

// Choosing the current tab or one out of range does nothing and runs no event. OnChanging is asked
// while FTabIndex still holds the old tab, and OnChange runs after the new one is in place.
bool TCustomTabControl::UserSelectTab(Integer Index) {
    if (Index < 0 || Index >= TabCount() || Index == FTabIndex) return false;
    if (!CanChange() || !ApplyTabIndex(Index)) return false;
    Change();
    return true;
}

void TCustomTabControl::SelectNextTab(bool GoForward) {
    const Integer n = TabCount();
    if (n == 0) return;
    // With no tab selected, going forward starts at -1 and reaches tab 0, while going back starts
    // at 0 and wraps to the last tab.
    const Integer from = FTabIndex < 0 ? (GoForward ? -1 : 0) : FTabIndex;
    // The remainder of a negative number is negative in C++, hence the added n. With 4 tabs, back
    // from 0 gives (-1 % 4 + 4) % 4 = 3, and forward from 3 gives 0.
    UserSelectTab(((from + (GoForward ? 1 : -1)) % n + n) % n);
}

// ---------------------------------------------------------------- geometry

bool TCustomTabControl::Vertical() const {
    return FTabPosition == TTabPosition::tpLeft || FTabPosition == TTabPosition::tpRight;
}

Integer TCustomTabControl::TextTabHeight() {
    if (FTabHeight > 0) return FTabHeight;
    // Painting shares this canvas, so the control's font is set again before each measurement.
    Canvas()->Font()->Assign(Font());
    const Integer text = Canvas()->TextHeight("Wg") + ScaleToScreen(6);
    return std::max(text, FImages ? FImages->Height() + ScaleToScreen(4) : 0);
}

Integer TCustomTabControl::TabExtent(Integer Index) {
    if (FTabWidth > 0) return FTabWidth;
    Canvas()->Font()->Assign(Font());
    // A tab without an image gets no room for one. The gap of 4 must match the one Paint leaves
    // between image and caption.
    const Integer image = FImages && TabImage(Index) >= 0 ? FImages->Width() + 4 : 0;
    return Canvas()->TextWidth(TabCaption(Index)) + image + ScaleToScreen(12);
}

// Side tabs stack downwards, so their height is what counts along the strip.
Integer TCustomTabControl::TabLength(Integer Index) {
    return Vertical() ? TextTabHeight() : TabExtent(Index);
}

Integer TCustomTabControl::RowThickness() {
    if (!Vertical()) return TextTabHeight();
    // Side tabs are as wide as the widest caption.
    Integer widest = 0;
    for (Integer i = 0, n = TabCount(); i < n; ++i)
        widest = std::max(widest, TabExtent(i));
    return widest;
}

std::vector<Integer> TCustomTabControl::TabRows() {
    // Each row takes tabs while they fit, one at least.
    std::vector<Integer> rows;
    // Two pixels are kept free at each end, since TabRect starts at 2 and the selected tab grows
    // by 2 both ways.
    const Integer room = (Vertical() ? Height() : Width()) - 4;
    Integer row = 0, used = 0;
    for (Integer i = 0, n = TabCount(); i < n; ++i) {
        const Integer length = TabLength(i);
        // With room for 100 and tabs of 40, 50 and 30, the third would reach 120, so the rows are
        // 0, 0, 1. The test for used > 0 lets a tab wider than the room stand alone without
        // leaving an empty row before it.
        if (FMultiLine && used > 0 && used + length > room) {
            ++row;
            used = 0;
        }
        used += length;
        rows.push_back(row);
    }
    return rows;
}

Integer TCustomTabControl::StripThickness() {
    // This also protects the call to back() below, since TabRows returns an empty vector when
    // there are no tabs.
    if (TabCount() == 0) return 0;
    const Integer rows = FMultiLine ? TabRows().back() + 1 : 1;
    return rows * RowThickness() + TabRaise;
}

// Turns strip coordinates into client ones for all four sides, so the other geometry is written
// once. For tabs at the bottom of a control 193 high, across 0 to 20 becomes top 173 and bottom
// 193.
TRect TCustomTabControl::Band(Integer From, Integer To, Integer AcrossFrom,
                              Integer AcrossTo) const {
    // Across is measured from the control's outer edge on the tabs' side.
    switch (FTabPosition) {
    case TTabPosition::tpBottom:
        return Rect(From, Height() - AcrossTo, To, Height() - AcrossFrom);
    case TTabPosition::tpLeft:
        return Rect(AcrossFrom, From, AcrossTo, To);
    case TTabPosition::tpRight:
        return Rect(Width() - AcrossTo, From, Width() - AcrossFrom, To);
    default:
        return Rect(From, AcrossFrom, To, AcrossTo);
    }
}

bool TCustomTabControl::Scrolling() {
    if (FMultiLine) return false;
    // Starting at 2 and comparing with the size less 2 gives the same room that TabRows uses.
    // MultiLine wraps instead, so it never scrolls.
    Integer total = 2;
    for (Integer i = 0, n = TabCount(); i < n; ++i)
        total += TabLength(i);
    return total > (Vertical() ? Height() : Width()) - 2;
}

Integer TCustomTabControl::TabsEnd() {
    if (!Scrolling()) return Vertical() ? Height() : Width();
    const TRect back = ScrollButtonRect(false);
    return Vertical() ? back.Top : back.Left;
}

TRect TCustomTabControl::ScrollButtonRect(bool Forward) {
    if (!Scrolling()) return {};
    // The button is a little smaller than a tab and at least 1 pixel. With tabs 22 high along a
    // top strip 289 wide, it is 20: forward takes 269 to 289, back takes 249 to 269, and TabsEnd
    // is 249.
    const Integer size = std::max(1, std::min(TextTabHeight(), StripThickness() - TabRaise) - 2);
    const Integer end = (Vertical() ? Height() : Width()) - (Forward ? 0 : size);
    return Band(end - size, end, TabRaise, TabRaise + size);
}

TRect TCustomTabControl::TabRect(Integer Index) {
    // FFirstTab is never below 0, so this also turns away a negative index.
    if (Index < FFirstTab || Index >= TabCount()) return {};
    const std::vector<Integer> rows = TabRows();
    const Integer row = rows[static_cast<std::size_t>(Index)];
    const Integer limit = TabsEnd();
    Integer from = 2;
    for (Integer i = FFirstTab; i < Index; ++i)
        if (rows[static_cast<std::size_t>(i)] == row) from += TabLength(i);
    if (from >= limit) return {};
    const Integer to = std::min(from + TabLength(Index), limit);
    // The selected tab's row lies next to the page, the others beyond it in turn.
    const Integer count = rows.back() + 1;
    const Integer selectedRow = FTabIndex >= 0 ? rows[static_cast<std::size_t>(FTabIndex)] : 0;
    // Counts rows outward from the page, wrapping round. With three rows and the selection in row
    // 0, rows 0, 1 and 2 get 0, 1 and 2, so row 0 touches the page and row 2 lies at the outer
    // edge. Choosing a tab in another row thus moves whole rows but keeps their cyclic order.
    const Integer fromPage = (row - selectedRow + count) % count;
    const Integer thickness = RowThickness();
    const Integer across = TabRaise + (count - 1 - fromPage) * thickness;
    // The selected tab stands out: longer, taller, and one pixel into the page.
    if (Index == FTabIndex)
        return Band(from - 2, to + 2, across - TabRaise, across + thickness + 1);
    return Band(from, to, across, across + thickness);
}

Integer TCustomTabControl::IndexOfTabAt(Integer X, Integer Y) {
    // The selected tab first: it overlaps its neighbours.
    if (FTabIndex >= 0 && PtInRect(TabRect(FTabIndex), Point(X, Y))) return FTabIndex;
    for (Integer i = FFirstTab, n = TabCount(); i < n; ++i)
        if (PtInRect(TabRect(i), Point(X, Y))) return i;
    return -1;
}

bool TCustomTabControl::LastTabShows(Integer First) {
    Integer end = 2;
    for (Integer i = First, n = TabCount(); i < n; ++i)
        end += TabLength(i);
    return end <= TabsEnd();
}

// Moves FFirstTab no further than it must to show the tab whole. With a limit of 100 and tabs 40
// long, going from 0 to tab 3 tries ends of 162, 122 and 82 and stops with tab 2 first. A tab
// longer than the limit ends up first and is cut off.
void TCustomTabControl::ScrollTo(Integer Index) {
    if (Index < 0 || !Scrolling()) {
        if (!Scrolling()) FFirstTab = 0;
        return;
    }
    if (Index < FFirstTab) FFirstTab = Index;
    // Forward until the tab shows whole.
    const Integer limit = TabsEnd();
    while (FFirstTab < Index) {
        Integer end = 2;
        for (Integer i = FFirstTab; i <= Index; ++i)
            end += TabLength(i);
        if (end <= limit) break;
        ++FFirstTab;
    }
}

TRect TCustomTabControl::DisplayRect() {
    TRect r = ClientRect();
    const Integer strip = StripThickness();
    switch (FTabPosition) {
    case TTabPosition::tpBottom:
        r.Bottom -= strip;
        break;
    case TTabPosition::tpLeft:
        r.Left += strip;
        break;
    case TTabPosition::tpRight:
        r.Right -= strip;
        break;
    default:
        r.Top += strip;
        break;
    }
    InflateRect(r, -SheetInset, -SheetInset);
    // In a control smaller than the strip and insets the edges would cross, so the rectangle
    // shrinks to zero size instead of turning inside out.
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    if (r.Right < r.Left) r.Right = r.Left;
    return r;
}

void TCustomTabControl::AlignControls(TControl* AControl, TRect& Rect) {
    // The page replaces the incoming rectangle before the base class aligns the children, which
    // keeps them off the tabs and the frame.
    Rect = DisplayRect();
    inherited::AlignControls(AControl, Rect);
}

void TCustomTabControl::Resize() {
    // A larger control may fit every tab and need no scrolling, while a smaller one may have
    // hidden the selected tab.
    inherited::Resize();
    if (!Scrolling()) FFirstTab = 0;
    ScrollTo(FTabIndex);
}

// ---------------------------------------------------------------- keys and mouse

void TCustomTabControl::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    const Integer n = TabCount();
    // A zero key was already consumed by an OnKeyDown handler.
    if (Key == 0 || n == 0) return;
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
        // At the first tab this asks for tab 0 again, which UserSelectTab ignores, so the arrows
        // stop at the ends, unlike Ctrl+Tab. With no selection it picks tab 0.
        UserSelectTab(std::max(0, FTabIndex - 1));
        break;
    case VK_RIGHT:
    case VK_DOWN:
        UserSelectTab(std::min(n - 1, FTabIndex + 1));
        break;
    case VK_HOME:
        UserSelectTab(0);
        break;
    case VK_END:
        UserSelectTab(n - 1);
        break;
    default:
        return;
    }
    Key = 0;
}

void TCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
    if (Button == TMouseButton::mbLeft) {
        const TPoint p = Point(X, Y);
        // The arrows are tested before the tabs because a selected tab cut off at TabsEnd still
        // reaches 2 pixels over the back arrow. Scrolling leaves the selection as it is.
        if (PtInRect(ScrollButtonRect(false), p)) {
            FFirstTab = std::max(0, FFirstTab - 1);
            Invalidate();
        } else if (PtInRect(ScrollButtonRect(true), p)) {
            // Forward while the last tab is not yet whole.
            if (!LastTabShows(FFirstTab)) ++FFirstTab;
            Invalidate();
        } else if (const Integer i = IndexOfTabAt(X, Y); i >= 0) {
            // The designer's choice of page is a property set, not a user's change.
            if (IsDesigning()) {
                SetTabIndex(i);
            } else {
                if (CanFocus() && !Focused()) SetFocus();
                UserSelectTab(i);
            }
        }
    }
    inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomTabControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
    if (FHotTrack) {
        const Integer hot = IndexOfTabAt(X, Y);
        // Repaints when the mouse crosses to another tab, not at each move.
        if (hot != FHot) {
            FHot = hot;
            Invalidate();
        }
    }
    inherited::MouseMove(Shift, X, Y);
}

void TCustomTabControl::DoEnter() {
    inherited::DoEnter();
    // Paint draws the focus rectangle from Focused(), so gaining the focus needs a repaint, as
    // does losing it.
    Invalidate();
}

void TCustomTabControl::DoExit() {
    inherited::DoExit();
    Invalidate();
}

// ---------------------------------------------------------------- painting

void TCustomTabControl::Paint() {
    TCanvas& c = *Canvas();
    const TControlLook look = TControlLook::Current();
    const bool enabled = Enabled();
    const TRect client = ClientRect();
    const TColor face = TControlLook::Own(Color(), clBtnFace, look.Face());
    c.Brush()->SetColor(face);
    c.FillRect(client);
    // The page's frame starts where the tabs end.
    TRect frame = DisplayRect();
    InflateRect(frame, SheetInset, SheetInset);
    TControlLook::DrawFrame(c, frame, look.Line());

    const Integer n = TabCount();
    const Integer strip = StripThickness();
    auto drawTab = [&](Integer i) {
        const TRect r = TabRect(i);
        // Tabs beyond the arrows have empty rectangles and are skipped.
        if (IsRectEmpty(r)) return;
        const bool selected = i == FTabIndex;
        const TLookState state = !enabled    ? TLookState::Disabled
                                 : i == FHot ? TLookState::Hot
                                             : TLookState::Normal;
        c.Brush()->SetColor(selected ? face : look.Button(state).Face);
        c.FillRect(r);
        TControlLook::DrawFrame(c, r, look.Line());
        TRect text = r;
        if (selected) {
            // Open towards the page, with the accent along the outer edge.
            const Integer along0 = Vertical() ? r.Top : r.Left;
            const Integer along1 = Vertical() ? r.Bottom : r.Right;
            // The selected row lies next to the page, so its outer edge is one row and the raise
            // back from the strip's end. Two rows of 22 make a strip of 46, the accent covers 22
            // to 24 and the text 24 to 46.
            const Integer outer = strip - RowThickness() - TabRaise;
            c.Brush()->SetColor(face);
            // Wipes out the tab's own edge line and the page's frame line beneath it. Keeping 1
            // pixel in from each end leaves the tab's side lines standing.
            c.FillRect(Band(along0 + 1, along1 - 1, strip - 1, strip + 1));
            c.Brush()->SetColor(enabled ? look.Highlight() : look.Line());
            c.FillRect(Band(along0, along1, outer, outer + TabRaise));
            text = Band(along0, along1, outer + TabRaise, strip);
        }
        const Integer image = TabImage(i);
        if (FImages && image >= 0) {
            FImages->Draw(&c, text.Left + ScaleToScreen(6),
                          text.Top + (text.Height() - FImages->Height()) / 2, image, enabled);
            text.Left += FImages->Width() + 4;
        }
        c.Font()->Assign(Font());
        c.Font()->SetColor(
            LookTextColor(look, Font()->Color(), clWindowText, look.Button(state).Glyph, enabled));
        c.Brush()->SetStyle(TBrushStyle::bsClear);
        // DrawText works on a copy, so text keeps its bounds for the focus rectangle.
        TRect caption = text;
        c.DrawText(TabCaption(i), caption,
                   DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
        if (selected && Focused() && !IsDesigning()) {
            InflateRect(text, -3, -3);
            TControlLook::DrawFocus(c, text);
        }
    };
    const bool scrolling = Scrolling();
    // The tabs stay clear of the arrow buttons.
    const TRect tabs = Band(0, TabsEnd(), 0, strip + 1);
    if (c.PushClip(tabs)) {
        for (Integer i = FFirstTab; i < n; ++i)
            if (i != FTabIndex) drawTab(i);
        // Drawn last, as it overlaps its neighbours by 2 pixels on each side.
        if (FTabIndex >= 0) drawTab(FTabIndex);
        c.PopClip();
    }
    if (scrolling) {
        const TLookState state = enabled ? TLookState::Normal : TLookState::Disabled;
        for (bool forward : {false, true}) {
            const TRect r = ScrollButtonRect(forward);
            const TArrowDirection d =
                Vertical() ? (forward ? TArrowDirection::Down : TArrowDirection::Up)
                           : (forward ? TArrowDirection::Right : TArrowDirection::Left);
            look.DrawButton(c, r, state, false);
            TControlLook::DrawArrow(c, r, d, look.Button(state).Glyph);
        }
    }
}

// ---------------------------------------------------------------- TTabControl

TTabControl::TTabControl(TComponent* AOwner)
    : TCustomTabControl(AOwner), FTabs(std::make_unique<TStringList>()) {
    // Edits to the list itself, such as adding a line to Tabs, arrive here and refresh the strip.
    FTabs->SetOnChange([this](TObject*) { TabsChanged(); });
}

// The handler captures this, so it is removed before the list is destroyed and cannot call into a
// half-destroyed control.
TTabControl::~TTabControl() { FTabs->SetOnChange(nullptr); }

void TTabControl::Loaded() {
    inherited::Loaded();
    // The index was stored unchecked during loading, and the tabs are now known. It is clamped in
    // the field directly, so a form's saved choice runs no events. TabsChanged ignored the calls
    // made while loading and does its work here.
    FTabIndex = std::clamp(FTabIndex, -1, TabCount() - 1);
    TabsChanged();
}

} // namespace vcl
