/*
 * Runs the ownership tree of components: who owns whom, lookup by name, state flags, and word to
 * others when a component goes. An owner keeps its components in FComponents and destroys them
 * last to first, while FFreeNotifies holds links that need no ownership. Insertions and removals
 * are announced through Notification, which passes them down to the owned components. Insert and
 * Remove are the inner steps: they change the list and the name index without notices or name
 * checks.
 */
#include "vcl/classes/Component.h"

#include <algorithm>
#include <iterator>

namespace vcl {

VCL_ENUM_TYPEINFO(TComponentStateFlag, "csLoading", "csReading", "csWriting", "csDestroying",
                  "csDesigning", "csAncestor", "csUpdating", "csFixups", "csFreeNotification",
                  "csInline", "csDesignInstance")
VCL_SET_TYPEINFO(TComponentState, TComponentStateFlag)

VCL_IMPLEMENT_CLASS(TComponent, "TComponent",
                    .Property("Name", &TComponent::Name, &TComponent::SetName)
                        .Stored(false)
                        .Property("Tag", &TComponent::Tag, &TComponent::SetTag)
                        .Default(0))

TComponent* detail::ComponentOf(TObject* Obj) { return As<TComponent>(Obj); }

TComponent::TComponent(TComponent* AOwner) {
    // Derived constructors have not run yet, so the owner's Notification handlers see a bare
    // TComponent, still without a name.
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    // Watchers are told first, then the owned components go, and the owner is told last. FOwner is
    // already null when the owner itself is destroying this component.
    Destroying();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

// Everyone watching this component forgets it first.
void TComponent::Destroying() {
    FComponentState.Include(TComponentStateFlag::csDestroying);
    // Each watcher comes off the list before it is called, and the loop tests for empty afresh,
    // because a handler may change the list.
    while (!FFreeNotifies.empty()) {
        TComponent* c = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        c->RemoveNotification(this);
        c->Notification(this, TOperation::opRemove);
    }
}

TComponent* TComponent::Components(Integer Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FComponents[static_cast<std::size_t>(Index)];
}

Integer TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    auto& v = FOwner->FComponents;
    return static_cast<Integer>(std::find(v.begin(), v.end(), this) - v.begin());
}

TComponent* TComponent::FindComponent(const String& AName) const {
    if (AName.empty()) return nullptr;
    if (FNameIndex) {
        auto it = FNameIndex->find(UpperCase(AName));
        return it == FNameIndex->end() ? nullptr : it->second;
    }
    for (TComponent* c : FComponents)
        if (SameText(c->FName, AName)) return c;
    return nullptr;
}

// Owners of many components look names up through an index, so that naming and
// finding stay cheap on large forms; small owners just scan.
static constexpr std::size_t NameIndexThreshold = 32;

void TComponent::IndexName(TComponent* AComponent) {
    if (!FNameIndex) {
        // Insert adds the component before it comes here, so the 32nd one builds the index, itself
        // included. Once built, the index stays when the list shrinks.
        if (FComponents.size() < NameIndexThreshold) return;
        FNameIndex = std::make_unique<std::unordered_map<String, TComponent*>>();
        for (TComponent* c : FComponents)
            if (!c->FName.empty()) FNameIndex->emplace(UpperCase(c->FName), c);
        return;
    }
    if (!AComponent->FName.empty()) FNameIndex->emplace(UpperCase(AComponent->FName), AComponent);
}

void TComponent::UnindexName(TComponent* AComponent) {
    if (!FNameIndex || AComponent->FName.empty()) return;
    auto it = FNameIndex->find(UpperCase(AComponent->FName));
    // emplace keeps the first of two equal names, so the entry goes only if it is this component's
    // own.
    if (it != FNameIndex->end() && it->second == AComponent) FNameIndex->erase(it);
}

void TComponent::InsertComponent(TComponent* AComponent) {
    // Refused before it leaves its old owner, so a clash loses nothing.
    ValidateRename(AComponent, {}, AComponent->FName);
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    Insert(AComponent);
    if (IsDesigning()) AComponent->SetDesigning(true);
    Notification(AComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
    // Sent while the component is still owned, so handlers can look it up. The component is only
    // detached, not freed.
    Notification(AComponent, TOperation::opRemove);
    Remove(AComponent);
}

void TComponent::Insert(TComponent* AComponent) {
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    IndexName(AComponent);
}

void TComponent::Remove(TComponent* AComponent) {
    UnindexName(AComponent);
    // Components mostly leave in reverse order of arrival: search from the end.
    auto it = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
    // base() of a reverse iterator points one past its element, so step on first: for the last of
    // three, next(it).base() is index 2.
    if (it != FComponents.rend()) FComponents.erase(std::next(it).base());
    AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
    // Last created, first destroyed; each one leaves this list as it goes.
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        // Remove rather than RemoveComponent: the siblings are not told of each removal, and with
        // FOwner null the component's destructor does not call back here. Those linked through
        // FreeNotification still hear from Destroying.
        Remove(c);
        FreeComponent(c);
    }
}

void FreeComponent(TComponent* AComponent) {
    if (!AComponent) return;
    // Called from here because a base destructor can no longer reach derived overrides.
    AComponent->BeforeDestruction();
    delete AComponent;
}

void TComponent::ValidateRename(TComponent* AComponent, const String& CurName,
                                const String& NewName) {
    // Unnamed components do not clash, nor does a change of case alone. InsertComponent passes an
    // empty current name so that the lookup does take place.
    if (!AComponent || NewName.empty() || SameText(CurName, NewName)) return;
    TComponent* other = FindComponent(NewName);
    if (other && other != AComponent)
        throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetName(const String& NewName) {
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    // The index is keyed by the name, so the old entry has to go while FName still holds it. The
    // checks above raise before anything has changed.
    if (FOwner) FOwner->UnindexName(this);
    FName = NewName;
    if (FOwner) FOwner->IndexName(this);
}

void TComponent::SetSubComponent(bool IsSubComponent) {
    if (IsSubComponent)
        FComponentStyle.Include(TComponentStyleFlag::csSubComponent);
    else
        FComponentStyle.Exclude(TComponentStyleFlag::csSubComponent);
}

void TComponent::SetComponentState(TComponentStateFlag Flag, bool On) {
    if (On)
        FComponentState.Include(Flag);
    else
        FComponentState.Exclude(Flag);
}

void TComponent::SetDesigning(bool Value, bool SetChildren) {
    SetComponentState(TComponentStateFlag::csDesigning, Value);
    if (SetChildren)
        for (TComponent* c : FComponents)
            c->SetDesigning(Value, true);
}

void TComponent::SetInline(bool Value) { SetComponentState(TComponentStateFlag::csInline, Value); }

void TComponent::SetChildrenLoading(bool On) {
    // Marks this component too, not just those below; Loaded clears the flag for one component at
    // a time.
    SetComponentState(TComponentStateFlag::csLoading, On);
    for (TComponent* c : FComponents)
        c->SetChildrenLoading(On);
}

void TComponent::FreeNotification(TComponent* AComponent) {
    if (!AComponent || AComponent == this) return;
    // After A.FreeNotification(B) each stands in the other's list, so whichever goes first tells
    // the other. The searches keep a repeated call from adding a second entry.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    auto& other = AComponent->FFreeNotifies;
    if (std::find(other.begin(), other.end(), this) == other.end()) other.push_back(this);
    FComponentState.Include(TComponentStateFlag::csFreeNotification);
}

void TComponent::RemoveNotification(TComponent* AComponent) {
    std::erase(FFreeNotifies, AComponent);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent) {
    if (!AComponent) return;
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

// An override has to call this one, or the owned components hear nothing of the change.
void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    // Links are kept on both sides, so an empty list of ours means there is none to drop.
    if (Operation == TOperation::opRemove && AComponent && !FFreeNotifies.empty())
        RemoveFreeNotification(AComponent);
    // Owners pass every insertion and removal to all they own, so on a large form
    // this runs for each pair of siblings: leaves return before setting up a loop.
    if (!FComponents.empty()) NotifyOwned(AComponent, Operation);
}

// With five components, if the handler of the last frees three, two are left: indexes 3 and 2 are
// passed over and the walk goes on at 1.
void TComponent::NotifyOwned(TComponent* AComponent, TOperation Operation) {
    // Walk down by index: a handler may free components of ours as it goes.
    for (std::size_t i = FComponents.size(); i-- > 0;)
        if (i < FComponents.size()) FComponents[i]->Notification(AComponent, Operation);
}

String TComponent::GetNamePath() const { return FName; }

TComponent* CreateComponent(TClass ComponentClass, TComponent* AOwner) {
    if (!ComponentClass || !ComponentClass->Create ||
        !ClassInheritsFrom(ComponentClass, ClassOf<TComponent>()))
        throw EInvalidOperation("Cannot create a component of class " +
                                ClassNameOf(ComponentClass));
    // The cast relies on the class check above. The unique_ptr holds the component until
    // AfterConstruction has returned: if that raises, the component is deleted and leaves its
    // owner on the way.
    std::unique_ptr<TComponent> component(static_cast<TComponent*>(ComponentClass->Create(AOwner)));
    component->AfterConstruction();
    return component.release();
}

void TComponent::Loaded() { FComponentState.Exclude(TComponentStateFlag::csLoading); }

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
    // Asked for any other root, a plain component has nothing to list; components with a parent
    // and subcomponents are left out below.
    if (Root != this) return;
    for (TComponent* c : FComponents)
        if (!c->HasParent() && !c->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent))
            Proc(c);
}

} // namespace vcl
