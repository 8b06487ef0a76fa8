/*
 * Keeps the strings, their objects and the selection flags in one vector, with the current item
 * held apart as an index. Edits that insert, remove or reorder items adjust that index so it stays
 * on the same item, then report through Changed. Selection edits report through SelectionChanged,
 * which calls its handler at once, while Changed waits for the end of an update bracket. In
 * single-select mode the index alone is the selection and the per-item flags are not consulted.
 */
#include "vcl/stdctrls/ListItems.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TListItems, "TListItems", )

void TListItems::CheckIndex(Integer Index) const {
    // Callers index the vector straight after this check, so RaiseIndexError must not return.
    if (Index < 0 || Index >= Count()) RaiseIndexError(Index);
}

String TListItems::Get(Integer Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].S;
}

Integer TListItems::IndexOf(const String& S) const {
    // Scans from the front even when the list is sorted, so of several equal strings the first is
    // found.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (CompareStrings(FItems[i].S, S) == 0) return static_cast<Integer>(i);
    return -1;
}

TObject* TListItems::GetObject(Integer Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)].Object;
}

// Inside an update bracket the call is only noted; SetUpdateState delivers it later, however many
// changes were made.
void TListItems::Changed() {
    if (UpdateCount() > 0)
        FChangePending = true;
    else if (FOnChange)
        FOnChange();
}

void TListItems::SelectionChanged() {
    if (FOnSelect) FOnSelect();
}

void TListItems::SetUpdateState(bool Updating) {
    if (Updating || !FChangePending) return;
    // Cleared before the handler runs, so a change the handler makes in a bracket of its own is
    // noted afresh and not wiped out afterwards.
    FChangePending = false;
    if (FOnChange) FOnChange();
}

// ---------------------------------------------------------------- changes of the items

Integer TListItems::SortedIndexOf(const String& S) const {
    // upper_bound gives the place after equal strings: "b" into a, b, b, c goes to index 3. The
    // vector must already be in CompareStrings order.
    auto it =
        std::upper_bound(FItems.begin(), FItems.end(), S, [this](const String& s, const TItem& i) {
            return CompareStrings(s, i.S) < 0;
        });
    return static_cast<Integer>(it - FItems.begin());
}

void TListItems::InsertItem(Integer Index, TItem Item) {
    FItems.insert(FItems.begin() + Index, std::move(Item));
    // An insertion at the current index pushes the current item down too, hence >=: with item 2
    // current, inserting at 2 makes it 3.
    if (FItemIndex >= Index) ++FItemIndex;
    Changed();
}

Integer TListItems::AddObject(const String& S, TObject* AObject) {
    Integer index = FSorted ? SortedIndexOf(S) : Count();
    InsertItem(index, {S, AObject});
    return index;
}

void TListItems::InsertObject(Integer Index, const String& S, TObject* AObject) {
    // Index may equal Count(), which appends. A sorted list still rejects a bad index, although it
    // then picks the place itself.
    if (Index < 0 || Index > Count()) RaiseIndexError(Index);
    InsertItem(FSorted ? SortedIndexOf(S) : Index, {S, AObject});
}

void TListItems::Put(Integer Index, const String& S) {
    CheckIndex(Index);
    if (!FSorted) {
        FItems[static_cast<std::size_t>(Index)].S = S;
        Changed();
        return;
    }
    // A sorted list moves the item to the place of its new string.
    TItem item = FItems[static_cast<std::size_t>(Index)];
    item.S = S;
    // The index is adjusted twice, once for the removal and once for the insertion. In a, c, e
    // with e current (2), putting "d" at 0 first gives c, e and index 1; "d" then goes in at 1 and
    // the index returns to 2, still e.
    bool current = FItemIndex == Index;
    FItems.erase(FItems.begin() + Index);
    if (FItemIndex > Index) --FItemIndex;
    Integer at = SortedIndexOf(S);
    FItems.insert(FItems.begin() + at, std::move(item));
    if (current)
        FItemIndex = at;
    else if (FItemIndex >= at)
        ++FItemIndex;
    Changed();
}

void TListItems::PutObject(Integer Index, TObject* AObject) {
    CheckIndex(Index);
    FItems[static_cast<std::size_t>(Index)].Object = AObject;
}

void TListItems::Delete(Integer Index) {
    CheckIndex(Index);
    FItems.erase(FItems.begin() + Index);
    // Noted before the index is adjusted, because a lost current item also needs a selection
    // notice. That notice comes after the one for the items, outside an update bracket.
    bool lostCurrent = FItemIndex == Index;
    if (lostCurrent)
        FItemIndex = -1;
    else if (FItemIndex > Index)
        --FItemIndex;
    Changed();
    if (lostCurrent) SelectionChanged();
}

void TListItems::Clear() {
    if (FItems.empty()) return;
    bool hadCurrent = FItemIndex >= 0;
    FItems.clear();
    FItemIndex = -1;
    Changed();
    if (hadCurrent) SelectionChanged();
}

void TListItems::Exchange(Integer Index1, Integer Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    if (Index1 == Index2) return;
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
    if (FItemIndex == Index1)
        FItemIndex = Index2;
    else if (FItemIndex == Index2)
        FItemIndex = Index1;
    Changed();
}

void TListItems::Move(Integer CurIndex, Integer NewIndex) {
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex == NewIndex) return;
    TItem item = std::move(FItems[static_cast<std::size_t>(CurIndex)]);
    FItems.erase(FItems.begin() + CurIndex);
    FItems.insert(FItems.begin() + NewIndex, std::move(item));
    // Only items between the two places shift, by one towards the gap. Moving 1 to 3 in a, b, c, d
    // gives a, c, d, b, so a current item 2 (c) becomes 1.
    if (FItemIndex == CurIndex)
        FItemIndex = NewIndex;
    else if (CurIndex < FItemIndex && FItemIndex <= NewIndex)
        --FItemIndex;
    else if (NewIndex <= FItemIndex && FItemIndex < CurIndex)
        ++FItemIndex;
    Changed();
}

// ---------------------------------------------------------------- sorting

void TListItems::SetSorted(bool Value) {
    if (FSorted == Value) return;
    FSorted = Value;
    if (Value) Sort();
}

void TListItems::Sort() {
    if (FItems.size() < 2) return;
    // The current item is marked so that its index follows it.
    std::vector<std::pair<TItem, bool>> items;
    items.reserve(FItems.size());
    for (std::size_t i = 0; i < FItems.size(); ++i)
        items.emplace_back(std::move(FItems[i]), static_cast<Integer>(i) == FItemIndex);
    // A stable sort leaves equal strings in their previous order. Selected flags need no extra
    // care, since they travel inside each TItem.
    std::stable_sort(items.begin(), items.end(), [this](const auto& a, const auto& b) {
        return CompareStrings(a.first.S, b.first.S) < 0;
    });
    bool moved = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        moved = moved || FItems[i].S != items[i].first.S;
        FItems[i] = std::move(items[i].first);
        if (items[i].second) FItemIndex = static_cast<Integer>(i);
    }
    if (moved) Changed();
}

// ---------------------------------------------------------------- selection

void TListItems::SetItemIndex(Integer Value) {
    // An index that is out of range means no current item here and raises nothing, unlike in
    // SetSelected, which checks first.
    if (Value < -1 || Value >= Count()) Value = -1;
    if (Value == FItemIndex) return;
    FItemIndex = Value;
    SelectionChanged();
}

void TListItems::SetMultiSelect(bool Value) {
    if (FMultiSelect == Value) return;
    // Must be read before FMultiSelect changes, because Selected answers from the flag in one mode
    // and from the index in the other. A focused but unselected item therefore stops being current
    // when multi-select is turned off.
    bool currentSelected = FItemIndex >= 0 && Selected(FItemIndex);
    FMultiSelect = Value;
    for (auto& item : FItems)
        item.Selected = false;
    if (!currentSelected)
        FItemIndex = -1;
    else if (Value)
        FItems[static_cast<std::size_t>(FItemIndex)].Selected = true;
    SelectionChanged();
}

bool TListItems::Selected(Integer Index) const {
    CheckIndex(Index);
    return FMultiSelect ? FItems[static_cast<std::size_t>(Index)].Selected : Index == FItemIndex;
}

void TListItems::SetSelected(Integer Index, bool Value) {
    CheckIndex(Index);
    if (!FMultiSelect) {
        // Deselecting an item that is not current changes nothing in single-select mode.
        if (Value)
            SetItemIndex(Index);
        else if (Index == FItemIndex)
            SetItemIndex(-1);
        return;
    }
    bool& selected = FItems[static_cast<std::size_t>(Index)].Selected;
    if (selected == Value) return;
    selected = Value;
    SelectionChanged();
}

Integer TListItems::SelCount() const {
    if (!FMultiSelect) return FItemIndex >= 0 ? 1 : 0;
    return static_cast<Integer>(
        std::count_if(FItems.begin(), FItems.end(), [](const TItem& i) { return i.Selected; }));
}

void TListItems::ClearSelection() {
    if (!FMultiSelect) {
        SetItemIndex(-1);
        return;
    }
    bool any = false;
    for (auto& item : FItems) {
        // Remembers whether any flag was set, so that clearing an empty selection stays silent.
        // The current item keeps the focus in this mode.
        any = any || item.Selected;
        item.Selected = false;
    }
    if (any) SelectionChanged();
}

void TListItems::SelectRange(Integer Index1, Integer Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    if (!FMultiSelect) {
        SetItemIndex(Index2);
        return;
    }
    // The range may be given backwards: 5 and 2 select 2 to 5. Flags outside it are cleared in the
    // same pass, with at most one notice at the end; the current item is left as it is.
    auto [lo, hi] = std::minmax(Index1, Index2);
    bool any = false;
    for (Integer i = 0; i < Count(); ++i) {
        bool& selected = FItems[static_cast<std::size_t>(i)].Selected;
        bool want = i >= lo && i <= hi;
        any = any || selected != want;
        selected = want;
    }
    if (any) SelectionChanged();
}

} // namespace vcl
