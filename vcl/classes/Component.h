// TComponent: the owner tree, names, component state and free notification.
#pragma once

#include "vcl/classes/Persistent.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace vcl {

class TComponent;

enum class TOperation : std::uint8_t { opInsert, opRemove };

enum class TComponentStateFlag : std::uint8_t {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance
};
using TComponentState = TSet<TComponentStateFlag>;
VCL_DECLARE_TYPEINFO(TComponentStateFlag);
VCL_DECLARE_TYPEINFO(TComponentState);

enum class TComponentStyleFlag : std::uint8_t {
    csInheritable,
    csCheckPropAvail,
    csSubComponent,
    csTransient
};
using TComponentStyle = TSet<TComponentStyleFlag>;

using TNotifyEvent = TEvent<void(TObject* Sender)>;
// Called for each child a component streams: the child and whether it is a root.
using TGetChildProc = std::function<void(TComponent* Child)>;

class TComponent : public TPersistent {
    VCL_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner);
    // Notifies those who asked, destroys what it owns, then leaves its owner.
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    Integer ComponentCount() const { return static_cast<Integer>(FComponents.size()); }
    // Raises EListError for an index outside the list.
    TComponent* Components(Integer Index) const;
    Integer ComponentIndex() const;
    // The owned component of that name (case-insensitive), or null.
    TComponent* FindComponent(const String& AName) const;
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    void DestroyComponents();

    const String& Name() const { return FName; }
    // Raises EComponentError for an invalid identifier or a name a sibling has.
    virtual void SetName(const String& NewName);
    NativeInt Tag() const { return FTag; }
    void SetTag(NativeInt Value) { FTag = Value; }

    TComponentState ComponentState() const { return FComponentState; }
    TComponentStyle ComponentStyle() const { return FComponentStyle; }
    bool IsDesigning() const { return FComponentState.Contains(TComponentStateFlag::csDesigning); }
    bool IsLoading() const { return FComponentState.Contains(TComponentStateFlag::csLoading); }
    bool IsDestroying() const {
        return FComponentState.Contains(TComponentStateFlag::csDestroying);
    }
    // Marks a component owned by another one as part of it: it is streamed
    // inside its owner's entry under the property that exposes it.
    void SetSubComponent(bool IsSubComponent);
    // Design mode for this component and (by default) everything it owns.
    void SetDesigning(bool Value, bool SetChildren = true);
    void SetInline(bool Value);

    // AComponent will call this component's Notification with opRemove when it is
    // destroyed; the link is dropped on either side's destruction.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    String GetNamePath() const override;
    TPersistent* GetOwner() const override { return FOwner; }

    // Runs once the component is whole, where virtual calls reach the class it
    // was made as (calls from a constructor stop at the class being built).
    // Creation through the class (CreateComponent, the form reader) calls it;
    // code that constructs with new calls it itself, or uses MakeComponent.
    virtual void AfterConstruction() {}
    // Its counterpart: runs while the whole object still exists, before its
    // destructors. Owners call it for the components they destroy, as does
    // FreeComponent; a component deleted otherwise goes without it.
    virtual void BeforeDestruction() {}

    // Streaming hooks.
    virtual void Loaded();
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent*) {}
    // Children to write, in order; the base writes the components it owns that
    // have no parent, when it is the root.
    virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
    virtual TComponent* GetChildOwner() { return nullptr; }
    virtual TComponent* GetChildParent() { return this; }

    // Streaming and the designer set the state through these.
    void SetComponentState(TComponentStateFlag Flag, bool On);
    void SetChildrenLoading(bool On);

    // Sent when a component is inserted into or removed from this one's owner
    // tree, and when a component this one watches is destroyed. The base drops
    // the free-notification link and passes the notice to everything it owns.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

protected:
    virtual void ValidateRename(TComponent* AComponent, const String& CurName,
                                const String& NewName);
    // Sets csDestroying and tells everyone watching this component, while the
    // whole object still exists. A class whose watchers call it back from their
    // Notification (to unregister from it) calls this first in its destructor;
    // ~TComponent does it for the rest.
    void Destroying();

private:
    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);
    void RemoveNotification(TComponent* AComponent);
    void NotifyOwned(TComponent* AComponent, TOperation Operation);
    void IndexName(TComponent* AComponent);
    void UnindexName(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::unique_ptr<std::unordered_map<String, TComponent*>> FNameIndex;
    std::vector<TComponent*> FFreeNotifies;
    String FName;
    NativeInt FTag = 0;
    TComponentState FComponentState;
    TComponentStyle FComponentStyle;
};

// A component of ComponentClass owned by AOwner, after its AfterConstruction;
// EInvalidOperation for a class that is no component class or has no factory.
TComponent* CreateComponent(TClass ComponentClass, TComponent* AOwner);

// new T(Args...) followed by AfterConstruction, as creation through the class does.
template <class T, class... A> T* MakeComponent(A&&... Args) {
    std::unique_ptr<T> component(new T(std::forward<A>(Args)...));
    component->AfterConstruction();
    return component.release();
}

// Destroys AComponent after its BeforeDestruction; nothing for null.
void FreeComponent(TComponent* AComponent);

} // namespace vcl
