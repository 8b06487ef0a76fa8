/*
 * Feeds raw mouse and keyboard events to a form and checks which control receives them, in what
 * order and in whose coordinates. The probes on the form write what reaches them to a shared log,
 * Pump lets the application handle the pending events, and TakeLog hands over the entries and
 * empties the log for the next step. Both fixtures clear the log after showing the form, so the
 * tests see only what their own input caused.
 */
#include "ControlsTestSupport.h"

using namespace vcl;
using namespace vcltest;
using ::testing::ElementsAre;

namespace {

using enum TShiftStateFlag;

// On the form, Inner covers (20, 20) to (60, 50) and Patch (70, 20) to (100, 50), both inside
// Outer, which starts at (10, 10). The expected positions below follow from that.
class Input : public HeadlessTest {
protected:
    std::unique_ptr<TForm> Form = MakeForm(200, 100);
    TProbe* Outer = nullptr;
    TProbe* Inner = nullptr;
    TPatch* Patch = nullptr;

    void SetUp() override {
        HeadlessTest::SetUp();
        Outer = Add<TProbe>(Form.get(), "Outer", {10, 10, 110, 90});
        Inner = Add<TProbe>(Outer, "Inner", {10, 10, 50, 40});
        Patch = Add<TPatch>(Outer, "Patch", {60, 10, 90, 40});
        Form->Show();
        Pump();
        Log.clear();
    }
};

TEST_F(Input, MouseGoesToTheDeepestVisibleEnabledControl) {
    Click(Form.get(), 25, 25); // Inner at (5, 5) of its own client area
    EXPECT_THAT(TakeLog(), ElementsAre("Inner:enter", "Inner:move 5,5", "Inner:down 5,5",
                                       "Inner:click", "Inner:up 5,5"));
    Click(Form.get(), 75, 25); // the windowless patch
    EXPECT_THAT(TakeLog(), ElementsAre("Inner:leave", "Patch:click"));

    Inner->SetEnabled(false);
    Click(Form.get(), 25, 26);
    EXPECT_THAT(TakeLog(), ElementsAre("Outer:enter", "Outer:move 15,16", "Outer:down 15,16",
                                       "Outer:click", "Outer:up 15,16"));
    Inner->SetEnabled(true);
    Inner->SetVisible(false);
    Click(Form.get(), 25, 27);
    EXPECT_THAT(TakeLog(), ElementsAre("Outer:move 15,17", "Outer:down 15,17", "Outer:click",
                                       "Outer:up 15,17"));
}

TEST_F(Input, APressCapturesTheMouseUntilRelease) {
    H.MouseDown(Form->Handle(), TRawButton::Left, {25, 25});
    // Inner starts at form (20, 20), so (150, 95) arrives as (130, 75), and the release at (190,
    // 95) as (170, 75) with a move before it. Inner still gets a leave once the mouse is outside,
    // capture or not.
    H.MouseMove(Form->Handle(), {150, 95});
    H.MouseUp(Form->Handle(), TRawButton::Left, {190, 95});
    Pump();
    // Moves and the release reach the pressed control in its own coordinates; a
    // release outside it is no click.
    EXPECT_THAT(TakeLog(),
                ElementsAre("Inner:enter", "Inner:move 5,5", "Inner:down 5,5", "Inner:leave",
                            "Inner:move 130,75", "Inner:move 170,75", "Inner:up 170,75"));
    EXPECT_EQ(Application->CaptureControl(), nullptr);
    Move(Form.get(), 25, 30);
    EXPECT_THAT(TakeLog(), ElementsAre("Inner:enter", "Inner:move 5,10"));
}

TEST_F(Input, LeavingTheWindowSendsMouseLeave) {
    Move(Form.get(), 25, 25);
    TakeLog();
    H.MouseLeave(Form->Handle());
    Pump();
    EXPECT_THAT(TakeLog(), ElementsAre("Inner:leave"));
    EXPECT_EQ(Application->MouseControl(), nullptr);
}

TEST_F(Input, TheCursorComesFromTheControlOrItsParents) {
    Outer->SetCursor(crDrag);
    Move(Form.get(), 25, 25);
    EXPECT_EQ(H.CurrentCursor(), Screen->Cursors(crDrag)); // Inner sets none: its parent's shows
    Inner->SetCursor(crArrow);
    Move(Form.get(), 26, 25);
    EXPECT_EQ(H.CurrentCursor(), Screen->Cursors(crArrow));
    Move(Form.get(), 5, 5);
    EXPECT_EQ(H.CurrentCursor(), Screen->Cursors(crDefault));
    // A cursor set on Screen beats Inner's own crArrow. It is put back at the end because Screen
    // is shared.
    Screen->SetCursor(crDrag);
    Move(Form.get(), 26, 26);
    EXPECT_EQ(H.CurrentCursor(), Screen->Cursors(crDrag));
    Screen->SetCursor(crDefault);
}

TEST_F(Input, WheelNotchesGoToTheFocusedControl) {
    Inner->SetFocus();
    TakeLog();
    // (150, 50) lies over the bare form, to show that the focus decides and not the mouse
    // position. Two notches in one event reach the control as two calls.
    H.Wheel(Form->Handle(), 1, {150, 50});
    H.Wheel(Form->Handle(), -2, {150, 50});
    Pump();
    EXPECT_THAT(TakeLog(), ElementsAre("Inner:wheel up", "Inner:wheel down", "Inner:wheel down"));
}

TEST_F(Input, KeysToShiftStateReadsAltFromTheKeyboard) {
    EXPECT_EQ(KeysToShiftState(MK_SHIFT | MK_LBUTTON), (TShiftState{ssShift, ssLeft}));
    TShiftState seen;
    Inner->SetOnMouseDown(
        [&](TObject*, TMouseButton, TShiftState S, Integer, Integer) { seen = S; });
    // The MK_ flags have no bit for Alt, so it has to come from the key state.
    Click(Form.get(), 25, 25, {ssShift, ssAlt});
    EXPECT_EQ(seen, (TShiftState{ssShift, ssAlt, ssLeft}));
    EXPECT_EQ(GetKeyState(VK_MENU) < 0, true);
    Click(Form.get(), 25, 25);
    EXPECT_EQ(GetKeyState(VK_MENU), 0);
}

class DialogKeys : public HeadlessTest {
protected:
    std::unique_ptr<TForm> Form = MakeForm(300, 100);
    TProbe *A, *B, *C, *D;

    void SetUp() override {
        HeadlessTest::SetUp();
        A = Add<TProbe>(Form.get(), "A", {0, 0, 20, 20});
        B = Add<TProbe>(Form.get(), "B", {30, 0, 50, 20});
        C = Add<TProbe>(Form.get(), "C", {60, 0, 80, 20});
        D = Add<TProbe>(Form.get(), "D", {90, 0, 110, 20});
        // Puts B behind C, so that the tab order differs from the order of creation and from the
        // positions.
        B->SetTabOrder(2); // tab order A, C, B, D
        Form->Show();
        Pump();
        Log.clear();
    }
};

TEST_F(DialogKeys, TabAndShiftTabFollowTheTabOrder) {
    EXPECT_EQ(Form->ActiveControl(), A); // the first control takes the focus when the form shows
    Key(Form.get(), VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), C);
    EXPECT_THAT(TakeLog(), ElementsAre("A:exit-focus", "C:enter-focus"));
    C->SetTabStop(false);
    D->SetVisible(false);
    // C keeps the focus though it is no longer a tab stop, and the next stop after it is B.
    Key(Form.get(), VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), B);
    Key(Form.get(), VK_TAB); // wraps round, skipping the hidden control
    EXPECT_EQ(Form->ActiveControl(), A);
    Key(Form.get(), VK_TAB, {ssShift});
    EXPECT_EQ(Form->ActiveControl(), B);
}

TEST_F(DialogKeys, AControlThatWantsTabsGetsThem) {
    A->DlgCode = DLGC_WANTTAB;
    Key(Form.get(), VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), A);
    EXPECT_THAT(TakeLog(), ElementsAre("A:keydown 9", "A:char 9"));
}

TEST_F(DialogKeys, ArrowsMoveTheFocusUnlessTheControlWantsThem) {
    // Goes to C, not to the nearer neighbour B: arrows follow the tab order too.
    Key(Form.get(), VK_RIGHT);
    EXPECT_EQ(Form->ActiveControl(), C);
    Key(Form.get(), VK_LEFT);
    EXPECT_EQ(Form->ActiveControl(), A);
    TakeLog();
    A->DlgCode = DLGC_WANTARROWS;
    Key(Form.get(), VK_RIGHT);
    Key(Form.get(), VK_DOWN);
    EXPECT_EQ(Form->ActiveControl(), A);
    EXPECT_THAT(TakeLog(), ElementsAre("A:keydown 39", "A:keydown 40"));
    // Wanting arrows is not wanting tabs.
    Key(Form.get(), VK_TAB);
    EXPECT_EQ(Form->ActiveControl(), C);
}

TEST_F(DialogKeys, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    Key(Form.get(), VK_RETURN); // no default button: the key and its character reach the control
    EXPECT_THAT(TakeLog(), ElementsAre("A:keydown 13", "A:char 13"));
    auto* ok = Add<TKeyButton>(Form.get(), "Ok", {0, 50, 40, 70});
    auto* cancel = Add<TKeyButton>(Form.get(), "Cancel", {50, 50, 90, 70});
    ok->Default = true;
    cancel->Cancel = true;
    // A still has the focus, yet neither key reaches it: Enter goes to the default button and
    // Escape to the cancel button.
    Key(Form.get(), VK_RETURN);
    Key(Form.get(), VK_ESCAPE);
    EXPECT_THAT(TakeLog(), ElementsAre("Ok:click", "Cancel:click"));
    A->DlgCode = DLGC_WANTALLKEYS;
    Key(Form.get(), VK_ESCAPE);
    EXPECT_THAT(TakeLog(), ElementsAre("A:keydown 27", "A:char 27"));
}

TEST_F(DialogKeys, KeyHandlersMayChangeTheKeyAndThePreviewingFormSeesItFirst) {
    // Without this, Up would move the focus and never reach the handler.
    A->DlgCode = DLGC_WANTARROWS;
    A->SetOnKeyDown([](TObject*, Word& K, TShiftState) {
        if (K == VK_UP)
            K = VK_DOWN;
        else if (K == 'X')
            K = 0;
    });
    Key(Form.get(), VK_UP);
    Key(Form.get(), 'X');
    // The probe sees the key as the handler left it, 40 for VK_DOWN. A key set to 0 ends there,
    // but its character, 120 for x, still comes separately.
    EXPECT_THAT(TakeLog(), ElementsAre("A:keydown 40", "A:char 120"));
    A->SetOnKeyPress([](TObject*, Char& K) { K = (K == U'q') ? 0 : K; });
    Form->SetKeyPreview(true);
    std::vector<Word> previewed;
    Form->SetOnKeyDown([&](TObject*, Word& K, TShiftState) {
        previewed.push_back(K);
        if (K == 'Z') K = 0;
    });
    Key(Form.get(), 'Z');
    Key(Form.get(), 'Q');
    EXPECT_THAT(previewed, ElementsAre('Z', 'Q'));
    // Z is stopped by the form, so A gets only its character; Q passes the form as a key, and its
    // character is dropped by A's own OnKeyPress.
    EXPECT_THAT(TakeLog(), ElementsAre("A:char 122", "A:keydown 81"));
}

} // namespace
