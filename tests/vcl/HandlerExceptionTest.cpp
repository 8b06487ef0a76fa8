// An exception from any kind of handler is reported once through
// Application->HandleException and the loop goes on: the same action raises it
// again, other controls still get their input, and a paint that failed is not
// painted again and again.
#include "ControlsTestSupport.h"

#include <vcl/ComCtrls.h>
#include <vcl/ExtCtrls.h>
#include <vcl/StdCtrls.h>

#include <functional>

using namespace vcl;
using namespace vcltest;
using testing::Contains;

namespace {

// A control whose own Paint fails while Failing is set.
class TFailingPaint : public TProbe {
    VCL_CLASS(TFailingPaint, TProbe)
public:
    explicit TFailingPaint(TComponent* AOwner) : TProbe(AOwner) {}
    // Points at the test's own flag, so clearing that flag mends a control already on the form.
    // Paint reads through it with no check, so it has to be set before the first paint.
    const bool* Failing = nullptr;

protected:
    void Paint() override {
        if (*Failing) throw EInvalidOperation("paint failed");
        TProbe::Paint();
    }
};
VCL_IMPLEMENT_CLASS(TFailingPaint, "TFailingPaint", )

struct THandlerCase;

// THandlerCase is only declared above because the two need each other: a case's Setup takes this
// fixture, and the fixture takes a case as its parameter.
class HandlerExceptions : public HeadlessTest, public ::testing::WithParamInterface<THandlerCase> {
public:
    std::unique_ptr<TForm> Form = MakeForm(300, 200);
    std::vector<String> Errors;
    bool Failing = true;

    void SetUp() override {
        HeadlessTest::SetUp();
        // Has to be in place before the form is shown, as the paint handlers fail from the first
        // paint on.
        Application->SetOnException(
            [this](TObject*, const Exception& E) { Errors.push_back(E.Message()); });
        // The bystander. It lies clear of the controls the cases add, so its click and its red
        // pixel show that input and painting still work beside the failing handler.
        Add<TProbe>(Form.get(), "Other", {250, 150, 290, 190});
    }
    void TearDown() override {
        // Application outlives the fixture, and Errors is destroyed before Form, so nothing raised
        // while the form is freed may still reach the lambda.
        Application->SetOnException(nullptr);
        HeadlessTest::TearDown();
    }
    // What every failing handler calls.
    void Fail(const char* What) {
        // Appends " failed", so "click" must pair with the case's Message "click failed". With
        // Failing cleared it simply returns.
        if (Failing) throw EInvalidOperation(String(What) + " failed");
    }
    using HeadlessTest::Add;
    using HeadlessTest::Click;
    using HeadlessTest::H;
    using HeadlessTest::Key;
    using HeadlessTest::Pump;
};

using TAction = std::function<void()>;

struct THandlerCase {
    const char* Name;
    const char* Message;
    // Puts a control with a failing handler on the form; answers the user's
    // action that runs the handler.
    TAction (*Setup)(HandlerExceptions& T);
};

// Each Setup runs before the form is shown, and the action it returns is run three times: twice
// failing and once with Failing cleared. So an action has to bring about its event anew on each
// run, whatever the last failure left behind.
const THandlerCase Cases[] = {
    {"Click", "click failed",
     [](HandlerExceptions& T) -> TAction {
         auto* b = T.Add<TButton>(T.Form.get(), "Button", {10, 10, 90, 35});
         b->SetOnClick([&T](TObject*) { T.Fail("click"); });
         return [&T] { T.Click(T.Form.get(), 20, 20); };
     }},
    {"MouseDown", "mouse down failed",
     [](HandlerExceptions& T) -> TAction {
         auto* p = T.Add<TPanel>(T.Form.get(), "Pressed", {10, 10, 90, 35});
         // Only the press fails. The click also sends the release, which must not bring a second
         // report.
         p->SetOnMouseDown(
             [&T](TObject*, TMouseButton, TShiftState, Integer, Integer) { T.Fail("mouse down"); });
         return [&T] { T.Click(T.Form.get(), 20, 20); };
     }},
    {"Enter", "enter failed",
     [](HandlerExceptions& T) -> TAction {
         auto* first = T.Add<TEdit>(T.Form.get(), "First", {10, 10, 150, 35});
         auto* second = T.Add<TEdit>(T.Form.get(), "Second", {10, 50, 150, 75});
         second->SetOnEnter([&T](TObject*) { T.Fail("enter"); });
         return [&T, first] {
             // First takes the focus on each run, so that the click in Second at (20, 60) is an
             // entry again on the later runs.
             first->SetFocus();
             T.Click(T.Form.get(), 20, 60);
         };
     }},
    {"Change", "change failed",
     [](HandlerExceptions& T) -> TAction {
         auto* e = T.Add<TEdit>(T.Form.get(), "Edit", {10, 50, 150, 75});
         e->SetOnChange([&T](TObject*) { T.Fail("change"); });
         return [&T, e] {
             e->SetFocus();
             T.H.Type(T.Form->Handle(), "x");
             T.Pump();
         };
     }},
    {"Changing", "changing failed",
     [](HandlerExceptions& T) -> TAction {
         auto* u = T.Add<TUpDown>(T.Form.get(), "UpDown", {200, 10, 217, 50});
         u->SetOnChanging([&T](TObject*, bool&) { T.Fail("changing"); });
         return [&T] { T.Click(T.Form.get(), 208, 15); };
     }},
    {"Key", "key failed",
     [](HandlerExceptions& T) -> TAction {
         auto* e = T.Add<TEdit>(T.Form.get(), "KeyEdit", {10, 90, 150, 115});
         e->SetOnKeyDown([&T](TObject*, Word&, TShiftState) { T.Fail("key"); });
         return [&T, e] {
             e->SetFocus();
             T.Key(T.Form.get(), VK_END);
         };
     }},
    {"KeyPress", "key press failed",
     [](HandlerExceptions& T) -> TAction {
         auto* e = T.Add<TEdit>(T.Form.get(), "PressEdit", {10, 90, 150, 115});
         e->SetOnKeyPress([&T](TObject*, Char&) { T.Fail("key press"); });
         return [&T, e] {
             e->SetFocus();
             T.H.Type(T.Form->Handle(), "x");
             T.Pump();
         };
     }},
    {"KeyUp", "key up failed",
     [](HandlerExceptions& T) -> TAction {
         auto* e = T.Add<TEdit>(T.Form.get(), "UpEdit", {10, 90, 150, 115});
         e->SetOnKeyUp([&T](TObject*, Word&, TShiftState) { T.Fail("key up"); });
         return [&T, e] {
             e->SetFocus();
             T.Key(T.Form.get(), VK_END);
         };
     }},
    {"TabChanging", "tab changing failed",
     [](HandlerExceptions& T) -> TAction {
         auto* t = T.Add<TTabControl>(T.Form.get(), "Tabs", {10, 10, 190, 80});
         t->Tabs()->SetText("One\nTwo\n");
         t->SetOnChanging([&T](TObject*, bool&) { T.Fail("tab changing"); });
         return [&T, t] {
             // Aims at the tab that is not current, since a click on the current one asks for no
             // change. TabRect counts from the control's corner, so Left and Top are added below
             // to reach form coordinates.
             const TRect r = t->TabRect(t->TabIndex() == 0 ? 1 : 0);
             T.Click(T.Form.get(), t->Left() + (r.Left + r.Right) / 2,
                     t->Top() + (r.Top + r.Bottom) / 2);
         };
     }},
    {"TreeChanging", "tree changing failed",
     [](HandlerExceptions& T) -> TAction {
         auto* t = T.Add<TTreeView>(T.Form.get(), "Tree", {10, 10, 190, 120});
         t->Items()->Add(nullptr, "One");
         t->Items()->Add(nullptr, "Two");
         t->SetOnChanging([&T](TObject*, TTreeNode*, bool&) { T.Fail("tree changing"); });
         return [&T, t] {
             // With nothing selected, Selected() is null and differs from item 0, so item 0 is
             // taken; with item 0 selected it is item 1. Either way the click asks for a change.
             TTreeNode* other = t->Items()->Item(t->Selected() == t->Items()->Item(0) ? 1 : 0);
             const TRect r = other->DisplayRect(true);
             T.Click(T.Form.get(), t->Left() + r.Left + 2, t->Top() + (r.Top + r.Bottom) / 2);
         };
     }},
    {"FormPaint", "form paint failed",
     [](HandlerExceptions& T) -> TAction {
         T.Form->SetOnPaint([&T](TObject*) { T.Fail("form paint"); });
         return [&T] {
             T.Form->Invalidate();
             T.Pump();
         };
     }},
    {"PaintThatMarks", "marking paint failed",
     [](HandlerExceptions& T) -> TAction {
         // Changes what another control shows, then fails: what it marked is not
         // painted again and again.
         auto* l = T.Add<TLabel>(T.Form.get(), "Status", {10, 130, 100, 150});
         T.Form->SetOnPaint([&T, l](TObject*) {
             if (!T.Failing) return;
             // The caption changes before the exception, so the label is already marked for
             // painting when the form's paint breaks off. It grows each time, which makes it a
             // real change.
             l->SetCaption(l->Caption() + "!");
             T.Fail("marking paint");
         });
         return [&T] {
             T.Form->Invalidate();
             T.Pump();
         };
     }},
    {"ControlPaint", "paint failed",
     [](HandlerExceptions& T) -> TAction {
         auto* p = T.Add<TFailingPaint>(T.Form.get(), "Painter", {10, 130, 60, 180});
         p->Failing = &T.Failing;
         return [&T, p] {
             p->Invalidate();
             T.Pump();
         };
     }},
    {"Timer", "timer failed",
     [](HandlerExceptions& T) -> TAction {
         auto* t = new TTimer(T.Form.get());
         t->SetInterval(50);
         t->SetOnTimer([&T](TObject*) { T.Fail("timer"); });
         // One whole interval passes, so the timer is due once and one report is expected.
         return [] { Application->AdvanceTime(50); };
     }},
};

// Test output names the case.
void PrintTo(const THandlerCase& C, std::ostream* Out) { *Out << C.Name; }

} // namespace

TEST_P(HandlerExceptions, AreReportedOnceAndTheLoopGoesOn) {
    const THandlerCase& c = GetParam();
    const TAction act = c.Setup(*this);
    Form->Show();
    Pump();
    // Showing the form may already have run the handler, as in the paint cases, and the counts
    // below start from the action.
    Errors.clear();

    act();
    EXPECT_EQ(Errors, std::vector<String>{c.Message});
    // Nothing more to report however long the loop runs: no paint comes back.
    H.OnWait = [] {};
    // A part of the window still marked would be painted in these turns, fail and add a second
    // error.
    for (int i = 0; i < 5; ++i)
        Application->HandleMessage();
    H.OnWait = nullptr;
    EXPECT_EQ(Errors.size(), 1u);

    // The same action fails again; other controls get their input.
    act();
    EXPECT_EQ(Errors.size(), 2u);
    TakeLog();
    Click(Form.get(), 260, 160);
    EXPECT_THAT(TakeLog(), Contains("Other:click"));

    // Once the handler works the window paints whole again.
    Failing = false;
    act();
    Form->Invalidate();
    Pump();
    EXPECT_EQ(Errors.size(), 2u);
    EXPECT_EQ(H.Pixel(Form->Handle(), 270, 170), 0xFFFF0000u); // Other's red
}

INSTANTIATE_TEST_SUITE_P(EveryKind, HandlerExceptions, ::testing::ValuesIn(Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class FailingPaint : public HeadlessTest {};

TEST_F(FailingPaint, LeavesNothingMarkedAndTheRestOfTheWindowPaints) {
    std::vector<String> errors;
    Application->SetOnException(
        [&](TObject*, const Exception& E) { errors.push_back(E.Message()); });
    bool failing = true;
    auto form = MakeForm(200, 100);
    Add<TFailingPaint>(form.get(), "Painter", {10, 10, 60, 60})->Failing = &failing;
    auto* after = Add<TProbe>(form.get(), "After", {100, 10, 150, 60});
    form->Show();
    Pump();
    EXPECT_EQ(errors, std::vector<String>{"paint failed"});
    // After is a sibling added later than the failing control. One paint shows that the pass went
    // on past the failure and did not start over.
    EXPECT_EQ(after->PaintCount(), 1);
    EXPECT_EQ(H.Pixel(form->Handle(), 120, 30), 0xFFFF0000u);
    // False here means that no form had anything left to paint, so the failed control's mark is
    // gone too.
    EXPECT_FALSE(Application->PaintForms());
}

class ModalLoop : public HeadlessTest {};

TEST_F(ModalLoop, ACloseQueryThatRaisesIsReportedAndTheDialogStays) {
    std::vector<String> errors;
    Application->SetOnException(
        [&](TObject*, const Exception& E) { errors.push_back(E.Message()); });
    auto dialog = MakeForm(100, 50);
    Integer asked = 0;
    dialog->SetOnCloseQuery([&](TObject*, bool&) {
        // The first query raises; the second leaves the bool as it was passed, which lets the
        // dialog close.
        if (++asked == 1) throw EInvalidOperation("close query failed");
    });
    // Plays the user whenever the modal loop has nothing to do. The first call closes the dialog
    // and the query raises; the second finds it still visible and closes it for good, so asked
    // ends at 2.
    H.OnWait = [&] {
        EXPECT_TRUE(H.WindowVisible(dialog->Handle()));
        H.CloseWindow(dialog->Handle());
    };
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    H.OnWait = nullptr;
    Application->SetOnException(nullptr);
    EXPECT_EQ(errors, std::vector<String>{"close query failed"});
    EXPECT_EQ(asked, 2);
}
