/*
 * Tests a spinner bound to a numeric field of an in-memory data set. The fixture builds three
 * records with QTY 5, 7 and 9, binds the spinner to QTY through a data source and gives it the
 * focus. The tests then step it by key, click and wheel, or move, edit, close and free the data
 * behind it, and compare the spinner's value with the field, the data set's state and a log of
 * change events. The rule behind many of them is that a step puts the data set into edit mode but
 * keeps the new value in the spinner, and the field receives it when the record is updated or the
 * focus leaves.
 */
#include "../VeltaSamplesVcl/SpinnerTestSupport.h"

#include <VeltaSamplesVclDb/MvDBSpinner.h>

using namespace mvtest;

namespace {

// Makes KeyPress callable from a test, which passes a character by reference and can then see what
// the spinner left in it.
class TSpin : public TOpen<TMvDBSpinner> {
public:
    using TMvDBSpinner::KeyPress;
    using TOpen::TOpen;
};
using enum TFieldType;

// Spelled out here rather than read from the package, so a changed resource string makes the
// comparisons fail.
const char* const InvalidFieldType =
    "DataField can only be connected to columns of type Integer, Smallint, Word, and Float";

// One record of every kind a spinner might be pointed at: QTY 5, PRICE 2.5.
std::unique_ptr<TMemDataSet> MakeStock(TComponent* Owner) {
    auto ds = std::make_unique<TMemDataSet>(Owner);
    ds->SetName("Stock");
    struct Def {
        const char* Name;
        TFieldType Type;
    };
    // Only the ftString column gets a size, 10; the others pass 0.
    for (const Def& d : {Def{"QTY", ftInteger}, Def{"SMALL", ftSmallint}, Def{"WORD", ftWord},
                         Def{"PRICE", ftFloat}, Def{"NAME", ftString}, Def{"WIDE", ftWideString},
                         Def{"FLAG", ftBoolean}, Def{"COST", ftCurrency}, Def{"BIG", ftLargeint},
                         Def{"ID", ftAutoInc}, Def{"WHEN", ftDateTime}, Def{"DAY", ftDate},
                         Def{"HOUR", ftTime}, Def{"NOTE", ftMemo}, Def{"PIC", ftBlob}})
        ds->FieldDefs()->Add(d.Name, d.Type, d.Type == ftString ? 10 : 0);
    ds->CreateDataSet();
    // PRICE is 2.5 for QTY 5 and otherwise QTY plus a quarter, so 7.25 and 9.25. The other columns
    // stay unset, as the tests use them for their type alone.
    for (int qty : {5, 7, 9}) {
        ds->Append();
        ds->FieldByName("QTY")->SetAsInteger(qty);
        ds->FieldByName("PRICE")->SetAsFloat(qty == 5 ? 2.5 : qty + 0.25);
        ds->Post();
    }
    // Appending leaves the cursor on the last record, so go back to the one with QTY 5, where the
    // tests expect to start.
    ds->First();
    return ds;
}

// A form with a spinner bound to Stock.QTY and an edit to move the focus to.
class DBSpinner : public FormTest {
protected:
    // Has no owner, so a test can free it on its own while the form and the spinner live on.
    std::unique_ptr<TMemDataSet> Stock;
    TDataSource* Source = nullptr;
    TSpin* S = nullptr;
    TMvSpinner* Other = nullptr;
    // Both events write here in the order they fire: the value proposed, then the value the
    // spinner holds afterwards.
    std::vector<std::string> Log;

    void SetUp() override {
        FormTest::SetUp();
        Stock = MakeStock(nullptr);
        Source = new TDataSource(Form.get());
        Source->SetDataSet(Stock.get());
        S = Add<TSpin>("Spin1");
        Other = Add<TMvSpinner>("Other", 10, 50);
        S->SetDataSource(Source);
        S->SetDataField("QTY");
        // The handlers are attached after binding, so loading the first 5 is not logged and each
        // test starts with an empty log.
        S->SetOnChanging([this](TObject*, Integer NewValue, bool&) {
            Log.push_back("changing " + std::to_string(NewValue));
        });
        S->SetOnChange([this](TObject*) { Log.push_back("change " + std::to_string(S->Value())); });
        S->SetFocus();
        Pump();
    }
    void TearDown() override {
        // The form goes first, taking the data source it owns with it, while the data set they
        // refer to still exists. A test that has already freed Stock is fine, since resetting an
        // empty pointer does nothing.
        Form.reset();
        Stock.reset();
        Pump();
    }

    TField* Qty() const { return Stock->FieldByName("QTY"); }
    std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }
    // The link's modified mark, seen from outside: a record update writes the
    // spinner's value only while it is set.
    bool Modified() {
        // Outside an edit state the answer is false without any update being tried. The probe
        // takes over QTY's OnValidate and leaves it empty, so a handler set by the test is gone
        // afterwards.
        bool wrote = false;
        Qty()->SetOnValidate([&](TField*) { wrote = true; });
        if (IsEditState(Stock->State())) Stock->UpdateRecord();
        Qty()->SetOnValidate(nullptr);
        return wrote;
    }
};

using Strings = std::vector<std::string>;

} // namespace

// Scrolling fires the same two events as a step, so the log cannot tell them apart; the data set's
// state and its Modified flag do.
TEST_F(DBSpinner, ShowsTheFieldAndFollowsTheRecordWithoutMarkingIt) {
    EXPECT_EQ(5, S->Value());
    EXPECT_EQ(Qty(), S->Field());
    EXPECT_EQ(Source, S->DataSource());
    EXPECT_EQ("QTY", S->DataField());

    Stock->Next();
    EXPECT_EQ(7, S->Value());
    EXPECT_EQ((Strings{"changing 7", "change 7"}), TakeLog());
    Stock->Last();
    EXPECT_EQ(9, S->Value());
    // Scrolled values are no edits: leaving writes nothing and the data set browses.
    Other->SetFocus();
    EXPECT_EQ(TDataSetState::dsBrowse, Stock->State());
    EXPECT_FALSE(Stock->Modified());
}

TEST_F(DBSpinner, TheFirstStepEntersEditModeAndThePostWritesTheValue) {
    Key(VK_UP);
    EXPECT_EQ(TDataSetState::dsEdit, Stock->State());
    EXPECT_EQ(6, S->Value());
    EXPECT_EQ((Strings{"changing 6", "change 6"}), TakeLog());
    // The field hears of the value only when the record is updated.
    EXPECT_EQ(5, Qty()->AsInteger());
    // The three kinds of step add up within one edit: the key made 5 into 6, this click makes 7
    // and the wheel 8.
    Click(S, 80, 10);
    Wheel(S, 1);
    EXPECT_EQ(8, S->Value());
    Stock->Post();
    EXPECT_EQ(8, Qty()->AsInteger());
    EXPECT_EQ(TDataSetState::dsBrowse, Stock->State());
    EXPECT_EQ(0, H.BeepCount());
}

TEST_F(DBSpinner, LeavingTheControlWritesTheValue) {
    Integer exits = 0;
    S->SetOnExit([&](TObject*) { ++exits; });
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(3, S->Value());
    // Tab moves the focus to Other, and the value is written on the way out, without a Post.
    Key(VK_TAB);
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(3, Qty()->AsInteger());
    EXPECT_EQ(1, exits);
    // Written once: the mark went with the write.
    EXPECT_FALSE(Modified());
}

TEST_F(DBSpinner, AFailedWriteKeepsTheFocusAndTheMark) {
    bool refuse = true;
    Integer exits = 0;
    S->SetOnExit([&](TObject*) { ++exits; });
    // The handler sees the new value in the field, so the stepped 6 is refused; once the exception
    // has passed, the field reads 5 again.
    Qty()->SetOnValidate([&](TField* F) {
        if (refuse && F->AsInteger() > 5) throw EDatabaseError("Too many");
    });
    Key(VK_UP);
    try {
        Other->SetFocus();
        FAIL() << "the refused write did not reach the caller";
    } catch (const EDatabaseError& E) {
        EXPECT_EQ("Too many", E.Message());
    }
    // The write comes before OnExit, so a refusal stops the exit: no event, the focus stays and
    // the spinner keeps its 6 for another try.
    EXPECT_TRUE(S->Focused());
    EXPECT_EQ(0, exits);
    EXPECT_EQ(6, S->Value());
    EXPECT_EQ(5, Qty()->AsInteger());
    EXPECT_EQ(TDataSetState::dsEdit, Stock->State());

    // From the keyboard the error is the application's to report.
    const std::size_t reported = H.Errors().size();
    Key(VK_TAB);
    EXPECT_TRUE(S->Focused());
    ASSERT_EQ(reported + 1, H.Errors().size());
    EXPECT_NE(String::npos, H.Errors().back().find("Too many"));

    // Still marked: the next try writes it.
    refuse = false;
    Other->SetFocus();
    EXPECT_TRUE(Other->Focused());
    EXPECT_EQ(6, Qty()->AsInteger());
    EXPECT_EQ(1, exits);
}

TEST_F(DBSpinner, EscapeReloadsTheFieldAndClearsTheMark) {
    Key(VK_UP);
    Key(VK_UP);
    EXPECT_EQ(7, S->Value());
    // Drops the entries of the two steps, so that only the reload from 7 to 5 is compared below.
    TakeLog();
    Key(VK_ESCAPE);
    EXPECT_EQ(5, S->Value());
    EXPECT_EQ((Strings{"changing 5", "change 5"}), TakeLog());
    EXPECT_FALSE(Modified());
    Other->SetFocus();
    EXPECT_EQ(5, Qty()->AsInteger());
}

TEST_F(DBSpinner, EscapeIsUsedUpAfterOnKeyPress) {
    Key(VK_UP);
    std::vector<Integer> seen;
    // Noting the value shows when the handler runs: 6 means the field has not been reloaded yet.
    // The second 6 also proves that the first Escape went back to 5, as the next step would
    // otherwise give 7.
    S->SetOnKeyPress([&](TObject*, Char& K) { seen.push_back(S->Value()), K = K == 'x' ? 27 : K; });
    Char k = 27;
    S->KeyPress(k);
    EXPECT_EQ(Char(0), k);
    // The handler runs first, and may turn any key into Escape.
    Key(VK_UP);
    k = 'x';
    S->KeyPress(k);
    EXPECT_EQ(Char(0), k);
    EXPECT_EQ((std::vector<Integer>{6, 6}), seen);
    EXPECT_EQ(5, S->Value());
}

TEST_F(DBSpinner, ReadOnlyStepsBeepAndChangeNothing) {
    auto expectRefused = [&](const char* What) {
        SCOPED_TRACE(What);
        // Counted from here because the lambda runs four times in one test. Each of the six steps
        // below must add exactly one beep.
        const Integer beeps = H.BeepCount();
        Key(VK_UP);
        Key(VK_LEFT);
        Click(S, 80, 10);
        Click(S, 5, 10);
        Wheel(S, 1);
        Wheel(S, -1);
        EXPECT_EQ(beeps + 6, H.BeepCount());
        EXPECT_EQ(5, S->Value());
        EXPECT_EQ(TDataSetState::dsBrowse, Stock->State());
        EXPECT_TRUE(TakeLog().empty());
    };
    // Each lock is lifted before the next is set, so every round is refused for a single reason.
    S->SetReadOnly(true);
    EXPECT_TRUE(S->ReadOnly());
    expectRefused("spinner read-only");
    S->SetReadOnly(false);

    Qty()->SetReadOnly(true);
    expectRefused("field read-only");
    Qty()->SetReadOnly(false);

    Stock->SetReadOnly(true);
    expectRefused("data set read-only");
    Stock->SetReadOnly(false);

    S->SetDataField("");
    expectRefused("no field bound");

    // Code still sets the value; only user steps are checked.
    S->SetValue(40);
    EXPECT_EQ(40, S->Value());
}

// With AutoEdit off, a step on a browsing data set is dropped silently, unlike the read-only
// cases, which beep. Once code has called Edit, the same key steps as usual.
TEST_F(DBSpinner, AStepTheDataSourceCannotEditDoesNothing) {
    Source->SetAutoEdit(false);
    Key(VK_UP);
    EXPECT_EQ(5, S->Value());
    EXPECT_EQ(TDataSetState::dsBrowse, Stock->State());
    EXPECT_EQ(0, H.BeepCount());
    Stock->Edit();
    Key(VK_UP);
    EXPECT_EQ(6, S->Value());
}

TEST_F(DBSpinner, RefusedFieldTypesWithTheDataSetOpen) {
    for (const char* name :
         {"NAME", "WIDE", "FLAG", "COST", "BIG", "ID", "WHEN", "DAY", "HOUR", "NOTE", "PIC"}) {
        SCOPED_TRACE(name);
        try {
            S->SetDataField(name);
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidFieldType& E) {
            EXPECT_EQ(InvalidFieldType, E.Message());
            EXPECT_STREQ("EInvalidFieldType", E.ClassName());
        }
        EXPECT_EQ("QTY", S->DataField());
        EXPECT_EQ(Qty(), S->Field());
    }
    // QTY comes last on purpose: the check after the failed "NOPE" expects it to be the binding
    // that stayed.
    for (const char* name : {"SMALL", "WORD", "PRICE", "QTY"}) {
        SCOPED_TRACE(name);
        S->SetDataField(name);
        EXPECT_EQ(Stock->FieldByName(name), S->Field());
    }
    // A name the data set lacks: its own error, and the binding stays.
    EXPECT_THROW(S->SetDataField("NOPE"), EDatabaseError);
    EXPECT_EQ("QTY", S->DataField());
    // No name: no check, no field.
    S->SetDataField("");
    EXPECT_EQ(nullptr, S->Field());
}

// A closed data set gives no field to check, so any name is taken and the type is tested on
// opening. The exception then comes out of Open and the data set stays closed.
TEST_F(DBSpinner, RefusedFieldTypesWithTheDataSetClosed) {
    Stock->Close();
    S->SetDataField("NAME");
    EXPECT_EQ("NAME", S->DataField());
    EXPECT_EQ(nullptr, S->Field());
    try {
        Stock->Open();
        ADD_FAILURE() << "opened";
    } catch (const EInvalidFieldType& E) {
        EXPECT_EQ(InvalidFieldType, E.Message());
    }
    EXPECT_FALSE(Stock->Active());
    // Any name while unbound, the check follows on opening.
    S->SetDataSource(nullptr);
    S->SetDataField("NOPE");
    S->SetDataField("PRICE");
    S->SetDataSource(Source);
    Stock->Open();
    EXPECT_EQ(Stock->FieldByName("PRICE"), S->Field());
}

TEST_F(DBSpinner, AFloatFieldTravelsAsAnInteger) {
    S->SetDataField("PRICE");
    EXPECT_EQ(2, S->Value()); // 2.5 rounds to the even neighbour
    // The step counts from the rounded 2, not from 2.5, so the post writes 3.0.
    Key(VK_UP);
    Stock->Post();
    EXPECT_DOUBLE_EQ(3.0, Stock->FieldByName("PRICE")->AsFloat());
    Stock->Next();
    EXPECT_EQ(7, S->Value()); // 7.25
}

TEST_F(DBSpinner, AVetoingOnChangingAlsoBlocksRecordValues) {
    // Replaces the fixture's logging handler; OnChange still logs, so the empty log at the end
    // means that no change went through.
    S->SetOnChanging([](TObject*, Integer, bool& Allow) { Allow = false; });
    Stock->Next();
    EXPECT_EQ(5, S->Value());
    // The step still asked for edit mode, but the value stayed and nothing is marked.
    Key(VK_UP);
    EXPECT_EQ(5, S->Value());
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(DBSpinner, FreeingTheDataSourceUnlinksIt) {
    // The spinner must let go of the source by itself. It keeps showing 5, but a step now beeps,
    // as it does with no field bound.
    delete Source;
    EXPECT_EQ(nullptr, S->DataSource());
    EXPECT_EQ(nullptr, S->Field());
    EXPECT_EQ(5, S->Value());
    Key(VK_UP);
    EXPECT_EQ(1, H.BeepCount());
    // Freeing the data set behind a source unbinds the spinner just as well.
    Source = new TDataSource(Form.get());
    Source->SetDataSet(Stock.get());
    S->SetDataSource(Source);
    EXPECT_EQ(Qty(), S->Field());
    Stock.reset();
    EXPECT_EQ(nullptr, S->Field());
}

TEST_F(DBSpinner, FreeingTheSpinnerLeavesTheDataSource) {
    delete S;
    // Scrolling, editing and posting all notify linked controls, so a link that outlived the
    // spinner would be called here.
    Stock->Next();
    Stock->Edit();
    Qty()->SetAsInteger(1);
    Stock->Post();
    EXPECT_EQ(1, Qty()->AsInteger());
}

TEST_F(DBSpinner, PublishesItsBindingAfterTheInheritedProperties) {
    const TClass c = ClassOf<TMvDBSpinner>();
    EXPECT_EQ(ClassOf<TMvImageListSpinner>(), c->Parent);
    const auto& props = c->Properties;
    // Must stop the test if it fails: with fewer than three properties, the unsigned n - 3 would
    // wrap around. Counting from the end keeps the test independent of how many properties are
    // inherited.
    ASSERT_GE(props.size(), 3u);
    const std::size_t n = props.size();
    EXPECT_EQ("DataField", props[n - 3].Name);
    EXPECT_EQ("DataSource", props[n - 2].Name);
    EXPECT_EQ("ReadOnly", props[n - 1].Name);
    EXPECT_TRUE(props[n - 1].HasDefault);
    EXPECT_EQ(0, props[n - 1].Default);
    EXPECT_EQ(nullptr, GetPropInfo(c, "Field"));
    EXPECT_EQ("QTY", GetStrProp(S, "DataField"));
}

// A zero answer leaves the mouse to the designer, so a click there selects the spinner instead of
// stepping it.
TEST_F(DBSpinner, TheDesignHitTestAlwaysAnswersZero) {
    for (Integer x : {5, 40, 80})
        EXPECT_EQ(0, S->Perform(CM_DESIGNHITTEST, 0, PointToLParam({x, 10}))) << x;
}

TEST_F(DBSpinner, InTheDesignerClicksSelectAndDoNotStep) {
    auto designer = std::make_shared<TRecordingDesigner>();
    designer->Root = Form.get();
    Form->SetDesigner(designer);
    Form->SetDesigning(true);
    Click(S, 80, 10);
    Click(S, 5, 10);
    EXPECT_EQ(5, S->Value());
    EXPECT_EQ(2, designer->DesignMessages);
    EXPECT_EQ(TDataSetState::dsBrowse, Stock->State());
}

TEST(DBSpinnerMessage, IsAStringResourceOfThePackage) {
    EXPECT_EQ(InvalidFieldType, SInvalidFieldType());
    EXPECT_EQ(InvalidFieldType,
              LoadResString(ClassOf<TMvDBSpinner>()->Module, SInvalidFieldTypeId));
    // The program's own module does not hold the string, so the lookup there comes back empty; the
    // text has to be loaded from the module that registered the class.
    EXPECT_EQ("", LoadResString(HInstance(), SInvalidFieldTypeId));
}

TEST_F(DBSpinner, TheFieldsFocusRequestReachesTheSpinner) {
    Other->SetFocus();
    // No control is bound to PRICE, so its request moves nothing, whereas the same call on QTY
    // finds the spinner.
    Stock->FieldByName("PRICE")->FocusControl();
    EXPECT_TRUE(Other->Focused());
    Qty()->FocusControl();
    EXPECT_TRUE(S->Focused());
    // A spinner that cannot take the focus leaves it where it is.
    Other->SetFocus();
    S->SetVisible(false);
    Qty()->FocusControl();
    EXPECT_TRUE(Other->Focused());
}
