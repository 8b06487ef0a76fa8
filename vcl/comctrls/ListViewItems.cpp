// The list view's columns and items, and how forms store them.
#include "vcl/classes/Filer.h"
#include "vcl/comctrls/ListView.h"

namespace vcl {

// Keeps the columns and items of a list view and passes each effective change on to the view that
// owns them. Column setters report through the collection, whose Update repaints the view. Item
// and sub-item edits go to TListViewItems::Changed, which calls the view's ItemsChanged unless an
// update bracket is open. Selection, focus and scrolling are forwarded to the view, as they depend
// on its state. Streaming rebuilds the items through the same Add and SetCaption calls that code
// uses.
VCL_ENUM_TYPEINFO(TViewStyle, "vsIcon", "vsSmallIcon", "vsList", "vsReport")
VCL_ENUM_TYPEINFO(TItemChange, "ctText", "ctImage", "ctState")

// clang-format off
VCL_IMPLEMENT_CLASS(TListColumn, "TListColumn",
    .Property("Alignment", &TListColumn::Alignment, &TListColumn::SetAlignment)
        .Default(TAlignment::taLeftJustify)
    .Property("Caption", &TListColumn::Caption, &TListColumn::SetCaption, TypeInfo_TCaption())
    .Property("Width", &TListColumn::Width, &TListColumn::SetWidth).Default(50))

VCL_IMPLEMENT_CLASS(TListColumns, "TListColumns", )
VCL_IMPLEMENT_CLASS(TListItem, "TListItem", )
VCL_IMPLEMENT_CLASS(TListViewItems, "TListViewItems", )
// clang-format on

// ---------------------------------------------------------------- columns

void TListColumn::Assign(const TPersistent* Source) {
    // The fields are copied directly, not through the setters, so three new values cause one
    // notification.
    if (auto* c = dynamic_cast<const TListColumn*>(Source)) {
        FCaption = c->FCaption;
        FWidth = c->FWidth;
        FAlignment = c->FAlignment;
        Changed(false);
        return;
    }
    inherited::Assign(Source);
}

void TListColumn::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Changed(false);
}

void TListColumn::SetWidth(Integer Value) {
    // Clamping comes before the comparison, so -5 on a column of width 0 counts as no change.
    Value = std::max(0, Value);
    if (Value == FWidth) return;
    FWidth = Value;
    Changed(false);
}

void TListColumn::SetAlignment(TAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    Changed(false);
}

String TListColumn::GetDisplayName() const {
    return FCaption.empty() ? inherited::GetDisplayName() : FCaption;
}

TListColumns::TListColumns(TCustomListView* Owner)
    : TCollection(ClassOf<TListColumn>()), FOwner(Owner) {}

TPersistent* TListColumns::GetOwner() const { return FOwner; }

void TListColumns::Update(TCollectionItem*) { FOwner->Invalidate(); }

// ---------------------------------------------------------------- items

TListItem::TListItem(TListViewItems* Owner)
    : FOwner(Owner), FSubItems(std::make_unique<TStringList>()) {
    // Edits made directly on SubItems reach the view this way. Capturing this holds because the
    // list stores items by pointer: growing the vector moves the pointers, not the items.
    FSubItems->SetOnChange([this](TObject*) { FOwner->Changed(); });
}

TListItem::~TListItem() = default;

void TListItem::Assign(const TPersistent* Source) {
    if (auto* i = dynamic_cast<const TListItem*>(Source)) {
        // Only the texts are copied; selection and focus stay as they are on the target.
        SetCaption(i->FCaption);
        FSubItems->Assign(i->FSubItems.get());
        return;
    }
    inherited::Assign(Source);
}

TCustomListView* TListItem::ListView() const { return FOwner->Owner(); }

Integer TListItem::Index() const { return FOwner->IndexOf(this); }

void TListItem::SetCaption(const String& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    // An open bracket holds back this call but not the ctText change below, which is reported for
    // every new caption.
    FOwner->Changed();
    ListView()->Change(this, TItemChange::ctText);
}

void TListItem::SetSelected(bool Value) {
    TCustomListView* view = ListView();
    // The others are unmarked before this item is marked, so a single-select view never holds two
    // selected items, even while events run.
    if (Value && !view->MultiSelect()) {
        // One selected item: the others leave the selection first.
        for (Integer i = 0; i < FOwner->Count(); ++i)
            if (FOwner->Item(i) != this) view->MarkSelected(FOwner->Item(i), false);
    }
    view->MarkSelected(this, Value);
}

bool TListItem::Focused() const { return ListView()->ItemFocused() == this; }

void TListItem::SetFocused(bool Value) {
    // Passing false clears the focus only if this item has it; another item's focus is left alone.
    if (Value)
        ListView()->SetItemFocused(this);
    else if (Focused())
        ListView()->SetItemFocused(nullptr);
}

void TListItem::MakeVisible() {
    TCustomListView* view = ListView();
    const auto l = view->Layout();
    const Integer line = Index() / l.PerLine;
    if (line < view->FTopLine)
        view->ScrollTo(line);
    else if (line >= view->FTopLine + l.VisibleLines)
        view->ScrollTo(line - l.VisibleLines + 1);
}

TListViewItems::TListViewItems(TCustomListView* Owner) : FOwner(Owner) {}

TListViewItems::~TListViewItems() = default;

TPersistent* TListViewItems::GetOwner() const { return FOwner; }

void TListViewItems::Assign(const TPersistent* Source) {
    if (auto* items = dynamic_cast<const TListViewItems*>(Source)) {
        // Clear and each Add open or trigger changes of their own; the outer bracket merges them
        // into one.
        BeginUpdate();
        Clear();
        for (const auto& i : items->FItems)
            Add()->Assign(i.get());
        EndUpdate();
        return;
    }
    inherited::Assign(Source);
}

TListItem* TListViewItems::Item(Integer Index) const {
    if (Index < 0 || Index >= Count())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FItems[static_cast<std::size_t>(Index)].get();
}

TListItem* TListViewItems::Add() { return Insert(Count()); }

TListItem* TListViewItems::Insert(Integer Index) {
    // Index may equal Count, which appends; Add relies on this.
    if (Index < 0 || Index > Count())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    auto item = std::make_unique<TListItem>(this);
    // Taken before the move, which leaves the unique_ptr empty.
    TListItem* p = item.get();
    FItems.insert(FItems.begin() + Index, std::move(item));
    Changed();
    return p;
}

void TListViewItems::Delete(Integer Index) {
    TListItem* item = Item(Index);
    // The view is told while the item still exists and has its index; the erase below destroys it.
    FOwner->ItemDeleting(item);
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TListViewItems::Clear() {
    if (FItems.empty()) return;
    BeginUpdate();
    // Deleting from the back means no remaining item has to shift.
    while (!FItems.empty())
        Delete(Count() - 1);
    EndUpdate();
}

Integer TListViewItems::IndexOf(const TListItem* Item) const {
    // Indexes are searched for, not stored, so inserts and deletes leave nothing to renumber; the
    // cost grows with the list.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Item) return static_cast<Integer>(i);
    return -1;
}

void TListViewItems::EndUpdate() {
    // Brackets nest, and only the outermost end notifies. A surplus call is ignored, so the count
    // can't go negative.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TListViewItems::Changed() {
    if (FUpdateCount == 0) FOwner->ItemsChanged();
}

void TListViewItems::DefineProperties(TFiler& Filer) {
    inherited::DefineProperties(Filer);
    Filer.DefineProperty(
        "Data",
        [this](TReader& R) {
            BeginUpdate();
            Clear();
            R.ReadListBegin();
            while (!R.EndOfList()) {
                TListItem* item = Add();
                item->SetCaption(R.ReadString());
                const Int64 n = R.ReadInteger();
                // The list end also stops the loop, so a count larger than the texts present
                // doesn't read past it.
                for (Int64 i = 0; i < n && !R.EndOfList(); ++i)
                    item->SubItems()->Add(R.ReadString());
            }
            R.ReadListEnd();
            EndUpdate();
        },
        [this](TWriter& W) {
            W.WriteListBegin();
            for (const auto& item : FItems) {
                W.WriteString(item->Caption());
                // The count tells the reader where the next caption starts: caption A with
                // sub-items x and y is written as A, 2, x, y.
                W.WriteInteger(item->SubItems()->Count());
                for (Integer i = 0; i < item->SubItems()->Count(); ++i)
                    W.WriteString(item->SubItems()->Strings(i));
            }
            W.WriteListEnd();
        },
        !FItems.empty());
}

} // namespace vcl
