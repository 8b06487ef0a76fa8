// Data sources and data links: what reaches them, the field link's modified mark,
// editing through a link, and unlinking when either side is destroyed.
#include "Fixtures.h"

#include <gtest/gtest.h>

using namespace vcl;
using dbtest::MakePeople;
using dbtest::RecordingLink;

namespace {

using Log = std::vector<std::string>;

// A control stand-in bound to one field: shows the field's text in Value, and
// writes Value back when asked, the way a data-aware edit does.
struct Control {
    // The callbacks set in the constructor capture this, so a Control must stay where it was built
    // and not be copied or moved.
    TFieldDataLink Link;
    String Value;
    Log Calls;
    // Makes the write callback throw before it touches the field, so the field keeps its old
    // value.
    bool FailWrite = false;

    // The callbacks go in before the name and the source, so binding to an open data set already
    // loads Value: a Control on NAME starts with "Ann".
    explicit Control(TDataSource* Source, const String& FieldName) {
        Link.SetOnDataChange([this](TObject*) {
            Calls.push_back("data");
            // The field is null while the data set is closed, and the control then shows nothing.
            Value = Link.Field() ? Link.Field()->AsString() : "";
            Link.Modified(); // as a control's change handler would; the link clears it
        });
        Link.SetOnUpdateData([this](TObject*) {
            Calls.push_back("update");
            if (FailWrite) throw EDatabaseError("refused");
            Link.Field()->SetAsString(Value);
        });
        Link.SetOnActiveChange(
            [this](TObject*) { Calls.push_back(Link.Active() ? "active" : "inactive"); });
        Link.SetOnEditingChange(
            [this](TObject*) { Calls.push_back(Link.Editing() ? "editing" : "browsing"); });
        Link.SetFieldName(FieldName);
        Link.SetDataSource(Source);
    }
    // The user types.
    void Type(const String& Text) {
        // When the link refuses to edit, the text is dropped and no mark is set, so a later
        // UpdateRecord has nothing to write.
        if (Link.Edit()) {
            Value = Text;
            Link.Modified();
        }
    }
};

// Members are destroyed in reverse order, so Source goes before the data set it points to.
struct Bound : ::testing::Test {
    std::unique_ptr<TMemDataSet> DS = MakePeople();
    TDataSource Source{nullptr};
    void SetUp() override { Source.SetDataSet(DS.get()); }
};

} // namespace

TEST_F(Bound, DataSourceFollowsTheDataSetAndPassesItsEvents) {
    Log log;
    Source.SetOnStateChange([&](TObject*) {
        log.push_back(GetEnumName(TypeInfo<TDataSetState>(), static_cast<Int64>(Source.State())));
    });
    // The field is null when the whole record may have changed and set when a single field did,
    // hence "data" against "data QTY".
    Source.SetOnDataChange(
        [&](TObject*, TField* F) { log.push_back(F ? "data " + F->FieldName() : "data"); });
    Source.SetOnUpdateData([&](TObject*) { log.push_back("update"); });
    EXPECT_EQ(Source.State(), TDataSetState::dsBrowse);

    DS->Next();
    DS->Edit();
    DS->FieldByName("QTY")->SetAsInteger(1);
    DS->Post();
    Source.SetEnabled(false);
    DS->Next(); // a disabled source hears nothing
    Source.SetEnabled(true);
    DS->Close();
    // Next gives "data"; Edit "dsEdit" and "data"; the assignment "data QTY"; Post "update",
    // "dsBrowse" and "data". Disabling shows as "dsInactive" although the data set stays open, and
    // enabling as "dsBrowse" and "data". Close adds the last "dsInactive".
    EXPECT_EQ(log, (Log{"data", "dsEdit", "data", "data QTY", "update", "dsBrowse", "data",
                        "dsInactive", "dsBrowse", "data", "dsInactive"}));
}

TEST_F(Bound, DataChangeLoadsTheFieldAndNeverLeavesTheMarkSet) {
    Control c(&Source, "NAME");
    EXPECT_TRUE(c.Link.Active());
    EXPECT_EQ(c.Link.Field(), DS->FieldByName("NAME"));
    EXPECT_EQ(c.Value, "Ann");
    EXPECT_FALSE(c.Link.IsModified());

    c.Calls.clear();
    DS->Next();                                // scroll
    DS->Edit();                                // record change
    DS->FieldByName("QTY")->SetAsInteger(3);   // another field: nothing
    DS->FieldByName("NAME")->SetAsString("B"); // this field
    c.Link.Reset();
    // Next gives the first "data", Edit gives "editing" and "data", and the NAME assignment and
    // Reset give one "data" each.
    EXPECT_EQ(c.Calls, (Log{"data", "editing", "data", "data", "data"}));
    EXPECT_EQ(c.Value, "B");
    EXPECT_FALSE(c.Link.IsModified());

    // The mark is cleared also when the callback fails.
    c.Link.SetOnDataChange([&](TObject*) {
        // Sets the mark and then throws, so the link has to clear it on the exception path too.
        c.Link.Modified();
        throw EDatabaseError("display failed");
    });
    EXPECT_THROW(c.Link.Reset(), EDatabaseError);
    EXPECT_FALSE(c.Link.IsModified());
}

TEST_F(Bound, UpdateRecordWritesOnlyWhenMarkedAndKeepsTheMarkWhenTheWriteFails) {
    Control c(&Source, "NAME");
    c.Calls.clear();
    c.Link.UpdateRecord();
    // Without the mark the update callback is not even called.
    EXPECT_TRUE(c.Calls.empty());

    c.Type("Ada");
    EXPECT_EQ(DS->State(), TDataSetState::dsEdit);
    EXPECT_TRUE(c.Link.IsModified());
    c.FailWrite = true;
    EXPECT_THROW(c.Link.UpdateRecord(), EDatabaseError);
    // The kept mark is what lets the second UpdateRecord below try again with the same text.
    EXPECT_TRUE(c.Link.IsModified());
    EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "Ann");

    c.FailWrite = false;
    c.Calls.clear();
    c.Link.UpdateRecord();
    EXPECT_EQ(c.Calls, (Log{"update"})); // its own write does not reload the control
    EXPECT_FALSE(c.Link.IsModified());
    EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "Ada");
}

TEST_F(Bound, PostAndScrollingCollectPendingValues) {
    Control c(&Source, "NAME");
    c.Type("Ada");
    DS->Post();
    EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "Ada");

    c.Type("Ava");
    // "Ava" is so far only in the control. The data set has to collect it before it decides
    // whether the record was modified, or it would cancel the edit instead of posting it.
    DS->Next(); // leaving the record posts what the control holds
    DS->Prior();
    EXPECT_EQ(c.Value, "Ava");

    // Disabled controls get no display notices, but the pending text must still be collected or
    // "Amy" would be lost.
    DS->DisableControls();
    c.Type("Amy");
    DS->Next();
    DS->EnableControls();
    DS->First();
    EXPECT_EQ(DS->FieldByName("NAME")->AsString(), "Amy");
}

TEST_F(Bound, EditPutsTheDataSetIntoEditModeOnlyWhenItMay) {
    Control c(&Source, "QTY");
    EXPECT_TRUE(c.Link.CanModify());
    EXPECT_TRUE(c.Link.Edit());
    EXPECT_TRUE(c.Link.Editing());
    DS->Cancel();
    EXPECT_FALSE(c.Link.Editing());

    struct Case {
        const char* What;
        // A std::function, because the lambdas capture the locals of the test.
        std::function<void(bool)> Set;
    };
    const Case refusals[] = {
        {"read-only link", [&](bool On) { c.Link.SetReadOnly(On); }},
        {"read-only field", [&](bool On) { DS->FieldByName("QTY")->SetReadOnly(On); }},
        {"read-only data set", [&](bool On) { DS->SetReadOnly(On); }},
        {"no automatic edit", [&](bool On) { Source.SetAutoEdit(!On); }},
    };
    // Each hindrance is lifted before the next is set, so every refusal is due to one cause alone.
    for (const Case& r : refusals) {
        SCOPED_TRACE(r.What);
        r.Set(true);
        EXPECT_FALSE(c.Link.Edit());
        EXPECT_EQ(DS->State(), TDataSetState::dsBrowse);
        r.Set(false);
    }
    // Editing begun elsewhere: the link is editing without asking.
    DS->Edit();
    // AutoEdit governs only whether the link may start an edit; with the data set already in edit
    // state, Edit returns true.
    Source.SetAutoEdit(false);
    EXPECT_TRUE(c.Link.Edit());

    // A field that cannot be modified never counts as editing.
    DS->Cancel();
    DS->FieldByName("QTY")->SetReadOnly(true);
    // Going to another name and back binds the link to QTY again now that the field is read-only.
    c.Link.SetFieldName("NAME");
    c.Link.SetFieldName("QTY");
    EXPECT_FALSE(c.Link.CanModify());
    DS->Edit();
    EXPECT_FALSE(c.Link.Editing());
}

TEST_F(Bound, FieldNamesAreCheckedWhileActive) {
    Control c(&Source, "NAME");
    try {
        // The name is tried before it is kept: after the failure the link still has its old name
        // and field.
        c.Link.SetFieldName("NOPE");
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "People: Field 'NOPE' not found");
    }
    EXPECT_EQ(c.Link.FieldName(), "NAME");
    EXPECT_EQ(c.Link.Field(), DS->FieldByName("NAME"));

    // Closed: any name is kept; opening then fails and leaves the data set closed.
    DS->Close();
    EXPECT_EQ(c.Link.Field(), nullptr);
    c.Link.SetFieldName("NOPE");
    // Binding happens while opening, so the unknown name surfaces here and the opening is taken
    // back.
    EXPECT_THROW(DS->Open(), EDatabaseError);
    EXPECT_FALSE(DS->Active());
    EXPECT_FALSE(c.Link.Active());
    c.Link.SetFieldName("PRICE");
    DS->Open();
    EXPECT_EQ(c.Value, "2.5");
}

TEST_F(Bound, ReopeningBindsTheNewFields) {
    Control c(&Source, "NAME");
    c.Calls.clear();
    DS->Close();
    DS->Open();
    // Close gives "inactive" and a "data" that empties the control; Open gives "active" and a
    // "data" that loads it. The field is asked for anew below, as a pointer from before Close must
    // not be relied on.
    EXPECT_EQ(c.Calls, (Log{"inactive", "data", "active", "data"}));
    EXPECT_EQ(c.Link.Field(), DS->FieldByName("NAME"));
}

TEST(Unlinking, DestroyingTheDataSetOrTheSourceUnlinksEverything) {
    auto form = std::make_unique<TComponent>(nullptr);
    // The form owns the data set, so release keeps the unique_ptr from deleting it as well.
    auto* ds = MakePeople(form.get()).release();
    auto* source = new TDataSource(form.get());
    source->SetDataSet(ds);
    RecordingLink link;
    link.SetDataSource(source);
    ASSERT_TRUE(link.Active());

    // A component deleted early leaves its owner's list, so the form does not free it a second
    // time.
    delete ds;
    EXPECT_EQ(source->DataSet(), nullptr);
    EXPECT_EQ(source->State(), TDataSetState::dsInactive);
    EXPECT_FALSE(link.Active());

    auto* other = MakePeople(form.get()).release();
    // The link itself is not touched: it becomes active again through the source it is still
    // attached to.
    source->SetDataSet(other);
    EXPECT_TRUE(link.Active());
    delete source;
    EXPECT_EQ(link.DataSource(), nullptr);
    EXPECT_FALSE(link.Active());
    other->Next(); // no source left to tell
    // The link is a local and outlives the form, so it must already be free of everything the form
    // owned.
    form.reset();
}

TEST(Unlinking, ALinkLeavesItsSourceWhenDestroyed) {
    auto ds = MakePeople();
    TDataSource source(nullptr);
    source.SetDataSet(ds.get());
    {
        // The link dies at the end of this block while the source lives on. There is nothing to
        // compare afterwards: had the source kept the link, the calls below would notify a
        // destroyed object.
        RecordingLink link;
        link.SetDataSource(&source);
    }
    ds->Next();
    ds->Edit();
    ds->Post();
}

TEST(Streaming, DataSourcePublishesItsLinkToTheDataSet) {
    auto ds = MakePeople();
    TDataSource source(nullptr);
    std::vector<String> names;
    for (PPropInfo p : GetPropList(&source))
        names.push_back(p->Name);
    // The comparison covers order too, inherited properties first, so a newly published property
    // has to be added here at its place.
    EXPECT_EQ(names, (std::vector<String>{"Name", "Tag", "AutoEdit", "DataSet", "Enabled",
                                          "OnStateChange", "OnDataChange", "OnUpdateData"}));
    // Sets the property by name through its type information, and must have the same effect as
    // calling SetDataSet.
    SetObjectProp(&source, "DataSet", ds.get());
    EXPECT_EQ(source.DataSet(), ds.get());
    EXPECT_EQ(GetObjectProp(&source, "DataSet"), ds.get());
    EXPECT_EQ(GetOrdProp(ds.get(), "Active"), 1);
}
