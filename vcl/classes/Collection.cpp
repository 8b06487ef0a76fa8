/*
 * Keeps items and their collection linked in both directions and decides when a change is
 * reported. An item's constructor puts it into FItems at once, but also into FJoined, because its
 * derived parts are not built yet; Insert, the next change or a queued call then deals with its
 * cnAdded notice. Removal goes through RemoveItem, which notifies only for items no longer waiting
 * in FJoined. Update is held back while FUpdateCount is above zero and comes once as the outermost
 * bracket ends.
 */
#include "vcl/classes/Collection.h"

#include "vcl/classes/CallQueue.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TCollectionItem, "TCollectionItem", )
VCL_IMPLEMENT_CLASS(TCollection, "TCollection", )
VCL_IMPLEMENT_CLASS(TOwnedCollection, "TOwnedCollection", )

TCollection* detail::CollectionOf(TObject* Obj) { return As<TCollection>(Obj); }

namespace {

[[noreturn]] void RaiseIndexError(Integer Index) {
    throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
}

} // namespace

// ---------------------------------------------------------------- TCollectionItem

TCollectionItem::TCollectionItem(TCollection* Collection) {
    if (!Collection) return;
    Collection->InsertItem(this);
    // One queued call serves the whole batch: the first waiting item queues it, and it is
    // withdrawn when FJoined empties. The collection is its key, so the destructor can withdraw it
    // before the captured pointer dangles.
    if (Collection->FJoined.empty())
        QueueCall(Collection, [Collection] {
            if (Collection->FJoined.empty()) return;
            Collection->AnnounceJoined();
            Collection->Changed();
        });
    Collection->FJoined.push_back(this);
}

TCollectionItem::~TCollectionItem() {
    // Also runs when a derived constructor throws: the item still waits in FJoined then and leaves
    // without a notice. For an announced item the derived parts are gone by now, so Notify can
    // rely on base members only.
    if (TCollection* collection = FCollection)
        if (collection->RemoveItem(this, TCollectionNotification::cnDeleting))
            collection->Changed();
}

void TCollectionItem::SetCollection(TCollection* Value) {
    if (Value == FCollection) return;
    // Checked before the item leaves its old collection, so a wrong class changes nothing.
    if (Value && !InheritsFrom(Value->ItemClass())) RaiseInvalidCast();
    if (TCollection* old = FCollection)
        if (old->RemoveItem(this, TCollectionNotification::cnExtracting)) old->Changed();
    if (Value) {
        // Items waiting there are announced first, to keep notices in order of joining. This item
        // is whole, so its own follows at once; it also gets a new ID.
        Value->AnnounceJoined();
        Value->InsertItem(this);
        Value->Notify(this, TCollectionNotification::cnAdded);
        Value->Changed();
    }
}

Integer TCollectionItem::Index() const {
    if (!FCollection) return -1;
    const auto& items = FCollection->FItems;
    return static_cast<Integer>(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(Integer Value) {
    Integer current = Index();
    if (current < 0 || current == Value) return;
    FCollection->CheckIndex(Value);
    auto& items = FCollection->FItems;
    auto from = items.begin() + current, to = items.begin() + Value;
    // With A B C D, moving 0 to 2 rotates the first three and gives B C A D; moving 3 to 1 gives A
    // D B C. The positions in between shift too, hence the report for all items.
    if (current < Value)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    Changed(true);
}

void TCollectionItem::SetDisplayName(const String&) { Changed(false); }

String TCollectionItem::GetDisplayName() const { return ClassName(); }

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

String TCollectionItem::GetNamePath() const {
    if (!FCollection) return ClassName();
    return FCollection->GetNamePath() + "[" + IntToStr(Index()) + "]";
}

void TCollectionItem::Changed(bool AllItems) {
    if (FCollection && FCollection->FUpdateCount == 0) {
        FCollection->AnnounceJoined();
        FCollection->Update(AllItems ? nullptr : this);
    }
}

// ---------------------------------------------------------------- TCollection

TCollection::TCollection(TClass ItemClass) : FItemClass(ItemClass) {
    if (!ItemClass || !ClassInheritsFrom(ItemClass, ClassOf<TCollectionItem>())) RaiseInvalidCast();
}

TCollection::~TCollection() {
    RemoveQueuedCalls(this);
    // Whoever would hear of the removals (the owner) is going away as well.
    FUpdateCount = 1;
    // Each item is unlinked before it is deleted, so its destructor finds no collection and does
    // not call back into this one.
    while (!FItems.empty()) {
        TCollectionItem* item = FItems.back();
        FItems.pop_back();
        item->FCollection = nullptr;
        delete item;
    }
}

TCollectionItem* TCollection::Add() { return Insert(Count()); }

TCollectionItem* TCollection::Insert(Integer Index) {
    if (Index < 0 || Index > Count()) RaiseIndexError(Index);
    if (!FItemClass->Create)
        throw EInvalidOperation("Cannot create an item of class " + ClassNameOf(FItemClass));
    AnnounceJoined();
    // The item's constructor puts it at the end; it is announced here, once it is
    // fully built, so that Notify and Update never see half an item.
    TObject* object = FItemClass->Create(this);
    auto* item = dynamic_cast<TCollectionItem*>(object);
    if (!item) {
        delete object;
        RaiseInvalidCast();
    }
    // The constructor left the item in FJoined; taken off here, it is not announced a second time
    // by the queued call.
    ForgetJoined(item);
    auto pos = std::find(FItems.begin(), FItems.end(), item);
    // With 3 items and Index 1, the new one stands at 3 and positions 1 to 3 are rotated to bring
    // it to 1. For Add nothing moves.
    if (pos != FItems.end()) std::rotate(FItems.begin() + Index, pos, pos + 1);
    Notify(item, TCollectionNotification::cnAdded);
    Changed();
    return item;
}

void TCollection::Delete(Integer Index) {
    TCollectionItem* item = Items(Index);
    // Notify runs while the item is whole. RemoveItem also clears the item's collection, so its
    // destructor reports nothing more and Changed follows once, after the item is gone.
    RemoveItem(item, TCollectionNotification::cnDeleting);
    delete item;
    Changed();
}

void TCollection::Clear() {
    if (FItems.empty()) return;
    TUpdateGuard guard(*this);
    while (!FItems.empty())
        Delete(Count() - 1);
}

void TCollection::CheckIndex(Integer Index) const {
    if (Index < 0 || Index >= Count()) RaiseIndexError(Index);
}

TCollectionItem* TCollection::Items(Integer Index) const {
    CheckIndex(Index);
    return FItems[static_cast<std::size_t>(Index)];
}

void TCollection::SetItems(Integer Index, const TCollectionItem* Value) {
    Items(Index)->Assign(Value);
}

TCollectionItem* TCollection::FindItemID(Integer ID) const {
    auto it = std::find_if(FItems.begin(), FItems.end(),
                           [ID](const TCollectionItem* item) { return item->FID == ID; });
    return it == FItems.end() ? nullptr : *it;
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
    // An EndUpdate without its BeginUpdate is ignored, so the count does not fall below zero.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) Changed();
}

void TCollection::Changed() {
    if (FUpdateCount > 0) return;
    AnnounceJoined();
    Update(nullptr);
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}

void TCollection::Assign(const TPersistent* Source) {
    // Copying onto itself would clear the items before they could be copied.
    if (Source == this) return;
    auto* source = dynamic_cast<const TCollection*>(Source);
    if (!source) return inherited::Assign(Source);
    TUpdateGuard guard(*this);
    Clear();
    for (const TCollectionItem* item : source->FItems)
        Add()->Assign(item);
}

String TCollection::PropName() const {
    TPersistent* owner = GetOwner();
    if (!owner) return {};
    for (PPropInfo prop : GetPropList(owner)) {
        if (prop->PropType->Kind != TTypeKind::tkClass) continue;
        TPropValue value = GetPropValue(owner, prop);
        if (auto* object = std::get_if<TObject*>(&value); object && *object == this)
            return prop->Name;
    }
    return {};
}

String TCollection::GetNamePath() const {
    TPersistent* owner = GetOwner();
    if (!owner) return ClassName();
    String ownerPath = owner->GetNamePath();
    String prop = PropName();
    if (ownerPath.empty() || prop.empty()) return ClassName();
    return ownerPath + "." + prop;
}

void TCollection::InsertItem(TCollectionItem* Item) {
    FItems.push_back(Item);
    Item->FCollection = this;
    // Numbers only go up: after 0, 1 and 2, deleting 2 makes the next item 3, not 2 again.
    Item->FID = FNextID++;
}

bool TCollection::RemoveItem(TCollectionItem* Item, TCollectionNotification Action) {
    const bool announced = !ForgetJoined(Item);
    // Notify comes before the erase, so a handler still finds the item at its Index. Item must be
    // in FItems.
    if (announced) Notify(Item, Action);
    FItems.erase(std::find(FItems.begin(), FItems.end(), Item));
    Item->FCollection = nullptr;
    return announced;
}

void TCollection::AnnounceJoined() {
    // One at a time: a Notify may delete or build items as it goes.
    while (!FJoined.empty()) {
        TCollectionItem* item = FJoined.front();
        FJoined.erase(FJoined.begin());
        // Withdrawn before Notify: an item built in there finds FJoined empty and queues a fresh
        // call, which must stay.
        if (FJoined.empty()) RemoveQueuedCalls(this);
        Notify(item, TCollectionNotification::cnAdded);
    }
}

bool TCollection::ForgetJoined(TCollectionItem* Item) {
    auto it = std::find(FJoined.begin(), FJoined.end(), Item);
    if (it == FJoined.end()) return false;
    FJoined.erase(it);
    if (FJoined.empty()) RemoveQueuedCalls(this);
    return true;
}

// ---------------------------------------------------------------- TOwnedCollection

TOwnedCollection::TOwnedCollection(TPersistent* AOwner, TClass ItemClass)
    : TCollection(ItemClass), FOwner(AOwner) {}

} // namespace vcl
