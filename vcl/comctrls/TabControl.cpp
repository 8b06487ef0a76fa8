#include "vcl/comctrls/TabControl.h"

#include "vcl/forms/CustomForm.h"
#include "vcl/stdctrls/ControlLook.h"
#include "vcl/stdctrls/Published.h"

#include <algorithm>

namespace vcl {

// clang-format off
VCL_IMPLEMENT_CLASS(TCustomTabControl, "TCustomTabControl", )

VCL_IMPLEMENT_CLASS(TTabControl, "TTabControl",
    VCL_PUBLISH_PLACEMENT
    VCL_PUBLISH_DRAG
    .Property("HotTrack", &TTabControl::HotTrack, &TTabControl::SetHotTrack).Default(false)
    .Property("Images", &TTabControl::Images, &TTabControl::SetImages)
    VCL_PUBLISH_STATE
    VCL_PUBLISH_TABS(true)
    .Property("TabHeight", &TTabControl::TabHeight, &TTabControl::SetTabHeight).Default(0)
    .Property("Tabs", &TTabControl::Tabs, &TTabControl::SetTabs)
    .Property("TabIndex", &TTabControl::TabIndex, &TTabControl::SetTabIndex).Default(-1)
    .Property("TabWidth", &TTabControl::TabWidth, &TTabControl::SetTabWidth).Default(0)
    .Property("OnChange", &TTabControl::OnChange, &TTabControl::SetOnChange)
    .Property("OnChanging", &TTabControl::OnChanging, &TTabControl::SetOnChanging)
    VCL_PUBLISH_KEY_EVENTS
    VCL_PUBLISH_MOUSE_EVENTS
    .Property("OnResize", &TControl::OnResize, &TControl::SetOnResize))
// clang-format on

namespace {

constexpr Integer SheetInset = 4; // between the frame and the content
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

TCustomTabControl::~TCustomTabControl() {
    if (FImages) FImages->UnRegisterChanges(FImageChangeLink.get());
}

void TCustomTabControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETDLGCODE:
        inherited::Dispatch(Message);
        Message.Result |= DLGC_WANTARROWS;
        return;
    case CM_DIALOGKEY:
        CMDialogKey(Message);
        return;
    case CM_DESIGNHITTEST: {
        // In the designer the tabs and their arrows still turn the pages.
        const TPoint p = TWMMouse(Message).Pos();
        Message.Result = IndexOfTabAt(p.X, p.Y) >= 0 || PtInRect(ScrollButtonRect(false), p) ||
                         PtInRect(ScrollButtonRect(true), p);
        return;
    }
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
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
    if (static_cast<Word>(Message.WParam) == VK_TAB && GetKeyState(VK_CONTROL) < 0 && focused &&
        ContainsControl(focused) && TabCount() > 0 && !IsDesigning()) {
        SelectNextTab(GetKeyState(VK_SHIFT) >= 0);
        Message.Result = 1;
        return;
    }
    inherited::Dispatch(Message);
}

// ---------------------------------------------------------------- properties

void TCustomTabControl::SetTabIndex(Integer Value) {
    if (IsLoading()) {
        FTabIndex = Value;
        return;
    }
    Value = std::clamp(Value, -1, TabCount() - 1);
    if (Value == FTabIndex) return;
    ApplyTabIndex(Value);
}

bool TCustomTabControl::ApplyTabIndex(Integer Value) {
    FTabIndex = Value;
    ScrollTo(Value);
    Invalidate();
    return true;
}

void TCustomTabControl::SetTabHeight(Integer Value) {
    Value = std::max(0, Value);
    if (FTabHeight == Value) return;
    FTabHeight = Value;
    TabsChanged();
}

void TCustomTabControl::SetTabWidth(Integer Value) {
    Value = std::max(0, Value);
    if (FTabWidth == Value) return;
    FTabWidth = Value;
    TabsChanged();
}

void TCustomTabControl::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    if (FImages) {
        FImages->UnRegisterChanges(FImageChangeLink.get());
        FImages->RemoveFreeNotification(this);
    }
    FImages = Value;
    if (FImages) {
        FImages->RegisterChanges(FImageChangeLink.get());
        FImages->FreeNotification(this);
    }
    if (!IsDestroying()) TabsChanged();
}

void TCustomTabControl::ImageListChange(TObject*) { TabsChanged(); }

void TCustomTabControl::Notification(TComponent* AComponent, TOperation Operation) {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == FImages) SetImages(nullptr);
}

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

bool TCustomTabControl::UserSelectTab(Integer Index) {
    if (Index < 0 || Index >= TabCount() || Index == FTabIndex) return false;
    if (!CanChange() || !ApplyTabIndex(Index)) return false;
    Change();
    return true;
}

void TCustomTabControl::SelectNextTab(bool GoForward) {
    const Integer n = TabCount();
    if (n == 0) return;
    const Integer from = FTabIndex < 0 ? (GoForward ? -1 : 0) : FTabIndex;
    UserSelectTab(((from + (GoForward ? 1 : -1)) % n + n) % n);
}

// ---------------------------------------------------------------- geometry

Integer TCustomTabControl::RowHeight() {
    if (TabCount() == 0) return 0;
    if (FTabHeight > 0) return FTabHeight + TabRaise;
    Canvas()->Font()->Assign(Font());
    const Integer text = Canvas()->TextHeight("Wg") + ScaleToScreen(6);
    return std::max(text, FImages ? FImages->Height() + ScaleToScreen(4) : 0) + TabRaise;
}

Integer TCustomTabControl::TabExtent(Integer Index) {
    if (FTabWidth > 0) return FTabWidth;
    Canvas()->Font()->Assign(Font());
    const Integer image = FImages && TabImage(Index) >= 0 ? FImages->Width() + 4 : 0;
    return Canvas()->TextWidth(TabCaption(Index)) + image + ScaleToScreen(12);
}

bool TCustomTabControl::Scrolling() {
    Integer total = 2;
    for (Integer i = 0, n = TabCount(); i < n; ++i)
        total += TabExtent(i);
    return total > Width() - 2;
}

TRect TCustomTabControl::ScrollButtonRect(bool Forward) {
    if (!Scrolling()) return {};
    const Integer size = std::max(1, RowHeight() - TabRaise - 2);
    const Integer right = Width() - (Forward ? 0 : size);
    return Rect(right - size, TabRaise, right, TabRaise + size);
}

TRect TCustomTabControl::TabRect(Integer Index) {
    if (Index < FFirstTab || Index >= TabCount()) return {};
    const Integer limit = Scrolling() ? ScrollButtonRect(false).Left : Width();
    Integer x = 2;
    for (Integer i = FFirstTab; i < Index; ++i)
        x += TabExtent(i);
    const Integer h = RowHeight();
    TRect r = Rect(x, TabRaise, x + TabExtent(Index), h);
    if (r.Left >= limit) return {};
    r.Right = std::min(r.Right, limit);
    if (Index == FTabIndex) {
        InflateRect(r, 2, 0);
        r.Top = 0;
        r.Bottom += 1;
    }
    return r;
}

Integer TCustomTabControl::IndexOfTabAt(Integer X, Integer Y) {
    // The selected tab first: it overlaps its neighbours.
    if (FTabIndex >= 0 && PtInRect(TabRect(FTabIndex), Point(X, Y))) return FTabIndex;
    for (Integer i = FFirstTab, n = TabCount(); i < n; ++i)
        if (PtInRect(TabRect(i), Point(X, Y))) return i;
    return -1;
}

void TCustomTabControl::ScrollTo(Integer Index) {
    if (Index < 0 || !Scrolling()) {
        if (!Scrolling()) FFirstTab = 0;
        return;
    }
    if (Index < FFirstTab) FFirstTab = Index;
    // Forward until the tab shows whole.
    const Integer limit = ScrollButtonRect(false).Left;
    while (FFirstTab < Index) {
        Integer x = 2;
        for (Integer i = FFirstTab; i <= Index; ++i)
            x += TabExtent(i);
        if (x <= limit) break;
        ++FFirstTab;
    }
}

TRect TCustomTabControl::DisplayRect() {
    TRect r = ClientRect();
    r.Top = RowHeight();
    InflateRect(r, -SheetInset, -SheetInset);
    if (r.Bottom < r.Top) r.Bottom = r.Top;
    if (r.Right < r.Left) r.Right = r.Left;
    return r;
}

void TCustomTabControl::AlignControls(TControl* AControl, TRect& Rect) {
    Rect = DisplayRect();
    inherited::AlignControls(AControl, Rect);
}

void TCustomTabControl::Resize() {
    inherited::Resize();
    if (!Scrolling()) FFirstTab = 0;
    ScrollTo(FTabIndex);
}

// ---------------------------------------------------------------- keys and mouse

void TCustomTabControl::KeyDown(Word& Key, TShiftState Shift) {
    inherited::KeyDown(Key, Shift);
    const Integer n = TabCount();
    if (Key == 0 || n == 0) return;
    switch (Key) {
    case VK_LEFT:
    case VK_UP:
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
        if (PtInRect(ScrollButtonRect(false), p)) {
            FFirstTab = std::max(0, FFirstTab - 1);
            Invalidate();
        } else if (PtInRect(ScrollButtonRect(true), p)) {
            // Forward while the last tab is not yet whole.
            Integer right = 2;
            for (Integer i = FFirstTab, n = TabCount(); i < n; ++i)
                right += TabExtent(i);
            if (right > ScrollButtonRect(false).Left) ++FFirstTab;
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
        if (hot != FHot) {
            FHot = hot;
            Invalidate();
        }
    }
    inherited::MouseMove(Shift, X, Y);
}

void TCustomTabControl::DoEnter() {
    inherited::DoEnter();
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
    const Integer rowHeight = RowHeight();
    TRect frame = client;
    frame.Top = std::max(0, rowHeight - 1);
    TControlLook::DrawFrame(c, frame, look.Line());

    const Integer n = TabCount();
    auto drawTab = [&](Integer i) {
        const TRect r = TabRect(i);
        if (IsRectEmpty(r)) return;
        const bool selected = i == FTabIndex;
        const TLookState state = !enabled    ? TLookState::Disabled
                                 : i == FHot ? TLookState::Hot
                                             : TLookState::Normal;
        c.Brush()->SetColor(selected ? face : look.Button(state).Face);
        c.FillRect(r);
        TControlLook::DrawFrame(c, r, look.Line());
        if (selected) {
            // Open towards the page, with the accent along the top.
            c.Brush()->SetColor(face);
            c.FillRect(Rect(r.Left + 1, r.Bottom - 1, r.Right - 1, r.Bottom + 1));
            c.Brush()->SetColor(enabled ? look.Highlight() : look.Line());
            c.FillRect(Rect(r.Left, r.Top, r.Right, r.Top + 2));
        }
        TRect text = r;
        text.Top += selected ? 2 : 0;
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
        TRect caption = text;
        c.DrawText(TabCaption(i), caption,
                   DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS);
        if (selected && Focused() && !IsDesigning()) {
            InflateRect(text, -3, -3);
            TControlLook::DrawFocus(c, text);
        }
    };
    const bool scrolling = Scrolling();
    const TRect back = ScrollButtonRect(false);
    if (!scrolling || c.PushClip(Rect(0, 0, back.Left, rowHeight + 1))) {
        for (Integer i = FFirstTab; i < n; ++i)
            if (i != FTabIndex) drawTab(i);
        if (FTabIndex >= 0) drawTab(FTabIndex);
        if (scrolling) c.PopClip();
    }
    if (scrolling) {
        const TLookState state = enabled ? TLookState::Normal : TLookState::Disabled;
        for (bool forward : {false, true}) {
            const TRect r = ScrollButtonRect(forward);
            look.DrawButton(c, r, state, false);
            TControlLook::DrawArrow(c, r, forward ? TArrowDirection::Right : TArrowDirection::Left,
                                    look.Button(state).Glyph);
        }
    }
}

// ---------------------------------------------------------------- TTabControl

TTabControl::TTabControl(TComponent* AOwner)
    : TCustomTabControl(AOwner), FTabs(std::make_unique<TStringList>()) {
    FTabs->SetOnChange([this](TObject*) { TabsChanged(); });
}

TTabControl::~TTabControl() { FTabs->SetOnChange(nullptr); }

void TTabControl::Loaded() {
    inherited::Loaded();
    FTabIndex = std::clamp(FTabIndex, -1, TabCount() - 1);
    TabsChanged();
}

} // namespace vcl
