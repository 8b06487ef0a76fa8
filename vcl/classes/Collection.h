// Collections: ordered lists of items of one item class, created by class, that
// report every change to the collection's Update.
#pragma once

#include "vcl/classes/Persistent.h"

#include <vector>

namespace vcl {

class TCollection;

enum class TCollectionNotification : std::uint8_t { cnAdded, cnExtracting, cnDeleting };

// One item of a collection. A descendant's constructor takes the collection:
//   explicit TMyItem(vcl::TCollection* Collection);
// and its class information then creates it by class, so the collection's Add
// and the form reader make items of that class.
class TCollectionItem : public TPersistent {
    VCL_CLASS(TCollectionItem, TPersistent)
public:
    // Joins Collection (when given) at its end. The collection announces the new
    // item (Notify, then Update) once it is whole: Add and Insert when they return,
    // an item built directly with new at the collection's next change or when the
    // message loop next runs, whichever comes first.
    explicit TCollectionItem(TCollection* Collection);
    // Leaves the collection, which then reports the change.
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    // Moves the item to another collection (or out of any, with null).
    void SetCollection(TCollection* Value);
    // Unique within the collection, in order of creation.
    Integer ID() const { return FID; }
    // The position in the collection, -1 outside one; setting it moves the item.
    Integer Index() const;
    virtual void SetIndex(Integer Value);

    // The name the collection editor lists the item under.
    String DisplayName() const { return GetDisplayName(); }
    virtual void SetDisplayName(const String& Value);

    TPersistent* GetOwner() const override;
    // "Owner.Collection[i]", as the designer names the item.
    String GetNamePath() const override;

protected:
    // Reports a change of this item (AllItems false) or of what all items show.
    void Changed(bool AllItems);
    // The class name in the base.
    virtual String GetDisplayName() const;

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
    Integer FID = 0;
};

// The items of one item class, in order. Every change outside an update bracket
// calls Update (with the changed item, or null when the list or all items
// changed); the outermost EndUpdate calls Update(null) once.
class TCollection : public TPersistent {
    VCL_CLASS(TCollection, TPersistent)
public:
    // ItemClass is a TCollectionItem descendant; EInvalidCast otherwise.
    explicit TCollection(TClass ItemClass);
    // Destroys the items without reporting their removal.
    ~TCollection() override;

    // Creates an item of ItemClass at the end, or at Index (0 to Count), and
    // reports it. Raise EInvalidOperation when the class cannot be created by class.
    TCollectionItem* Add();
    TCollectionItem* Insert(Integer Index);
    // Destroys the item at Index.
    void Delete(Integer Index);
    // Destroys every item, in one update bracket.
    void Clear();

    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    // Indexes outside the list raise EListError "List index out of bounds (N)".
    TCollectionItem* Items(Integer Index) const;
    // Copies Value into the item at Index (through the item's Assign).
    void SetItems(Integer Index, const TCollectionItem* Value);
    TClass ItemClass() const { return FItemClass; }
    // The item with that ID, or null.
    TCollectionItem* FindItemID(Integer ID) const;

    virtual void BeginUpdate();
    virtual void EndUpdate();
    Integer UpdateCount() const { return FUpdateCount; }

    // Clears, then adds a copy of each item of Source (through the items'
    // Assign), in one update bracket.
    void Assign(const TPersistent* Source) override;
    // "Owner.Property" when the owner publishes this collection as a property,
    // the class name otherwise.
    String GetNamePath() const override;
    // The name of the owner's published property that holds this collection.
    String PropName() const;

protected:
    // Called after each change outside an update bracket, and when the
    // outermost bracket ends (Item null: the list or all items changed).
    virtual void Update(TCollectionItem* Item);
    // Called when an item has joined (cnAdded), is about to move to another
    // collection (cnExtracting) or is about to be destroyed (cnDeleting).
    virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
    // Reports a change of the list: Update(null) outside an update bracket.
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    // Notifies Action unless the item was never announced; false then.
    bool RemoveItem(TCollectionItem* Item, TCollectionNotification Action);
    void CheckIndex(Integer Index) const;
    // Notifies cnAdded for the items built directly since the last announcement.
    void AnnounceJoined();
    // Takes Item off the items waiting for their notice; false when it was not there.
    bool ForgetJoined(TCollectionItem* Item);

    TClass FItemClass;
    std::vector<TCollectionItem*> FItems;
    // Built directly: a constructor cannot tell when the derived parts are done,
    // so the notice waits for the collection's next change or the message loop.
    std::vector<TCollectionItem*> FJoined;
    Integer FNextID = 0;
    Integer FUpdateCount = 0;
};

// A collection that knows its owner (the component or persistent that publishes it).
class TOwnedCollection : public TCollection {
    VCL_CLASS(TOwnedCollection, TCollection)
public:
    TOwnedCollection(TPersistent* AOwner, TClass ItemClass);
    TPersistent* Owner() const { return FOwner; }
    TPersistent* GetOwner() const override { return FOwner; }

private:
    TPersistent* FOwner;
};

} // namespace vcl
