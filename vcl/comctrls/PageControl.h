// TTabSheet and TPageControl: pages of controls, one shown at a time under
// its tab. The sheets are the page control's children, in PageIndex order;
// a sheet with TabVisible false keeps its place but has no tab. Setting
// ActivePage from code runs no event; the user's choice (a click, the arrows,
// Ctrl+Tab) asks OnChanging and then runs OnChange.
#pragma once

#include "vcl/comctrls/TabControl.h"

#include <vector>

namespace vcl {

class TPageControl;

class TTabSheet : public TWinControl {
    VCL_CLASS(TTabSheet, TWinControl)
public:
    explicit TTabSheet(TComponent* AOwner);
    ~TTabSheet() override;

    // Joins (or leaves, with null) a page control, at the end of its pages.
    TPageControl* PageControl() const { return FPageControl; }
    void SetPageControl(TPageControl* Value);
    // The place among the page control's pages.
    Integer PageIndex() const;
    void SetPageIndex(Integer Value);
    // The place among the tabs shown, -1 without a tab.
    Integer TabIndex() const;
    bool TabVisible() const { return FTabVisible; }
    void SetTabVisible(bool Value);
    Integer ImageIndex() const { return FImageIndex; }
    void SetImageIndex(Integer Value);

    const TNotifyEvent& OnShow() const { return FOnShow; }
    void SetOnShow(const TNotifyEvent& Value) { FOnShow = Value; }
    const TNotifyEvent& OnHide() const { return FOnHide; }
    void SetOnHide(const TNotifyEvent& Value) { FOnHide = Value; }

    void SetParent(TWinControl* AParent) override;
    void Dispatch(TMessage& Message) override;

private:
    friend class TPageControl;
    TPageControl* FPageControl = nullptr;
    bool FTabVisible = true;
    Integer FImageIndex = -1;
    Integer FPendingPageIndex = -1; // read from a form before the sheet joins its pages
    TNotifyEvent FOnShow;
    TNotifyEvent FOnHide;
};

class TPageControl : public TCustomTabControl {
    VCL_CLASS(TPageControl, TCustomTabControl)
public:
    explicit TPageControl(TComponent* AOwner);
    ~TPageControl() override;

    Integer PageCount() const { return static_cast<Integer>(FPages.size()); }
    // Raises EListError for an index outside the pages.
    TTabSheet* Pages(Integer Index) const;
    TTabSheet* ActivePage() const { return FActivePage; }
    // Shows Page and hides the one before; a sheet of another control is refused.
    void SetActivePage(TTabSheet* Page);
    Integer ActivePageIndex() const;
    void SetActivePageIndex(Integer Value);
    // The page after (or before) CurPage, round the end; with CheckTabVisible
    // only pages that have a tab. Null when there is none.
    TTabSheet* FindNextPage(TTabSheet* CurPage, bool GoForward, bool CheckTabVisible) const;
    // The user's way to the next page: asks OnChanging, runs OnChange.
    void SelectNextPage(bool GoForward, bool CheckTabVisible = true);

    // Streaming lists the sheets in page order.
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

protected:
    Integer TabCount() override;
    String TabCaption(Integer Index) override;
    Integer TabImage(Integer Index) override;
    bool ApplyTabIndex(Integer Value) override;
    void Loaded() override;

private:
    friend class TTabSheet;
    void InsertPage(TTabSheet* Page);
    void RemovePage(TTabSheet* Page);
    void MovePage(TTabSheet* Page, Integer Index);
    // The sheets that have a tab, in order.
    std::vector<TTabSheet*> TabSheets() const;
    void UpdateTabIndex();
    void ShowActivePage(TTabSheet* Previous);

    std::vector<TTabSheet*> FPages;
    TTabSheet* FActivePage = nullptr;
};

} // namespace vcl
