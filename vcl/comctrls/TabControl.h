// TCustomTabControl and TTabControl: a row of tabs above a display area. The
// user picks a tab with the mouse, with Left and Right while the control has
// the focus, or with Ctrl+Tab from anywhere inside it; OnChanging may refuse,
// OnChange follows. Tabs that do not fit scroll behind two arrow buttons.
// Setting TabIndex from code runs neither event.
#pragma once

#include "vcl/Controls.h"
#include "vcl/ImgList.h"
#include "vcl/classes/Strings.h"

#include <vector>

namespace vcl {

using TTabChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;

// The side the tabs stand on; side tabs stack downwards with level captions.
enum class TTabPosition : std::uint8_t { tpTop, tpBottom, tpLeft, tpRight };
VCL_DECLARE_TYPEINFO(TTabPosition);

class TCustomTabControl : public TCustomControl {
    VCL_CLASS(TCustomTabControl, TCustomControl)
public:
    explicit TCustomTabControl(TComponent* AOwner);
    ~TCustomTabControl() override;

    void Dispatch(TMessage& Message) override;

    // The selected tab, -1 for none.
    Integer TabIndex() const { return FTabIndex; }
    void SetTabIndex(Integer Value);
    // Tabs under the mouse light up.
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value) { FHotTrack = Value; }
    // 0: tabs as tall as their text (and as wide).
    Integer TabHeight() const { return FTabHeight; }
    void SetTabHeight(Integer Value);
    Integer TabWidth() const { return FTabWidth; }
    void SetTabWidth(Integer Value);
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition Value);
    // Tabs that do not fit wrap into more rows instead of scrolling.
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool Value);
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* Value);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& Value) { FOnChange = Value; }
    const TTabChangingEvent& OnChanging() const { return FOnChanging; }
    void SetOnChanging(const TTabChangingEvent& Value) { FOnChanging = Value; }

    // Where the tabs' content goes, inside the frame below the tabs.
    virtual TRect DisplayRect();
    // Tab Index's rectangle in client coordinates, empty when scrolled away.
    TRect TabRect(Integer Index);
    // The tab at (X, Y), or -1.
    Integer IndexOfTabAt(Integer X, Integer Y);
    // The first tab shown when the tabs scroll.
    Integer FirstTab() const { return FFirstTab; }
    // The arrow buttons that scroll the tabs, empty while every tab fits.
    TRect ScrollButtonRect(bool Forward);

protected:
    // What the tabs are: their number, captions and images. Not abstract: a
    // control asks while it is being built and torn down.
    virtual Integer TabCount() { return 0; }
    virtual String TabCaption(Integer) { return {}; }
    virtual Integer TabImage(Integer) { return -1; }
    // Applies a new tab index (code and user alike); true when it took.
    virtual bool ApplyTabIndex(Integer Value);
    virtual bool CanChange();
    virtual void Change();
    // A user's choice of tab: asks OnChanging, applies, runs OnChange.
    bool UserSelectTab(Integer Index);
    // The tabs or their captions changed.
    void TabsChanged();
    void SelectNextTab(bool GoForward);

    void Paint() override;
    void AlignControls(TControl* AControl, TRect& Rect) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void CMDialogKey(TMessage& Message);

    Integer FTabIndex = -1;

private:
    bool Vertical() const;
    // Tab geometry: a tab's height with its text, its width with its caption,
    // its length along the strip of tabs, and the strip's thickness across.
    Integer TextTabHeight();
    Integer TabExtent(Integer Index);
    Integer TabLength(Integer Index);
    Integer RowThickness();
    // Each tab's row: 0 for all of them unless MultiLine.
    std::vector<Integer> TabRows();
    Integer StripThickness();
    // Along From..To of the strip, Across from the outer edge, in client coordinates.
    TRect Band(Integer From, Integer To, Integer AcrossFrom, Integer AcrossTo) const;
    bool Scrolling();
    // Where the tabs stop along the strip: the arrows, or the end.
    Integer TabsEnd();
    bool LastTabShows(Integer First);
    void ScrollTo(Integer Index);
    void ImageListChange(TObject* Sender);

    bool FHotTrack = false;
    Integer FTabHeight = 0;
    Integer FTabWidth = 0;
    TTabPosition FTabPosition = TTabPosition::tpTop;
    bool FMultiLine = false;
    Integer FFirstTab = 0;
    Integer FHot = -1;
    TCustomImageList* FImages = nullptr;
    std::unique_ptr<TChangeLink> FImageChangeLink;
    TNotifyEvent FOnChange;
    TTabChangingEvent FOnChanging;
};

// Tabs from a string list; the controls inside the display area stay the same
// for every tab, and the application shows what the tab stands for.
class TTabControl : public TCustomTabControl {
    VCL_CLASS(TTabControl, TCustomTabControl)
public:
    explicit TTabControl(TComponent* AOwner);
    ~TTabControl() override;

    TStrings* Tabs() const { return FTabs.get(); }
    void SetTabs(TStrings* Value) { FTabs->Assign(Value); }

protected:
    Integer TabCount() override { return FTabs->Count(); }
    String TabCaption(Integer Index) override { return FTabs->Strings(Index); }
    void Loaded() override;

private:
    std::unique_ptr<TStringList> FTabs;
};

} // namespace vcl
