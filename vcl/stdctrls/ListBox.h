// TCustomListBox and TListBox: a list of strings to choose from, in one
// scrolling column or in several columns side by side, with one or many
// selected items. Sorted keeps the items in order; OnClick runs when the user
// changes the selection.
#pragma once

#include "vcl/Controls.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/ListItems.h"
#include "vcl/stdctrls/ListLayout.h"
#include "vcl/stdctrls/ScrollBar.h"

#include <memory>

namespace vcl {

class TCustomListBox : public TCustomControl {
    VCL_CLASS(TCustomListBox, TCustomControl)
public:
    explicit TCustomListBox(TComponent* AOwner);
    ~TCustomListBox() override;

    void Dispatch(TMessage& Message) override;

    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    Integer Count() const { return FItems->Count(); }
    // The selected item, or with MultiSelect the item with the focus; -1 for none.
    Integer ItemIndex() const { return FItems->ItemIndex(); }
    void SetItemIndex(Integer Value);
    // Setting it sorts the items at once.
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool Value);
    bool MultiSelect() const { return FItems->MultiSelect(); }
    void SetMultiSelect(bool Value);
    // With MultiSelect: Shift selects ranges and Ctrl adds single items (on by
    // default); off, every click toggles one item.
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
    // Raise EStringListError "List index out of bounds (N)" for a bad index.
    bool Selected(Integer Index) const { return FItems->Selected(Index); }
    void SetSelected(Integer Index, bool Value) { FItems->SetSelected(Index, Value); }
    Integer SelCount() const { return FItems->SelCount(); }
    void ClearSelection() { FItems->ClearSelection(); }
    void SelectAll();
    // 0: one column that scrolls vertically; n: n columns side by side.
    Integer Columns() const { return FColumns; }
    void SetColumns(Integer Value);
    // The first visible item.
    Integer TopIndex() const { return FTopIndex; }
    void SetTopIndex(Integer Value);
    // The height of one item; it follows the font.
    Integer ItemHeight() const;
    void SetItemHeight(Integer) {}
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    // Highlights the item under the mouse instead of the selection (the
    // drop-down list of a combo box does this); HotIndex is that item.
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool Value) { FHotTrack = Value; }
    Integer HotIndex() const { return FHot; }
    void SetHotIndex(Integer Value);

    // The item at P (client coordinates); with Existing false, -1 only beside the items.
    Integer ItemAtPos(const TPoint& P, bool Existing);
    TRect ItemRect(Integer Index);

    void Clear() { FItems->Clear(); }

protected:
    // The user changed the selection: raises OnClick.
    virtual void SelectionChangedByUser();
    void Paint() override;
    virtual void DrawItem(TCanvas& C, Integer Index, const TRect& R, bool Selected);
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void KeyDown(Word& Key, TShiftState Shift) override;
    void KeyPress(Char& Key) override;
    bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
    bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;

    // Where the items are, in the client area inside the border and the bar.
    TListLayout Layout();
    TRect ListRect();
    // Makes Index current as a user's action would, with the shift keys of
    // that action; runs SelectionChangedByUser when something changed.
    void UserSelect(Integer Index, TShiftState Shift, bool Toggle);
    void MakeVisible(Integer Index);
    bool OnScrollBar(const TPoint& P);
    void Loaded() override;
    // After every change of the items.
    virtual void ItemsChanged();

private:
    TScrollBarBox& Bar();
    void UpdateBar();

    std::unique_ptr<TListItems> FItems;
    TScrollBarBox FBar;
    bool FBarPressed = false;
    TScrollBarBox::TPart FPartPressed = TScrollBarBox::TPart::None;
    Integer FColumns = 0;
    Integer FTopIndex = 0;
    Integer FAnchor = -1; // where Shift ranges start
    Integer FHot = -1;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    bool FExtendedSelect = true;
    bool FHotTrack = false;
    bool FMouseSelecting = false;
    bool FSelectionTouched = false;
    Integer FPendingItemIndex = -1; // read from a form before the items
};

class TListBox : public TCustomListBox {
    VCL_CLASS(TListBox, TCustomListBox)
public:
    explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

} // namespace vcl
