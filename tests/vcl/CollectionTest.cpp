/*
 * Exercises collections and their items through a subclass that writes its notifications and
 * Update calls as text into Log, so that tests can compare whole sequences. An item's setters call
 * Changed, which reaches the collection's Update with either the item or null for the whole. The
 * item class keeps the shared LiveItems count, which shows when items are really destroyed. Tests
 * mostly clear Log once their items are built, since building them is logged too.
 */
#include <vcl/Classes.h>

#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace vcl;
using namespace vcl::test;

namespace {

// Raised and lowered by the item's constructor and destructor. Tests compare it with a value taken
// beforehand, not with zero.
int LiveItems = 0;

// An item with two properties that report differently: Value as a change of this item, Caption as
// a change of the whole collection.
class TTestItem : public TCollectionItem {
    VCL_CLASS(TTestItem, TCollectionItem)
public:
    explicit TTestItem(TCollection* Collection) : TCollectionItem(Collection) { ++LiveItems; }
    ~TTestItem() override { --LiveItems; }

    Integer Value() const { return FValue; }
    void SetValue(Integer V) {
        // Writing the present value stays silent: on a new item SetValue(5) logs nothing, while
        // SetValue(7) logs Update(7).
        if (V == FValue) return;
        FValue = V;
        Changed(false);
    }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& V) {
        if (V == FCaption) return;
        FCaption = V;
        // With true, Update receives null instead of the item and logs Update(all).
        Changed(true);
    }
    // Copies through the setters, so that only what differs is reported. A source of another class
    // goes to the base class, which raises EConvertError.
    void Assign(const TPersistent* Source) override {
        if (auto* item = dynamic_cast<const TTestItem*>(Source)) {
            SetValue(item->Value());
            SetCaption(item->Caption());
        } else {
            inherited::Assign(Source);
        }
    }

private:
    // This default is the 5 in Added(5): the item is announced before a test has set its value.
    Integer FValue = 5;
    String FCaption;
};

// An item whose constructor wants more than its collection: not creatable by class.
class TFixedItem : public TCollectionItem {
    VCL_CLASS(TFixedItem, TCollectionItem)
public:
    TFixedItem(TCollection* Collection, int) : TCollectionItem(Collection) {}
};

// Records what the collection reports.
class TTestCollection : public TOwnedCollection {
public:
    explicit TTestCollection(TPersistent* Owner = nullptr, TClass ItemClass = ClassOf<TTestItem>())
        : TOwnedCollection(Owner, ItemClass) {}
    std::vector<String> Log;

    using TCollection::Changed;

protected:
    void Update(TCollectionItem* Item) override {
        // Items are whole by the time anyone hears of them.
        Log.push_back(Item ? "Update(" + IntToStr(As<TTestItem>(Item)->Value()) + ")"
                           : "Update(all)");
    }
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
        static const char* names[] = {"Added", "Extracting", "Deleting"};
        // The enum's value is the index, so the strings must stay in the order of
        // TCollectionNotification.
        String what = names[static_cast<int>(Action)];
        // In a base class constructor or destructor this cast would give null, and the value would
        // be missing from the log. Added(5) or Deleting(1) therefore also proves that the item was
        // whole at that moment.
        if (auto* item = dynamic_cast<TTestItem*>(Item))
            what += "(" + IntToStr(item->Value()) + ")";
        Log.push_back(what);
    }
};

TTestItem* ItemAt(const TCollection& C, Integer I) { return As<TTestItem>(C.Items(I)); }

std::vector<Integer> Values(const TCollection& C) {
    std::vector<Integer> r;
    for (Integer i = 0; i < C.Count(); ++i)
        r.push_back(ItemAt(C, i)->Value());
    return r;
}

// A component that publishes a collection, as a chart publishes its bars.
class TTestChart : public TComponent {
    VCL_CLASS(TTestChart, TComponent)
public:
    explicit TTestChart(TComponent* AOwner)
        : TComponent(AOwner), FBars(std::make_unique<TTestCollection>(this)) {}
    TCollection* Bars() const { return FBars.get(); }
    // Copies the contents into the chart's own collection. Value stays with the caller, and
    // pointers got from Bars stay valid.
    void SetBars(TCollection* Value) { FBars->Assign(Value); }

private:
    std::unique_ptr<TTestCollection> FBars;
};

} // namespace

// The string is the name FindClass looks up, and the property list is what makes Value reachable
// by name.
VCL_IMPLEMENT_CLASS(TTestItem, "TTestItem",
                    .Property("Value", &TTestItem::Value, &TTestItem::SetValue))
VCL_IMPLEMENT_CLASS(TFixedItem, "TFixedItem", )
VCL_IMPLEMENT_CLASS(TTestChart, "TTestChart",
                    .Property("Bars", &TTestChart::Bars, &TTestChart::SetBars))

TEST(Collection, CreatesItemsByClass) {
    TTestCollection c;
    EXPECT_EQ(c.ItemClass(), ClassOf<TTestItem>());
    TCollectionItem* item = c.Add();
    EXPECT_EQ(item->ClassName(), "TTestItem");
    EXPECT_EQ(item->Collection(), &c);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_EQ(c.Log, (std::vector<String>{"Added(5)", "Update(all)"}));

    // The registry's class creates the same kind of item into a collection.
    TObject* made = FindClass("TTestItem")->Create(&c);
    EXPECT_EQ(c.Items(1), made);

    // The constructor itself refuses a class that is not a collection item, before there is
    // anything to add.
    EXPECT_EQ(MessageOf<EInvalidCast>([] { TCollection bad(ClassOf<TComponent>()); }),
              "Invalid class typecast");
    // TFixedItem passes the constructor's check, being an item class, and fails at Add. The count
    // of 0 shows that the failed call leaves nothing behind.
    TCollection fixed(ClassOf<TFixedItem>());
    EXPECT_EQ(MessageOf<EInvalidOperation>([&] { fixed.Add(); }),
              "Cannot create an item of class TFixedItem");
    EXPECT_EQ(fixed.Count(), 0);
}

TEST(Collection, InsertDeleteAndIndexes) {
    TTestCollection c;
    for (Integer v : {1, 2, 3})
        As<TTestItem>(c.Add())->SetValue(v);
    c.Log.clear();

    auto* front = As<TTestItem>(c.Insert(0));
    EXPECT_EQ(c.Log, (std::vector<String>{"Added(5)", "Update(all)"}))
        << "one notice for an insert";
    EXPECT_EQ(front->Index(), 0);
    EXPECT_EQ(Values(c), (std::vector<Integer>{5, 1, 2, 3}));
    // An index equal to the count appends: with four items at 0 to 3, Insert(4) puts the new one
    // last.
    c.Insert(4);
    EXPECT_EQ(Values(c), (std::vector<Integer>{5, 1, 2, 3, 5}));

    // With five items Insert takes 0 to 5, but reading and moving take 0 to 4, so 6 fails for the
    // first and 5 for the others. The refused calls leave the count at 5.
    EXPECT_EQ(MessageOf<EListError>([&] { c.Insert(6); }), "List index out of bounds (6)");
    EXPECT_EQ(MessageOf<EListError>([&] { c.Items(5); }), "List index out of bounds (5)");
    EXPECT_EQ(MessageOf<EListError>([&] { c.Delete(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(MessageOf<EListError>([&] { front->SetIndex(5); }), "List index out of bounds (5)");
    EXPECT_EQ(c.Count(), 5);

    c.Log.clear();
    int before = LiveItems;
    c.Delete(1);
    EXPECT_EQ(LiveItems, before - 1);
    EXPECT_EQ(Values(c), (std::vector<Integer>{5, 2, 3, 5}));
    EXPECT_EQ(c.Log, (std::vector<String>{"Deleting(1)", "Update(all)"}))
        << "Deleting comes while the item is whole";

    // Deleting an item itself takes it out of its collection.
    c.Log.clear();
    delete c.Items(0);
    EXPECT_EQ(Values(c), (std::vector<Integer>{2, 3, 5}));
    EXPECT_EQ(c.Log.back(), "Update(all)");
}

TEST(Collection, IdsAreUniqueAndIndexMoves) {
    TTestCollection c;
    for (int i = 0; i < 4; ++i)
        As<TTestItem>(c.Add())->SetValue(i);
    // IDs count from 0, so the fourth item has 3. Its deletion does not free the number: the next
    // item gets 4.
    EXPECT_EQ(c.Items(3)->ID(), 3);
    c.Delete(3);
    EXPECT_EQ(c.Add()->ID(), 4) << "IDs are never reused";
    EXPECT_EQ(c.FindItemID(2), c.Items(2));
    EXPECT_EQ(c.FindItemID(3), nullptr);

    c.Log.clear();
    TCollectionItem* item = c.Items(0);
    // The item is taken out and put back at its final place: {0, 1, 2, 5} without 0 is {1, 2, 5},
    // and 0 at index 2 gives {1, 2, 0, 5}.
    item->SetIndex(2);
    EXPECT_EQ(Values(c), (std::vector<Integer>{1, 2, 0, 5}));
    EXPECT_EQ(item->Index(), 2);
    c.Items(3)->SetIndex(0);
    EXPECT_EQ(Values(c), (std::vector<Integer>{5, 1, 2, 0}));
    EXPECT_EQ(c.Log, (std::vector<String>{"Update(all)", "Update(all)"}));
    item->SetIndex(item->Index());
    EXPECT_EQ(c.Log.size(), 2u) << "staying in place is no change";
}

TEST(Collection, ChangesReachUpdateOncePerChangeOrBracket) {
    TTestCollection c;
    auto* a = As<TTestItem>(c.Add());
    c.Log.clear();
    a->SetValue(7);
    a->SetCaption("Q1");
    // Setting a display name counts as a change of the item too, and gives the third entry, the
    // second Update(7).
    a->SetDisplayName("ignored");
    EXPECT_EQ(c.Log, (std::vector<String>{"Update(7)", "Update(all)", "Update(7)"}));

    c.Log.clear();
    c.BeginUpdate();
    // Brackets nest. The first EndUpdate takes the count from 2 to 1 and sends no Update; the
    // second takes it to 0 and sends one for all three changes. Added and Deleting are not held
    // back.
    c.BeginUpdate();
    a->SetValue(8);
    c.Add();
    c.Delete(1);
    c.EndUpdate();
    EXPECT_EQ(c.Log, (std::vector<String>{"Added(5)", "Deleting(5)"})) << "no Update inside";
    c.EndUpdate();
    EXPECT_EQ(c.Log.back(), "Update(all)");
    EXPECT_EQ(c.UpdateCount(), 0);

    // The outermost end reports even when nothing changed; a stray EndUpdate does nothing.
    c.Log.clear();
    { TUpdateGuard guard(c); }
    c.EndUpdate();
    EXPECT_EQ(c.Log, (std::vector<String>{"Update(all)"}));

    // The guard ends the bracket while the exception passes through, so the count is back at 0 and
    // later changes are reported again.
    EXPECT_THROW(
        {
            TUpdateGuard guard(c);
            c.Items(9);
        },
        EListError);
    EXPECT_EQ(c.UpdateCount(), 0);
}

TEST(Collection, ClearAndAssign) {
    TTestCollection source, c;
    for (Integer v : {1, 2, 3})
        As<TTestItem>(source.Add())->SetValue(v);
    As<TTestItem>(source.Items(1))->SetCaption("two");
    for (int i = 0; i < 2; ++i)
        c.Add();

    c.Log.clear();
    // The two old items go, then three are added. They are announced with their default 5 before
    // the values are copied, and the bracket turns the copying into one Update(all).
    c.Assign(&source);
    EXPECT_EQ(Values(c), (std::vector<Integer>{1, 2, 3}));
    EXPECT_EQ(ItemAt(c, 1)->Caption(), "two");
    EXPECT_EQ(c.Log, (std::vector<String>{"Deleting(5)", "Deleting(5)", "Added(5)", "Added(5)",
                                          "Added(5)", "Update(all)"}))
        << "cleared and copied inside one bracket";

    // Without a test for itself, the clearing that starts an assignment would destroy the source
    // before it was copied.
    c.Assign(&c);
    EXPECT_EQ(c.Count(), 3) << "assigning a collection to itself changes nothing";

    // Writing Items copies into the item that is there.
    TCollectionItem* kept = c.Items(0);
    c.SetItems(0, source.Items(2));
    EXPECT_EQ(c.Items(0), kept);
    EXPECT_EQ(ItemAt(c, 0)->Value(), 3);

    // A plain TPersistent is neither a collection nor an item. The count of 3 afterwards shows
    // that the refusal comes before any clearing.
    TPersistent other;
    EXPECT_THROW(c.Assign(&other), EConvertError);
    EXPECT_THROW(c.Items(0)->Assign(&other), EConvertError);
    EXPECT_EQ(c.Count(), 3);

    c.Log.clear();
    c.Clear();
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Log.back(), "Update(all)");
    // Three items give three Deleting notices, followed by one Update(all).
    EXPECT_EQ(c.Log.size(), 4u);
    c.Log.clear();
    c.Clear();
    EXPECT_TRUE(c.Log.empty()) << "clearing an empty collection is no change";
}

TEST(Collection, ItemsLiveAndDieWithTheirCollection) {
    int before = LiveItems;
    {
        TTestCollection c;
        for (int i = 0; i < 3; ++i)
            c.Add();
        EXPECT_EQ(LiveItems, before + 3);
    }
    EXPECT_EQ(LiveItems, before);

    // Items move between collections of a fitting class.
    TTestCollection a, b;
    TCollectionItem* item = a.Add();
    a.Log.clear();
    // The same object changes hands, so the old collection logs Extracting, not Deleting, and no
    // item is destroyed.
    item->SetCollection(&b);
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(b.Items(0), item);
    EXPECT_EQ(a.Log, (std::vector<String>{"Extracting(5)", "Update(all)"}));
    EXPECT_EQ(b.Log, (std::vector<String>{"Added(5)", "Update(all)"}));

    TCollection plain(ClassOf<TFixedItem>());
    // The class is checked before the item leaves its collection, so after the refusal it still
    // belongs to b.
    EXPECT_THROW(item->SetCollection(&plain), EInvalidCast);
    EXPECT_EQ(item->Collection(), &b);

    // An item without a collection has index -1 and nobody to destroy it, so the test must delete
    // it.
    item->SetCollection(nullptr);
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(item->Index(), -1);
    delete item;
    EXPECT_EQ(LiveItems, before);
}

TEST(Collection, NamesAndOwners) {
    TComponent form(nullptr);
    form.SetName("Form1");
    // The form owns the chart and destroys it at the end of the test, and the chart's collection
    // goes with it.
    auto* chart = new TTestChart(&form);
    chart->SetName("Chart1");
    TCollection* bars = chart->Bars();
    bars->Add();
    bars->Add();

    EXPECT_EQ(bars->GetOwner(), chart);
    // The name comes from the owner's published property that holds this collection. It forms the
    // path "Chart1.Bars", to which an item adds its index.
    EXPECT_EQ(bars->PropName(), "Bars");
    EXPECT_EQ(bars->GetNamePath(), "Chart1.Bars");
    EXPECT_EQ(bars->Items(1)->GetNamePath(), "Chart1.Bars[1]");
    EXPECT_EQ(bars->Items(1)->GetOwner(), bars);
    EXPECT_EQ(bars->Items(0)->DisplayName(), "TTestItem");

    // Without an owner that publishes it, the collection goes by its class name.
    TCollection loose(ClassOf<TTestItem>());
    loose.Add();
    EXPECT_EQ(loose.GetNamePath(), "TCollection");
    EXPECT_EQ(loose.Items(0)->GetNamePath(), "TCollection[0]");
    TTestItem alone(nullptr);
    EXPECT_EQ(alone.GetNamePath(), "TTestItem");
    EXPECT_EQ(alone.Index(), -1);

    // The published property assigns by copy.
    TTestCollection values;
    As<TTestItem>(values.Add())->SetValue(42);
    SetObjectProp(chart, "Bars", &values);
    // The collection fetched earlier is still the chart's own: its two items have given way to one
    // copy with the value 42.
    EXPECT_EQ(Values(*bars), (std::vector<Integer>{42}));
}

// A constructor cannot know when the derived parts are done, so an item built
// with new is announced when the message loop runs, or at the next change.
TEST(Collection, AnItemBuiltDirectlyIsAnnouncedOnceItIsWhole) {
    TTestCollection c;
    auto* item = new TTestItem(&c);
    EXPECT_EQ(c.Count(), 1);
    EXPECT_TRUE(c.Log.empty());
    // Stands in for the message loop, and repeats until nothing is queued.
    while (CheckSynchronize()) {
    }
    EXPECT_EQ(c.Log, (std::vector<String>{"Added(5)", "Update(all)"}));
    EXPECT_EQ(item->Collection(), &c);

    // A change comes after the notice of what was built before it.
    c.Log.clear();
    new TTestItem(&c);
    // The setter on the older item first sends the waiting notice, then its own Update(7). The
    // queued announcement is used up by that, so CheckSynchronize finds nothing.
    item->SetValue(7);
    EXPECT_EQ(c.Log, (std::vector<String>{"Added(5)", "Update(7)"}));
    EXPECT_FALSE(CheckSynchronize()) << "announced once";
    c.Log.clear();
    new TTestItem(&c);
    // Add announces the waiting item before its own, and one Update(all) serves both.
    c.Add();
    EXPECT_EQ(c.Log, (std::vector<String>{"Added(5)", "Added(5)", "Update(all)"}));

    // Gone before its notice: nobody hears of it, and nothing is left queued.
    c.Log.clear();
    delete new TTestItem(&c);
    EXPECT_TRUE(c.Log.empty());
    {
        // The collection goes at the closing brace with its item still unannounced. A call left in
        // the queue would later reach a destroyed object.
        TTestCollection doomed;
        new TTestItem(&doomed);
    }
    EXPECT_FALSE(CheckSynchronize());
}
