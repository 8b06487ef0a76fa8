// TListItems: the items of a list box or a combo box. Strings with objects,
// kept in order when sorted, and the selection: ItemIndex (the current item)
// and, in multi-select mode, a selected flag per item. Indexes follow their
// items through insertions, deletions and sorting.
#pragma once

#include "vcl/classes/Strings.h"

#include <functional>
#include <vector>

namespace vcl {

class TListItems : public TStrings {
    VCL_CLASS(TListItems, TStrings)
public:
    TListItems() = default;

    Integer Count() const override { return static_cast<Integer>(FItems.size()); }
    // As TStrings finds it, without copying every string it passes.
    Integer IndexOf(const String& S) const override;
    void Put(Integer Index, const String& S) override;
    void PutObject(Integer Index, TObject* AObject) override;
    // Sorted: into place, after equal strings.
    Integer AddObject(const String& S, TObject* AObject) override;
    // Sorted: into place whatever the index, so the list stays in order.
    void Insert(Integer Index, const String& S) override { InsertObject(Index, S, nullptr); }
    void InsertObject(Integer Index, const String& S, TObject* AObject) override;
    void Delete(Integer Index) override;
    void Clear() override;
    void Exchange(Integer Index1, Integer Index2) override;
    void Move(Integer CurIndex, Integer NewIndex) override;

    bool Sorted() const { return FSorted; }
    // Turning it on sorts the items at once.
    void SetSorted(bool Value);
    void Sort();

    // The current item, -1 for none. In multi-select mode it is the item with
    // the focus, whether selected or not; otherwise the one selected item.
    Integer ItemIndex() const { return FItemIndex; }
    // -1 and indexes outside the list clear it.
    void SetItemIndex(Integer Value);
    bool MultiSelect() const { return FMultiSelect; }
    // Switching keeps the current item selected when it was.
    void SetMultiSelect(bool Value);
    // Without multi-select, Selected is the current item and selecting one makes
    // it current. Raise EStringListError for an index outside the list.
    bool Selected(Integer Index) const;
    void SetSelected(Integer Index, bool Value);
    Integer SelCount() const;
    void ClearSelection();
    // Multi-select: selects Index1..Index2 (either order) and nothing else.
    void SelectRange(Integer Index1, Integer Index2);

    // Called after every change of the items (not of the selection alone), once
    // per update bracket; and after every change of the selection.
    void SetOnChange(std::function<void()> Value) { FOnChange = std::move(Value); }
    void SetOnSelect(std::function<void()> Value) { FOnSelect = std::move(Value); }

protected:
    String Get(Integer Index) const override;
    TObject* GetObject(Integer Index) const override;
    void SetUpdateState(bool Updating) override;

private:
    struct TItem {
        String S;
        TObject* Object = nullptr;
        bool Selected = false;
    };
    void CheckIndex(Integer Index) const;
    Integer SortedIndexOf(const String& S) const;
    void InsertItem(Integer Index, TItem Item);
    void Changed();
    void SelectionChanged();

    std::vector<TItem> FItems;
    Integer FItemIndex = -1;
    bool FSorted = false;
    bool FMultiSelect = false;
    bool FChangePending = false;
    std::function<void()> FOnChange;
    std::function<void()> FOnSelect;
};

} // namespace vcl
