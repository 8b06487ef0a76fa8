// TListView: items with a caption and sub-items, shown as a report (a row per
// item, a column per sub-item under column headers), as a list (captions in
// columns that scroll sideways) or as icons (captions in cells, row by row).
#pragma once

#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/stdctrls/Edit.h"
#include "vcl/stdctrls/ScrollBar.h"

#include <memory>
#include <vector>

namespace vcl {

class TCustomListView;
class TListViewItems;

enum class TViewStyle : std::uint8_t { vsIcon, vsSmallIcon, vsList, vsReport };
VCL_DECLARE_TYPEINFO(TViewStyle);

enum class TItemChange : std::uint8_t { ctText, ctImage, ctState };
VCL_DECLARE_TYPEINFO(TItemChange);

// A column of the report view.
class TListColumn : public TCollectionItem {
    VCL_CLASS(TListColumn, TCollectionItem)
public:
    explicit TListColumn(TCollection* Collection) : TCollectionItem(Collection) {}

    void Assign(const TPersistent* Source) override;

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    Integer Width() const { return FWidth; }
    void SetWidth(Integer Value);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment Value);

protected:
    String GetDisplayName() const override;

private:
    String FCaption;
    Integer FWidth = 50;
    TAlignment FAlignment = TAlignment::taLeftJustify;
};

class TListColumns : public TCollection {
    VCL_CLASS(TListColumns, TCollection)
public:
    explicit TListColumns(TCustomListView* Owner);

    TListColumn* Add() { return static_cast<TListColumn*>(inherited::Add()); }
    TListColumn* Items(Integer Index) const { return As<TListColumn>(inherited::Items(Index)); }
    TPersistent* GetOwner() const override;

protected:
    void Update(TCollectionItem* Item) override;

private:
    TCustomListView* FOwner;
};

// One item: its caption, the texts of the report's further columns, its state.
class TListItem : public TPersistent {
    VCL_CLASS(TListItem, TPersistent)
public:
    explicit TListItem(TListViewItems* Owner);
    ~TListItem() override;

    void Assign(const TPersistent* Source) override;

    TListViewItems* Owner() const { return FOwner; }
    TCustomListView* ListView() const;
    Integer Index() const;
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value);
    TStrings* SubItems() const { return FSubItems.get(); }
    void SetSubItems(TStrings* Value) { FSubItems->Assign(Value); }
    // Setting it from code raises OnSelectItem and OnChange as a click does.
    bool Selected() const { return FSelected; }
    void SetSelected(bool Value);
    // The item the keyboard works on; one at most.
    bool Focused() const;
    void SetFocused(bool Value);
    // Brings the item into view.
    void MakeVisible();

private:
    friend class TCustomListView;
    TListViewItems* FOwner;
    String FCaption;
    std::unique_ptr<TStringList> FSubItems;
    bool FSelected = false;
};

// The items of a list view, in order (TListItems is the list box's item store).
// Forms store them as one list, Items.Data:
// each item's caption, the number of its sub-items and their texts.
class TListViewItems : public TPersistent {
    VCL_CLASS(TListViewItems, TPersistent)
public:
    explicit TListViewItems(TCustomListView* Owner);
    ~TListViewItems() override;

    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    TPersistent* GetOwner() const override;

    TCustomListView* Owner() const { return FOwner; }
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // Raise EListError "List index out of bounds (N)" for a bad index.
    TListItem* Item(Integer Index) const;
    TListItem* operator[](Integer Index) const { return Item(Index); }
    TListItem* Add();
    TListItem* Insert(Integer Index);
    void Delete(Integer Index);
    void Clear();
    Integer IndexOf(const TListItem* Item) const;
    // Changes inside a bracket repaint once, when it ends.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

private:
    friend class TListItem;
    void Changed();

    TCustomListView* FOwner;
    std::vector<std::unique_ptr<TListItem>> FItems;
    Integer FUpdateCount = 0;
};

using TLVChangeEvent = TEvent<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVSelectItemEvent = TEvent<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVColumnClickEvent = TEvent<void(TObject* Sender, TListColumn* Column)>;

class TCustomListView : public TCustomControl {
    VCL_CLASS(TCustomListView, TCustomControl)
public:
    explicit TCustomListView(TComponent* AOwner);
    ~TCustomListView() override;

    void Dispatch(TMessage& Message) override;

    TListColumns* Columns() const { return FColumns.get(); }
    void SetColumns(TListColumns* Value) { FColumns->Assign(Value); }
    bool IsColumnsStored() const { return FColumns->Count() > 0; }
    TListViewItems* Items() const { return FItems.get(); }
    void SetItems(TListViewItems* Value) { FItems->Assign(Value); }
    TViewStyle ViewStyle() const { return FViewStyle; }
    void SetViewStyle(TViewStyle Value);
    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool Value);
    // A selected report row is highlighted across every column.
    bool RowSelect() const { return FRowSelect; }
    void SetRowSelect(bool Value);
    bool GridLines() const { return FGridLines; }
    void SetGridLines(bool Value);
    bool ShowColumnHeaders() const { return FShowColumnHeaders; }
    void SetShowColumnHeaders(bool Value);
    // Without the focus the selection shows only when this is off.
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    // Captions are not edited in place here: it is kept for the forms that store it.
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value) { FReadOnly = Value; }
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);

    // The first selected item, null for none; setting it selects that one alone.
    TListItem* Selected() const;
    void SetSelected(TListItem* Value);
    Integer SelCount() const;
    TListItem* ItemFocused() const { return FFocused; }
    void SetItemFocused(TListItem* Value);
    // The index of Selected, -1 for none.
    Integer ItemIndex() const;
    void SetItemIndex(Integer Value);
    void ClearSelection();
    void SelectAll();
    // The first item in view.
    Integer TopIndex();
    // The item at a client point, null beside every item.
    TListItem* GetItemAt(Integer X, Integer Y);
    // In client coordinates; empty when the item is out of view.
    TRect ItemRect(Integer Index);

    const TLVChangeEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TLVChangeEvent Value) { FOnChange = std::move(Value); }
    const TLVSelectItemEvent& OnSelectItem() const { return FOnSelectItem; }
    void SetOnSelectItem(TLVSelectItemEvent Value) { FOnSelectItem = std::move(Value); }
    const TLVColumnClickEvent& OnColumnClick() const { return FOnColumnClick; }
    void SetOnColumnClick(TLVColumnClickEvent Value) { FOnColumnClick = std::move(Value); }

protected:
    friend class TListItem;
    friend class TListViewItems;
    friend class TListColumns;

    virtual void Change(TListItem* Item, TItemChange Change);
    virtual void SelectItem(TListItem* Item, bool Selected);
    virtual void ColClick(TListColumn* Column);
    void ItemsChanged();

    void Paint() override;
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

private:
    // Where items stand in the current view style: lines of items that scroll
    // together (report rows, list columns, rows of icons).
    struct TLayout {
        TRect Area;           // the items' part of the client area
        bool Vertical = true; // lines run down (report, icons) or across (list)
        Integer PerLine = 1;  // items in one line
        Integer LineSize = 1; // a line's height (or a list column's width)
        Integer CellWidth = 1, CellHeight = 1;
        Integer Lines = 0;        // lines of all items
        Integer VisibleLines = 1; // lines wholly in view, at least one
    };
    TLayout Layout();
    Integer ItemHeight() const;
    Integer HeaderHeight() const;
    // The width of the list style's columns: the widest caption's.
    Integer ListColumnWidth() const;
    TRect HeaderRect();
    void ScrollTo(Integer Line);
    void UpdateBar(const TLayout& L);
    // Selects as a user's action does, with the shift keys of that action.
    void UserSelect(Integer Index, TShiftState Shift, bool Toggle);
    // Marks one item, raising the events when its state changes.
    void MarkSelected(TListItem* Item, bool Value);
    void MoveFocus(Integer Index, TShiftState Shift);
    void ItemDeleting(TListItem* Item);
    void DrawReport(TCanvas& C, const TLayout& L, bool Focused);
    void DrawItemCaption(TCanvas& C, const TRect& R, Integer Index, bool Focused,
                         TAlignment Alignment);
    Integer ColumnAtBorder(const TPoint& P);
    Integer ColumnAt(const TPoint& P);

    std::unique_ptr<TListColumns> FColumns;
    std::unique_ptr<TListViewItems> FItems;
    TViewStyle FViewStyle = TViewStyle::vsIcon;
    TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
    bool FMultiSelect = false;
    bool FRowSelect = false;
    bool FGridLines = false;
    bool FShowColumnHeaders = true;
    bool FHideSelection = true;
    bool FReadOnly = false;
    TListItem* FFocused = nullptr;
    Integer FAnchor = -1;
    Integer FTopLine = 0;
    TScrollBarBox FBar;
    bool FBarPressed = false;
    Integer FSizing = -1; // the column whose border is being dragged
    Integer FSizingFrom = 0;
    mutable Integer FListWidth = -1; // -1: to be measured
    TLVChangeEvent FOnChange;
    TLVSelectItemEvent FOnSelectItem;
    TLVColumnClickEvent FOnColumnClick;
};

class TListView : public TCustomListView {
    VCL_CLASS(TListView, TCustomListView)
public:
    explicit TListView(TComponent* AOwner) : TCustomListView(AOwner) {}
};

} // namespace vcl
