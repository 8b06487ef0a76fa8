/*
 * Keeps a list of sheets, shows the active one and hides the rest. A sheet joins or leaves through
 * SetParent, which calls RemovePage on the old page control and InsertPage on the new one. FPages
 * holds the page order and FActivePage the choice; the tab index of the base class is derived from
 * them by UpdateTabIndex, and positions among tabs skip sheets whose FTabVisible is false. A new
 * choice runs through SetActivePage and then ShowActivePage, which moves the focus, switches
 * visibility and runs the events. While a form loads the choice is just recorded, and Loaded
 * applies it.
 */
#include "vcl/comctrls/PageControl.h"

#include "vcl/forms/CustomForm.h"

#include <algorithm>

namespace vcl {

// clang-format off
// A sheet's bounds follow its page control, so a form does not store them.
VCL_IMPLEMENT_CLASS(TTabSheet, "TTabSheet",
    .Publish("Left").Stored(false)
    .Publish("Top").Stored(false)
    .Publish("Width").Stored(false)
    .Publish("Height").Stored(false)
    .Publish({"Caption", "DragCursor", "DragKind", "DragMode", "Enabled", "Font"})
    .Property("ImageIndex", &TTabSheet::ImageIndex, &TTabSheet::SetImageIndex).Default(-1)
    .Property("PageIndex", &TTabSheet::PageIndex, &TTabSheet::SetPageIndex).Stored(false)
    .Publish({"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"})
    .Property("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible).Default(true)
    .Publish({"OnEnter", "OnExit"})
    .Property("OnHide", &TTabSheet::OnHide, &TTabSheet::SetOnHide)
    .Publish({"OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseEnter",
              "OnMouseLeave", "OnMouseMove", "OnMouseUp", "OnStartDrag", "OnResize"})
    .Property("OnShow", &TTabSheet::OnShow, &TTabSheet::SetOnShow))

VCL_IMPLEMENT_CLASS(TPageControl, "TPageControl",
    .Property("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage)
    .Publish({"Align", "Anchors", "Constraints", "DragCursor", "DragKind", "DragMode"})
    .Property("HotTrack", &TPageControl::HotTrack, &TPageControl::SetHotTrack).Default(false)
    .Property("Images", &TPageControl::Images, &TPageControl::SetImages)
    .Property("MultiLine", &TPageControl::MultiLine, &TPageControl::SetMultiLine).Default(false)
    .Publish({"Enabled", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "Touch",
              "Visible", "TabOrder"})
    .Publish("TabStop").Default(true)
    .Property("TabHeight", &TPageControl::TabHeight, &TPageControl::SetTabHeight).Default(0)
    .Property("TabPosition", &TPageControl::TabPosition, &TPageControl::SetTabPosition)
        .Default(TTabPosition::tpTop)
    .Property("TabWidth", &TPageControl::TabWidth, &TPageControl::SetTabWidth).Default(0)
    .Property("OnChange", &TPageControl::OnChange, &TPageControl::SetOnChange)
    .Property("OnChanging", &TPageControl::OnChanging, &TPageControl::SetOnChanging)
    .Publish({"OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnDragDrop", "OnDragOver",
              "OnEndDrag", "OnMouseDown", "OnMouseEnter", "OnMouseLeave", "OnMouseMove",
              "OnMouseUp", "OnStartDrag", "OnResize"})
    .Method("SelectNextPage", &TPageControl::SelectNextPage))
// clang-format on

// ---------------------------------------------------------------- TTabSheet

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
    SetControlStyle(ControlStyle() + TControlStyle{TControlStyleFlag::csAcceptsControls});
    SetAlign(TAlign::alClient);
    SetColor(clBtnFace);
    // With ParentColor off the sheet keeps clBtnFace whatever colour its parent has.
    SetParentColor(false);
    // Hidden until its page control shows it.
    SetVisible(false);
}

TTabSheet::~TTabSheet() {
    // The sheet must leave the list here, or FPages and FActivePage would keep a pointer to a
    // destroyed object.
    if (FPageControl) FPageControl->RemovePage(this);
    FPageControl = nullptr;
}

void TTabSheet::SetParent(TWinControl* AParent) {
    // The base class goes first, so the sheet is already a child of the new control when
    // InsertPage shows or hides it.
    inherited::SetParent(AParent);
    auto* control = dynamic_cast<TPageControl*>(AParent);
    // Setting the same parent again stops here, so a sheet is not listed twice. A parent that is
    // no page control gives null, and the sheet then just leaves its old pages.
    if (control == FPageControl) return;
    if (FPageControl) FPageControl->RemovePage(this);
    // This has to be set before InsertPage, because SetActivePage refuses a sheet whose
    // FPageControl is another control.
    FPageControl = control;
    if (control) control->InsertPage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) { SetParent(Value); }

void TTabSheet::Dispatch(TMessage& Message) {
    inherited::Dispatch(Message);
    // The caption is the text of the tab, so the tab row has to follow a change of it.
    if (Message.Msg == CM_TEXTCHANGED && FPageControl) FPageControl->TabsChanged();
}

Integer TTabSheet::PageIndex() const {
    if (!FPageControl) return FPendingPageIndex;
    const auto& pages = FPageControl->FPages;
    return static_cast<Integer>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageIndex(Integer Value) {
    // Without a page control the index is kept for InsertPage to use; with one the sheet moves at
    // once.
    if (FPageControl)
        FPageControl->MovePage(this, Value);
    else
        FPendingPageIndex = Value;
}

// Counts just the sheets that have a tab. With pages A, B and C, and B without a tab, C has
// PageIndex 2 but TabIndex 1, and B gives -1.
Integer TTabSheet::TabIndex() const {
    if (!FPageControl || !FTabVisible) return -1;
    const auto tabs = FPageControl->TabSheets();
    return static_cast<Integer>(std::find(tabs.begin(), tabs.end(), this) - tabs.begin());
}

void TTabSheet::SetTabVisible(bool Value) {
    if (FTabVisible == Value) return;
    FTabVisible = Value;
    if (FPageControl) {
        // Hiding a tab before the active one shifts its index: with A, B and C and C active,
        // hiding A takes it from 2 to 1. If the active sheet loses its own tab it stays the active
        // page, with tab index -1.
        FPageControl->UpdateTabIndex();
        FPageControl->TabsChanged();
    }
}

void TTabSheet::SetImageIndex(Integer Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    if (FPageControl) FPageControl->TabsChanged();
}

// ---------------------------------------------------------------- TPageControl

TPageControl::TPageControl(TComponent* AOwner) : TCustomTabControl(AOwner) {}

TPageControl::~TPageControl() {
    // The sheets leave while the page list still exists, and no other page shows.
    SetComponentState(TComponentStateFlag::csDestroying, true);
    // The destructor of a sheet calls back into RemovePage, which during destruction drops the
    // sheet from FPages and stops before it would pick another page or refresh the tabs.
    DestroyChildren();
}

TTabSheet* TPageControl::Pages(Integer Index) const {
    if (Index < 0 || Index >= PageCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FPages[static_cast<std::size_t>(Index)];
}

// Built anew at each call, so the result goes stale when pages move or tabs are hidden. Its
// positions are tab indexes, not page indexes.
std::vector<TTabSheet*> TPageControl::TabSheets() const {
    std::vector<TTabSheet*> v;
    for (TTabSheet* p : FPages)
        if (p->FTabVisible) v.push_back(p);
    return v;
}

Integer TPageControl::TabCount() { return static_cast<Integer>(TabSheets().size()); }

// Index counts tabs and must lie in 0..TabCount() - 1; nothing here checks it. The same holds for
// TabImage.
String TPageControl::TabCaption(Integer Index) {
    return TabSheets()[static_cast<std::size_t>(Index)]->Caption();
}

Integer TPageControl::TabImage(Integer Index) {
    return TabSheets()[static_cast<std::size_t>(Index)]->FImageIndex;
}

void TPageControl::InsertPage(TTabSheet* Page) {
    FPages.push_back(Page);
    // An index read before the sheet had a control is used once and then reset, so a later move to
    // another control puts the sheet at the end. With pages A and B and a pending 0, the sheet is
    // added at 2 and then moved to the front.
    if (Page->FPendingPageIndex >= 0) {
        const Integer index = Page->FPendingPageIndex;
        Page->FPendingPageIndex = -1;
        MovePage(Page, index);
    }
    // The first sheet with a tab becomes active by itself. During loading neither branch runs,
    // since the active page may still be read from the form.
    if (!FActivePage && !IsLoading() && !Page->IsLoading() && Page->FTabVisible)
        SetActivePage(Page);
    else if (Page != FActivePage && !IsLoading())
        Page->SetVisible(false);
    UpdateTabIndex();
    TabsChanged();
}

void TPageControl::RemovePage(TTabSheet* Page) {
    auto it = std::find(FPages.begin(), FPages.end(), Page);
    if (it == FPages.end()) return;
    // The page after it takes over, as after closing a tab.
    TTabSheet* next = FActivePage == Page ? FindNextPage(Page, true, true) : nullptr;
    // The successor was looked up before this, because FindNextPage starts from the place of Page
    // in the list.
    FPages.erase(it);
    if (FActivePage == Page) {
        // Cleared before SetActivePage, so that ShowActivePage gets no previous page and neither
        // hides the leaving sheet nor runs its OnHide.
        FActivePage = nullptr;
        // The search comes round to Page itself when no other sheet has a tab; then no page stays
        // active.
        if (next != Page && !IsDestroying()) SetActivePage(next);
    }
    if (IsDestroying()) return;
    UpdateTabIndex();
    TabsChanged();
}

void TPageControl::MovePage(TTabSheet* Page, Integer Index) {
    auto it = std::find(FPages.begin(), FPages.end(), Page);
    if (it == FPages.end()) return;
    FPages.erase(it);
    // Clamped after the erase, so Index is the final place. With A, B and C, moving A to 2 gives
    // B, C, A; 9 gives the same, and -1 puts it first.
    Index = std::clamp(Index, 0, PageCount());
    FPages.insert(FPages.begin() + Index, Page);
    UpdateTabIndex();
    TabsChanged();
}

void TPageControl::SetActivePage(TTabSheet* Page) {
    // Null passes this test and leaves the control with no page shown.
    if (Page && Page->FPageControl != this) return;
    if (Page == FActivePage) return;
    TTabSheet* previous = FActivePage;
    FActivePage = Page;
    if (IsLoading()) return;
    ShowActivePage(previous);
}

void TPageControl::ShowActivePage(TTabSheet* Previous) {
    // The focus may not stay on a page that goes out of sight; on a form not shown
    // yet this only changes what it will focus.
    if (Previous) {
        // The focus goes to the page control itself while Previous is still visible, before the
        // steps below hide it.
        TCustomForm* form = GetParentForm(this);
        TWinControl* focused = form ? form->ActiveControl() : nullptr;
        if (focused && Previous->ContainsControl(focused) && CanFocus())
            form->SetActiveControl(this);
    }
    // The new page appears before the old one goes, so OnShow runs ahead of OnHide.
    if (FActivePage) {
        FActivePage->BringToFront();
        FActivePage->SetVisible(true);
        if (FActivePage->FOnShow) FActivePage->FOnShow(FActivePage);
    }
    // The two differ on entry, so they can be equal here only if code run above, such as an OnShow
    // handler, made Previous active again; it must then stay visible.
    if (Previous && Previous != FActivePage) {
        Previous->SetVisible(false);
        if (Previous->FOnHide) Previous->FOnHide(Previous);
    }
    UpdateTabIndex();
    Realign();
}

Integer TPageControl::ActivePageIndex() const {
    return FActivePage ? FActivePage->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(Integer Value) {
    // An index outside the pages leaves no page active, where Pages would raise.
    SetActivePage(Value >= 0 && Value < PageCount() ? Pages(Value) : nullptr);
}

bool TPageControl::ApplyTabIndex(Integer Value) {
    // Turns a tab index into a sheet. With B lacking a tab among A, B and C, index 1 means C; an
    // index past the tabs leaves no page active.
    const auto tabs = TabSheets();
    SetActivePage(Value >= 0 && Value < static_cast<Integer>(tabs.size())
                      ? tabs[static_cast<std::size_t>(Value)]
                      : nullptr);
    return FTabIndex == Value;
}

void TPageControl::UpdateTabIndex() {
    const Integer index = FActivePage ? FActivePage->TabIndex() : -1;
    if (index == FTabIndex) return;
    // Calls the base version, because the override above would lead back into SetActivePage.
    inherited::ApplyTabIndex(index);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurPage, bool GoForward,
                                      bool CheckTabVisible) const {
    const Integer n = PageCount();
    if (n == 0) return nullptr;
    auto it = std::find(FPages.begin(), FPages.end(), CurPage);
    // A CurPage that is null or not listed starts just outside the row: going forward from n - 1
    // the first page looked at is 0, going back from 0 it is the last.
    Integer start =
        it == FPages.end() ? (GoForward ? n - 1 : 0) : static_cast<Integer>(it - FPages.begin());
    // The added n keeps the remainder positive: with three pages, one step back from 0 gives -1,
    // then 2. The last step lands on the starting page, so a listed CurPage can itself be the
    // result.
    for (Integer step = 1; step <= n; ++step) {
        TTabSheet* p =
            FPages[static_cast<std::size_t>(((start + (GoForward ? step : -step)) % n + n) % n)];
        if (!CheckTabVisible || p->FTabVisible) return p;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward, bool CheckTabVisible) {
    TTabSheet* page = FindNextPage(FActivePage, GoForward, CheckTabVisible);
    // CanChange is asked only once there is another page to go to, and before anything has
    // changed.
    if (!page || page == FActivePage || !CanChange()) return;
    SetActivePage(page);
    Change();
}

void TPageControl::Loaded() {
    inherited::Loaded();
    // InsertPage and SetActivePage left visibility alone while loading, so it is settled here for
    // the whole list. The null below means no page was shown before: no focus moves and no OnHide
    // runs.
    for (TTabSheet* p : FPages)
        if (p != FActivePage) p->SetVisible(false);
    ShowActivePage(nullptr);
    TabsChanged();
}

void TPageControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    // The order comes from FPages and not from the child controls, whose order BringToFront
    // changes whenever a page is shown.
    for (TTabSheet* p : FPages)
        if (p->Owner() == Root) Proc(p);
    // Anything else placed on the control, after the pages.
    for (Integer i = 0; i < ControlCount(); ++i) {
        TControl* c = Controls(i);
        if (c->Owner() == Root && !dynamic_cast<TTabSheet*>(c) &&
            !c->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent))
            Proc(c);
    }
}

} // namespace vcl
