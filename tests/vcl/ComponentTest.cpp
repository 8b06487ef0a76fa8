/*
 * Exercises the component base class through its public calls: naming and lookup among siblings,
 * ownership, destruction order, notices between components, state flags and creation from a class
 * reference. The helper components at the top write short strings into a vector owned by the test,
 * which then compares it with the exact sequence expected. They hold just a pointer or reference
 * to that vector, so it is declared before the components and outlives them.
 */
#include <vcl/Classes.h>

#include <gtest/gtest.h>

using namespace vcl;

namespace {

// Records the notices it receives and forgets a watched component when it goes.
class TWatcher : public TComponent {
    VCL_CLASS(TWatcher, TComponent)
public:
    using TComponent::TComponent;
    // The vector belongs to the test, so the watcher lets go of it here and does not free it.
    ~TWatcher() override { Log = nullptr; }
    void Notification(TComponent* AComponent, TOperation Operation) override {
        inherited::Notification(AComponent, Operation);
        // On a remove, AComponent is already partly destroyed: its derived destructors have run,
        // but its TComponent part, and so its name, can still be read.
        if (Log)
            Log->push_back((Operation == TOperation::opInsert ? "+" : "-") + AComponent->Name());
        // Without this, Watched would dangle once the component is freed. It works only if the
        // watcher hears of the removal, through FreeNotification or through a common owner.
        if (Operation == TOperation::opRemove && AComponent == Watched) Watched = nullptr;
    }
    TComponent* Watched = nullptr;
    std::vector<String>* Log = nullptr;
};

// Logs from its own destructor body, which C++ runs before the base destructor. Its "~A" therefore
// comes ahead of the notices that the base sends while it is torn down.
class TCounted : public TComponent {
    VCL_CLASS(TCounted, TComponent)
public:
    TCounted(TComponent* AOwner, std::vector<String>& Log) : TComponent(AOwner), FLog(Log) {}
    ~TCounted() override { FLog.push_back("~" + Name()); }

private:
    std::vector<String>& FLog;
};

// Records which class its AfterConstruction saw: the one it was made as.
class TAfterBase : public TComponent {
    VCL_CLASS(TAfterBase, TComponent)
public:
    using TComponent::TComponent;
    // Kind() is virtual, so the entry shows when this ran. During the TAfterBase constructor a
    // TAfterDerived would still answer "base"; once construction is complete it answers "derived".
    void AfterConstruction() override { Seen.push_back(Kind()); }
    virtual String Kind() const { return "base"; }
    std::vector<String> Seen;
};

class TAfterDerived : public TAfterBase {
    VCL_CLASS(TAfterDerived, TAfterBase)
public:
    using TAfterBase::TAfterBase;
    String Kind() const override { return "derived"; }
};

} // namespace

// The empty last argument registers these classes without publishing any members of their own.
VCL_IMPLEMENT_CLASS(TWatcher, "TWatcher", )
VCL_IMPLEMENT_CLASS(TCounted, "TCounted", )
VCL_IMPLEMENT_CLASS(TAfterBase, "TAfterBase", )
VCL_IMPLEMENT_CLASS(TAfterDerived, "TAfterDerived", )

TEST(Component, NamesAreIdentifiersUniqueAmongSiblings) {
    TComponent root(nullptr);
    auto* a = new TComponent(&root);
    a->SetName("Button1");
    auto* b = new TComponent(&root);
    // A plain try block lets the message be checked as well as the type. The text quotes the
    // spelling asked for, BUTTON1, not the existing Button1.
    try {
        b->SetName("BUTTON1");
        FAIL();
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "A component named BUTTON1 already exists");
    }
    // A leading digit and an inner space both break the identifier rule.
    EXPECT_THROW(b->SetName("1st"), EComponentError);
    EXPECT_THROW(b->SetName("a b"), EComponentError);
    b->SetName("Button2");
    a->SetName("button1"); // renaming itself with other case is fine
    EXPECT_EQ(root.FindComponent("BUTTON2"), b);
    EXPECT_EQ(root.FindComponent(""), nullptr);
    // Two components are owned, so 0 and 1 are the valid indexes and 2 is one past the end.
    EXPECT_THROW(root.Components(2), EListError);

    // A named component moving to an owner that has the name already is refused.
    TComponent other(nullptr);
    // The name is free under this owner, so the clash first arises when the component is moved.
    auto* c = new TComponent(&other);
    c->SetName("Button2");
    EXPECT_THROW(root.InsertComponent(c), EComponentError);
}

TEST(Component, DestructionNotifiesThenDestroysOwnedThenLeavesOwner) {
    std::vector<String> log;
    // The watcher has no owner and outlives the block below, so the FreeNotification link is its
    // one way to hear about A.
    TWatcher watcher(nullptr);
    watcher.Log = &log;
    {
        TComponent root(nullptr);
        auto* a = new TCounted(&root, log);
        a->SetName("A");
        auto* b = new TCounted(&root, log);
        b->SetName("B");
        watcher.Watched = a;
        a->FreeNotification(&watcher);
        // Starts the log afresh so that the comparison covers destruction alone. B has no watcher,
        // which is why no "-B" is expected.
        log.clear();
    }
    // Owned components go last-created first; each class's own destructor runs
    // before the component tells its watchers.
    EXPECT_EQ(log, (std::vector<String>{"~B", "~A", "-A"}));
    EXPECT_EQ(watcher.Watched, nullptr);
}

TEST(Component, OwnerBroadcastsInsertAndRemoveToEverythingItOwns) {
    std::vector<String> log;
    TComponent root(nullptr);
    auto* w = new TWatcher(&root);
    w->SetName("W");
    // Attached after the watcher has joined root, so its own arrival is not logged. Being owned by
    // root, it needs no FreeNotification to hear about X.
    w->Log = &log;
    auto* x = new TComponent(nullptr);
    // Named before it is inserted, because the notice reads the name at that moment.
    x->SetName("X");
    root.InsertComponent(x);
    delete x;
    EXPECT_EQ(log, (std::vector<String>{"+X", "-X"}));
}

TEST(Component, FreeNotificationLinkDropsOnEitherSide) {
    std::vector<String> log;
    auto* watcher = new TWatcher(nullptr);
    watcher->Log = &log;
    auto* a = new TComponent(nullptr);
    a->SetName("A");
    a->FreeNotification(watcher);
    delete watcher; // the watcher goes first: A must not notify a dead object
    delete a;
    EXPECT_TRUE(log.empty());

    auto* w2 = new TWatcher(nullptr);
    w2->Log = &log;
    auto* b = new TComponent(nullptr);
    b->SetName("B");
    b->FreeNotification(w2);
    // Withdrawing the link has to silence the later delete just as the watcher's own death did
    // above.
    b->RemoveFreeNotification(w2);
    delete b;
    EXPECT_TRUE(log.empty());
    delete w2;
}

TEST(Component, StateAndStyle) {
    TComponent root(nullptr);
    root.SetDesigning(true);
    auto* child = new TComponent(&root);
    EXPECT_TRUE(child->IsDesigning()); // inherits design mode from the owner
    child->SetSubComponent(true);
    EXPECT_TRUE(child->ComponentStyle().Contains(TComponentStyleFlag::csSubComponent));
    root.SetChildrenLoading(true);
    // The flag was set through the owner, but each child clears its own when its Loaded is called.
    EXPECT_TRUE(child->IsLoading());
    child->Loaded();
    EXPECT_FALSE(child->IsLoading());
    EXPECT_EQ(child->ComponentIndex(), 0);
}

TEST(Persistent, UnhandledAssignRaises) {
    TComponent a(nullptr), b(nullptr);
    try {
        a.Assign(&b);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TComponent to a TComponent");
    }
    EXPECT_THROW(a.Assign(nullptr), EConvertError);
}

TEST(Component, NamesStayUniqueAndFoundOnLargeOwners) {
    TComponent root(nullptr);
    std::vector<TComponent*> made;
    for (int i = 0; i < 100; ++i) {
        made.push_back(new TComponent(&root));
        // Only even positions get a name, C0 to C98, so C41 must not be found and made[41] is free
        // to take a name later.
        if (i % 2 == 0) made.back()->SetName("C" + IntToStr(i));
    }
    EXPECT_EQ(root.FindComponent("c40"), made[40]);
    EXPECT_EQ(root.FindComponent("C41"), nullptr);
    EXPECT_THROW(made[41]->SetName("C40"), EComponentError);

    // A rename has to drop the old name from the lookup as well as add the new one, or C40 would
    // still be found and stay blocked.
    made[40]->SetName("Renamed");
    EXPECT_EQ(root.FindComponent("C40"), nullptr);
    EXPECT_EQ(root.FindComponent("RENAMED"), made[40]);
    made[41]->SetName("C40"); // the old name is free again
    EXPECT_EQ(root.FindComponent("C40"), made[41]);

    delete made[41];
    EXPECT_EQ(root.FindComponent("C40"), nullptr);
    TComponent other(nullptr);
    // Inserting into a new owner also takes the component away from root, with no separate removal
    // call.
    other.InsertComponent(made[2]);
    EXPECT_EQ(root.FindComponent("C2"), nullptr);
    EXPECT_EQ(other.FindComponent("C2"), made[2]);
    // 100 were made, one was deleted and one moved away, which leaves 98.
    EXPECT_EQ(root.ComponentCount(), 98);
}

TEST(Component, CreationThroughTheClassRunsAfterConstructionOnTheWholeObject) {
    TComponent owner(nullptr);
    // CreateComponent knows only a class reference, yet the hook must see the finished derived
    // object.
    auto* made = As<TAfterDerived>(CreateComponent(ClassOf<TAfterDerived>(), &owner));
    EXPECT_EQ(made->Seen, (std::vector<String>{"derived"}));
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_EQ(MakeComponent<TAfterDerived>(&owner)->Seen, (std::vector<String>{"derived"}));
    EXPECT_TRUE(TAfterDerived(nullptr).Seen.empty()) << "a plain constructor does not run it";

    // The form reader runs it once for each component it made, after Loaded.
    std::unique_ptr<TComponent> root(ReadComponentText("object Root: TAfterBase\n"
                                                       "  object Child: TAfterDerived\n"
                                                       "  end\n"
                                                       "end\n",
                                                       "after.vfm"));
    EXPECT_EQ(As<TAfterBase>(root.get())->Seen, (std::vector<String>{"base"}));
    EXPECT_EQ(As<TAfterBase>(root->FindComponent("Child"))->Seen, (std::vector<String>{"derived"}));

    // Two classes that are not components and an empty class reference are each refused with an
    // exception.
    for (TClass cls : {ClassOf<TPersistent>(), ClassOf<TStringList>(), TClass{}})
        EXPECT_THROW(CreateComponent(cls, &owner), EInvalidOperation);
}
