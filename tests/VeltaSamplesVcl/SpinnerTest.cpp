/*
 * Checks the spinner's behaviour apart from its looks: how a value changes, how mouse, keys and
 * wheel turn into steps, and when a repaint happens. The fixture attaches handlers that write each
 * OnChanging and OnChange call into a log, so tests can compare the exact order of events, and
 * PaintCount tells an immediate repaint from a deferred one. Where a test reads the count before
 * Pump, that order is the point of the check; pumping earlier would hide the difference. Most
 * positions rely on the default size of 85 x 21 with buttons 18 wide.
 */
#include "SpinnerTestSupport.h"

using namespace mvtest;

namespace {

using TSpin = TOpen<TMvSpinner>;
using A = TMvSpinnerArea;

class Spinner : public FormTest {
protected:
    TSpin* S = nullptr;
    std::vector<std::string> Log;

    void SetUp() override {
        FormTest::SetUp();
        S = Add<TSpin>("Spin1");
        // The handler leaves the bool alone, so a change goes through unless a handler refuses it.
        // Logging S->Value() beside NewValue shows that the old value is still stored at this
        // moment.
        S->SetOnChanging([this](TObject* Sender, Integer NewValue, bool&) {
            EXPECT_EQ(S, Sender);
            Log.push_back("changing " + std::to_string(S->Value()) + "->" +
                          std::to_string(NewValue));
        });
        S->SetOnChange([this](TObject* Sender) {
            EXPECT_EQ(S, Sender);
            Log.push_back("change " + std::to_string(S->Value()));
        });
    }
    // Hands over the log and empties it, so a later check sees only the events since the last
    // call.
    std::vector<std::string> TakeLog() { return std::exchange(Log, {}); }
};

using Strings = std::vector<std::string>;

} // namespace

TEST_F(Spinner, StartsWithItsDefaults) {
    EXPECT_EQ(0, S->Value());
    EXPECT_EQ(1, S->Increment());
    EXPECT_EQ(18, S->ButtonWidth());
    EXPECT_EQ(clBtnFace, S->ButtonColor());
    EXPECT_EQ(85, S->Width());
    EXPECT_EQ(21, S->Height());
    EXPECT_TRUE(S->TabStop());
    EXPECT_FALSE(S->ParentColor());
    EXPECT_EQ(clWindow, S->Color());
    EXPECT_TRUE(S->DoubleBuffered());
    // Covers only the time since SetUp attached the handlers, not the construction itself.
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(Spinner, ValueChangeAsksFirstStoresThenInvalidatesThenNotifies) {
    const Integer paints = S->PaintCount();
    S->SetValue(5);
    // The first entry still reads 0 and the second already reads 5, which places the store between
    // the two events.
    EXPECT_EQ((Strings{"changing 0->5", "change 5"}), TakeLog());
    // Deferred: nothing painted until the loop runs, then once for a burst.
    S->SetValue(6);
    S->SetValue(7);
    EXPECT_EQ(paints, S->PaintCount());
    Pump();
    EXPECT_EQ(paints + 1, S->PaintCount());
    TakeLog();

    // The same value: no handler, no paint.
    S->SetValue(7);
    Pump();
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(paints + 1, S->PaintCount());
}

TEST_F(Spinner, AVetoKeepsTheValueAndSuppressesOnChange) {
    // This replaces the logging handler, so from here on the log can hold only OnChange entries.
    S->SetOnChanging([](TObject*, Integer NewValue, bool& Allow) { Allow = NewValue < 10; });
    const Integer paints = S->PaintCount();
    S->SetValue(12);
    Pump();
    EXPECT_EQ(0, S->Value());
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(paints, S->PaintCount());
    S->SetValue(9);
    EXPECT_EQ(9, S->Value());
    EXPECT_EQ(Strings{"change 9"}, TakeLog());
}

// An exception from OnChanging comes before the store and leaves 0. One from OnChange comes after
// it, so 4 stays: nothing is rolled back.
TEST_F(Spinner, ExceptionsFromTheHandlersLeaveTheValueAsTheSequenceHadIt) {
    S->SetOnChanging([](TObject*, Integer, bool&) { throw EAbort("no"); });
    EXPECT_THROW(S->SetValue(3), EAbort);
    EXPECT_EQ(0, S->Value());
    S->SetOnChanging(nullptr);
    S->SetOnChange([](TObject*) { throw EAbort("late"); });
    EXPECT_THROW(S->SetValue(4), EAbort);
    EXPECT_EQ(4, S->Value());
}

TEST_F(Spinner, StepsWrapAroundAtTheEndsOfTheRange) {
    S->SetValue(INT32_MAX);
    S->IncValue(1);
    EXPECT_EQ(INT32_MIN, S->Value());
    S->DecValue(1);
    EXPECT_EQ(INT32_MAX, S->Value());
    S->SetValue(INT32_MIN);
    S->DecValue(INT32_MAX);
    // -2147483648 - 2147483647 is -4294967295, which wraps by 2^32 to 1.
    EXPECT_EQ(1, S->Value());
    S->IncValue(INT32_MIN);
    EXPECT_EQ(INT32_MIN + 1, S->Value());
}

// A zero increment asks for the value already held, so SetValue stops before either handler. The
// click comes first because its left press also gives the spinner the focus that the keys need.
TEST_F(Spinner, IncrementZeroStepsNothingAndNegativeIncrementsReverse) {
    S->SetIncrement(0);
    Click(S, 80, 10);
    Key(VK_UP);
    Wheel(S, 1);
    EXPECT_EQ(0, S->Value());
    EXPECT_TRUE(TakeLog().empty());

    S->SetIncrement(-3);
    Click(S, 80, 10); // plus button
    EXPECT_EQ(-3, S->Value());
    Key(VK_RIGHT);
    Key(VK_UP);
    Wheel(S, 1);
    // Right, up and one notch add -3 each: from -3 to -12. Down subtracts the increment, which
    // brings it back to -9.
    EXPECT_EQ(-12, S->Value());
    Key(VK_DOWN);
    EXPECT_EQ(-9, S->Value());
}

// Both ends of each area count as inside: x 0..17 is minus, 67..84 is plus, and y runs 0..20. A
// point outside the control reports saValue, the same as the middle, so saValue alone does not
// prove that the mouse is over the control.
TEST_F(Spinner, HitTestingCoversFullHeightAndTheMinusButtonWinsOverlaps) {
    struct Case {
        Integer X, Y;
        A Area;
    } cases[] = {{0, 0, A::saMinusButton}, {17, 20, A::saMinusButton}, {18, 10, A::saValue},
                 {66, 10, A::saValue},     {67, 0, A::saPlusButton},   {84, 20, A::saPlusButton},
                 {85, 10, A::saValue},     {-1, 10, A::saValue},       {10, 21, A::saValue},
                 {10, -1, A::saValue}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.Area, S->HitTest(c.X, c.Y)) << c.X << "," << c.Y;
        EXPECT_EQ(c.Area, S->HitTest(Point(c.X, c.Y))) << c.X << "," << c.Y;
    }
    S->SetButtonWidth(50); // areas (0..49) and (35..84) overlap
    EXPECT_EQ(A::saMinusButton, S->HitTest(40, 5));
    EXPECT_EQ(A::saPlusButton, S->HitTest(50, 5));
    S->SetButtonWidth(0);
    EXPECT_EQ(A::saValue, S->HitTest(0, 5));
    // The ends of the range: no area wraps around to the other side.
    S->SetButtonWidth(INT32_MIN);
    EXPECT_EQ(A::saValue, S->HitTest(0, 5));
    EXPECT_EQ(A::saValue, S->HitTest(84, 5));
    S->SetButtonWidth(INT32_MAX);
    // Both areas now cover the control, and minus wins as in any overlap. Points beyond the
    // control still belong to neither.
    EXPECT_EQ(A::saMinusButton, S->HitTest(84, 5));
    EXPECT_EQ(A::saValue, S->HitTest(INT32_MIN, INT32_MIN));
    EXPECT_EQ(A::saValue, S->HitTest(INT32_MAX, INT32_MAX));
}

TEST_F(Spinner, TheReleaseDecidesTheStep) {
    Press(S, 5, 10);
    EXPECT_TRUE(S->FMinusBtnDown);
    EXPECT_FALSE(S->FPlusBtnDown);
    EXPECT_EQ(0, S->Value()); // the press alone never steps
    // Pressed on minus but released on plus: the step is up, since only the area under the release
    // counts. The release also clears the flag of the button that was pressed.
    Release(S, 80, 10);
    EXPECT_EQ(1, S->Value());
    EXPECT_FALSE(S->FMinusBtnDown);

    // Released over the value area or outside: no step, the pressed look goes.
    Press(S, 80, 10);
    EXPECT_TRUE(S->FPlusBtnDown);
    Release(S, 40, 10);
    EXPECT_EQ(1, S->Value());
    EXPECT_FALSE(S->FPlusBtnDown);
    Press(S, 5, 10);
    Release(S, 150, 60);
    EXPECT_EQ(1, S->Value());
    EXPECT_FALSE(S->FMinusBtnDown);

    Click(S, 5, 10);
    EXPECT_EQ(0, S->Value());
    // Five releases, two of them on a button: only those leave entries.
    EXPECT_EQ((Strings{"changing 0->1", "change 1", "changing 1->0", "change 0"}), TakeLog());
}

TEST_F(Spinner, PressAndReleaseRepaintAtOnce) {
    Integer paints = S->PaintCount();
    H.MouseDown(Window(), TRawButton::Left, At(S, 5, 10));
    // One message is handled before the count is read, and Pump runs only afterwards, so a repaint
    // left waiting in the queue is not mistaken for an immediate one. The check asks for more
    // paints rather than exactly one because a left press also takes the focus, which repaints
    // too.
    Application->HandleMessage();
    EXPECT_GT(S->PaintCount(), paints);
    Pump();
    paints = S->PaintCount();
    H.MouseUp(Window(), TRawButton::Left, At(S, 40, 10));
    Application->HandleMessage();
    EXPECT_GT(S->PaintCount(), paints);
}

TEST_F(Spinner, OtherMouseButtonsFocusButNeitherPressNorStep) {
    auto* other = Add<TSpin>("Other", 10, 50);
    other->SetFocus();
    for (TRawButton b : {TRawButton::Right, TRawButton::Middle}) {
        // The focus goes back to the other spinner on each pass, so that each button has to take
        // it anew.
        other->SetFocus();
        Press(S, 80, 10, b);
        EXPECT_TRUE(S->Focused());
        EXPECT_FALSE(S->FPlusBtnDown);
        Release(S, 80, 10, b);
        EXPECT_EQ(0, S->Value());
    }
    // A left press anywhere takes the focus too, the value area included.
    other->SetFocus();
    Press(S, 40, 10);
    EXPECT_TRUE(S->Focused());
    Release(S, 40, 10);
}

TEST_F(Spinner, ArrowKeysStepAndOnKeyDownMayChangeTheKey) {
    S->SetFocus();
    Pump();
    Key(VK_UP);
    Key(VK_RIGHT);
    EXPECT_EQ(2, S->Value());
    Key(VK_LEFT);
    EXPECT_EQ(1, S->Value());
    Key(VK_DOWN, {TShiftStateFlag::ssShift}); // Shift is not looked at
    EXPECT_EQ(0, S->Value());
    Key(VK_HOME);
    EXPECT_EQ(0, S->Value());

    // The handler runs before the spinner looks at the key. Up is turned into down and steps from
    // 0 to -1; right becomes 0 and steps nothing.
    S->SetOnKeyDown([](TObject*, Word& K, TShiftState) { K = K == VK_UP ? VK_DOWN : 0; });
    Key(VK_UP);
    EXPECT_EQ(-1, S->Value());
    Key(VK_RIGHT);
    EXPECT_EQ(-1, S->Value());
    // Auto-repeat: each key-down steps once.
    S->SetOnKeyDown(nullptr);
    H.KeyDown(Window(), VK_UP);
    H.KeyDown(Window(), VK_UP, {}, true);
    H.KeyDown(Window(), VK_UP, {}, true);
    H.KeyUp(Window(), VK_UP);
    Pump();
    // Three key-downs, two of them repeats, lead from -1 to 2; the key-up adds nothing.
    EXPECT_EQ(2, S->Value());
}

// The comparison is exact, so no other flag may be added: asking for Tab as well, for instance,
// would keep it from moving the focus on.
TEST_F(Spinner, AsksForTheArrowKeysOnly) { EXPECT_EQ(DLGC_WANTARROWS, S->Perform(WM_GETDLGCODE)); }

TEST_F(Spinner, EachWheelNotchIsOneStep) {
    S->SetFocus();
    S->SetIncrement(5);
    Wheel(S, 1);
    EXPECT_EQ(5, S->Value());
    Wheel(S, -1);
    Wheel(S, -1);
    EXPECT_EQ(-5, S->Value());
}

// The paint count must rise by exactly one for each crossing between areas, not for each mouse
// move. A direct move from plus to minus is also a single paint, although two flags change.
TEST_F(Spinner, HotTrackingRepaintsOnlyWhenTheAreaChanges) {
    Move(S, 40, 10); // enter over the value area
    Integer paints = S->PaintCount();
    Move(S, 45, 10);
    EXPECT_EQ(paints, S->PaintCount());
    Move(S, 70, 10); // onto the plus button: once
    EXPECT_EQ(paints + 1, S->PaintCount());
    EXPECT_TRUE(S->FOverPlusButton);
    EXPECT_TRUE(S->MouseOverArea(A::saPlusButton));
    EXPECT_FALSE(S->MouseOverArea(A::saValue));
    Move(S, 75, 12);
    Move(S, 80, 3);
    EXPECT_EQ(paints + 1, S->PaintCount());
    Move(S, 5, 10); // onto the minus button
    EXPECT_EQ(paints + 2, S->PaintCount());
    EXPECT_TRUE(S->FOverMinusButton);
    EXPECT_FALSE(S->FOverPlusButton);
    Move(S, 40, 10);
    EXPECT_EQ(paints + 3, S->PaintCount());

    // Leaving from the value area paints nothing; leaving from a button does.
    paints = S->PaintCount();
    Move(S, 40, 40);
    EXPECT_EQ(paints, S->PaintCount());
    Move(S, 80, 10);
    // The count is taken again after entering the button, because that entry has painted once
    // itself.
    paints = S->PaintCount();
    Move(S, 80, 40);
    EXPECT_EQ(paints + 1, S->PaintCount());
    EXPECT_FALSE(S->FOverPlusButton);
    EXPECT_FALSE(S->FOverMinusButton);
}

TEST_F(Spinner, HotTrackingWorksWhileDisabled) {
    S->SetEnabled(false);
    Pump();
    // Called directly, without a mouse move. The flag is tracked even though a disabled spinner
    // paints its plain face whatever the flag says.
    S->CheckHotTracking(Point(80, 10));
    EXPECT_TRUE(S->FOverPlusButton);
}

TEST_F(Spinner, FocusAndEnabledChangesRepaintAtOnce) {
    auto* other = Add<TSpin>("Other", 10, 50);
    other->SetFocus();
    Pump();
    Integer paints = S->PaintCount();
    S->SetFocus();
    // No Pump between the change and the check: the paint has to happen inside the call. The same
    // holds for losing the focus and for disabling.
    EXPECT_GT(S->PaintCount(), paints);
    paints = S->PaintCount();
    other->SetFocus();
    EXPECT_GT(S->PaintCount(), paints);
    paints = S->PaintCount();
    S->SetEnabled(false);
    EXPECT_GT(S->PaintCount(), paints);
}

TEST_F(Spinner, SettersCompareFirstAndButtonSettersDeferThePaint) {
    Integer paints = S->PaintCount();
    S->SetButtonWidth(18);
    S->SetButtonColor(clBtnFace);
    Pump();
    EXPECT_EQ(paints, S->PaintCount());
    S->SetButtonWidth(-4); // no range check
    EXPECT_EQ(-4, S->ButtonWidth());
    S->SetButtonColor(clRed);
    // Both setters have changed something by now, yet nothing is painted until Pump, and then the
    // two requests merge into one paint.
    EXPECT_EQ(paints, S->PaintCount());
    Pump();
    EXPECT_EQ(paints + 1, S->PaintCount());
    S->SetIncrement(7); // a plain store
    Pump();
    EXPECT_EQ(paints + 1, S->PaintCount());
}

TEST_F(Spinner, InDesignModeAPressDoesNotTakeTheFocus) {
    auto* other = Add<TSpin>("Other", 10, 50);
    other->SetFocus();
    Pump();
    S->SetDesigning(true);
    // The design surface routes no clicks to a plain spinner; call the hooks directly.
    S->MouseDown(TMouseButton::mbLeft, {}, 80, 10);
    EXPECT_FALSE(S->Focused());
    // Only the taking of the focus is skipped in design mode; the pressed flag and the step on
    // release work as at run time.
    EXPECT_TRUE(S->FPlusBtnDown);
    S->MouseUp(TMouseButton::mbLeft, {}, 80, 10);
    EXPECT_EQ(1, S->Value());
}
