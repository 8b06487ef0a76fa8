/*
 * Holds references into roots that are not read yet and sets them once such a root arrives.
 * AddGlobalFixup stores the instance, property and dotted path in one process-wide list;
 * GlobalFixupReferences, called with a root just read, takes out the entries whose path starts
 * with that root's name and resolves the rest of the path below it. The list is itself a
 * component, so that it can ask for free notifications from the instances that wait.
 */
#include "vcl/classes/GlobalFixup.h"

#include <algorithm>

namespace vcl {

namespace {

// Watches the components that wait, so that none is set after it is gone.
class TGlobalFixups : public TComponent {
public:
    struct TEntry {
        TComponent* Instance;
        PPropInfo Prop;
        String Path;
    };
    TGlobalFixups() : TComponent(nullptr) {}

    TFindGlobalComponentProc Find;
    std::vector<TEntry> Entries;

    // A property waits for one path at a time: a second fixup for the same instance and property
    // replaces the first.
    void Add(TComponent* Instance, PPropInfo Prop, const String& Path) {
        std::erase_if(Entries,
                      [&](const TEntry& e) { return e.Instance == Instance && e.Prop == Prop; });
        Entries.push_back({Instance, Prop, Path});
        Instance->FreeNotification(this);
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // The instance may wait with several properties, so each of its entries goes.
        if (Operation == TOperation::opRemove)
            std::erase_if(Entries, [&](const TEntry& e) { return e.Instance == AComponent; });
    }
};

// Never destroyed: components and the screen may reach it while the program ends.
TGlobalFixups& Fixups() {
    static auto* fixups = new TGlobalFixups;
    return *fixups;
}

// "Data.Source" gives "Data"; a path without a dot is returned whole, since substr clamps the npos
// count.
String RootOf(const String& Path) { return Path.substr(0, Path.find('.')); }

} // namespace

void SetFindGlobalComponent(TFindGlobalComponentProc Proc) { Fixups().Find = std::move(Proc); }

TComponent* FindGlobalComponent(const String& Name) {
    auto& f = Fixups();
    // Null until a finder has been set, and for an empty name, which is not passed on to the
    // finder.
    return f.Find && !Name.empty() ? f.Find(Name) : nullptr;
}

TComponent* FindNestedComponent(TComponent* Root, const String& Path) {
    TComponent* c = Root;
    // For "Child.Grandchild" (16 characters) the first round looks up characters 0 to 4 and moves
    // to 6, the second looks up the rest and moves to 17, which ends the loop. A name that is not
    // found makes c null and ends it early.
    for (std::size_t from = 0; c && from <= Path.size();) {
        const std::size_t dot = std::min(Path.find('.', from), Path.size());
        c = c->FindComponent(Path.substr(from, dot - from));
        from = dot + 1;
    }
    return c;
}

void AddGlobalFixup(TComponent* Instance, PPropInfo Prop, const String& Path) {
    Fixups().Add(Instance, Prop, Path);
}

void GlobalFixupReferences(TComponent* Root) {
    auto& f = Fixups();
    if (f.Entries.empty() || Root->Name().empty()) return;
    // Matching entries leave the list before the first setter runs, because a setter may run code
    // that adds fixups and so changes the vector.
    std::vector<TGlobalFixups::TEntry> ready;
    std::erase_if(f.Entries, [&](const TGlobalFixups::TEntry& e) {
        if (!SameText(RootOf(e.Path), Root->Name())) return false;
        ready.push_back(e);
        return true;
    });
    for (const auto& e : ready) {
        const std::size_t dot = e.Path.find('.');
        // Without a dot, npos + 1 wraps to 0 and the whole path is looked up below Root.
        TComponent* c = FindNestedComponent(Root, e.Path.substr(dot + 1));
        TClass wanted = e.Prop->PropType->ClassType();
        try {
            // A property type without a class accepts whatever component was found.
            if (c && (!wanted || c->InheritsFrom(wanted)))
                e.Prop->Set(e.Instance, static_cast<TObject*>(c));
        } catch (const Exception&) {
            // The root is read: a reference its owner refuses is dropped, not raised.
        }
        // The instance may still wait for another root, so the notification is given up only when
        // no entry for it is left.
        if (std::none_of(f.Entries.begin(), f.Entries.end(),
                         [&](const auto& other) { return other.Instance == e.Instance; }))
            e.Instance->RemoveFreeNotification(&f);
    }
}

} // namespace vcl
