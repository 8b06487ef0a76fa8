// Push buttons, check boxes and radio buttons: handlers from code and from
// the user, modal results, default and cancel buttons, accelerators, radio
// exclusion.
#include "StdCtrlsTestSupport.h"

using namespace vcl;
using namespace vcltest;

namespace {

class Buttons : public StdCtrlsTest {};

TEST_F(Buttons, AClickSetsTheFormsModalResultAndEndsTheModalLoop) {
    auto* ok = Put<TButton>("btnOK", Bounds(10, 10, 75, 25));
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    Counter clicks;
    ok->SetOnClick(clicks.Event());
    // ShowModal does not return until the form closes, so the click has to come from inside its
    // loop. The handler removes itself first, so only one click is sent.
    H.OnWait = [&] {
        H.OnWait = nullptr;
        H.Click(Form->Handle(), {20, 20});
    };
    // The button's modal result becomes the return value, and the form is hidden again afterwards.
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_EQ(clicks.Count, 1);
    EXPECT_FALSE(Form->Visible());
}

TEST_F(Buttons, EnterAndEscapeClickTheDefaultAndCancelButtons) {
    auto* edit = Put<TEdit>("edtName", Bounds(10, 10, 100, 21));
    auto* ok = Put<TButton>("btnOK", Bounds(10, 40, 75, 25));
    auto* cancel = Put<TButton>("btnCancel", Bounds(90, 40, 75, 25));
    auto* other = Put<TButton>("btnOther", Bounds(170, 40, 75, 25));
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    Counter okClicks, otherClicks;
    ok->SetOnClick(okClicks.Event());
    other->SetOnClick(otherClicks.Event());
    // Shown without a modal loop, the form stays open after a button sets its ModalResult, so one
    // test can try several keys.
    Show();
    edit->SetFocus();

    Press(VK_RETURN);
    EXPECT_EQ(okClicks.Count, 1);
    EXPECT_EQ(Form->ModalResult(), mrOk);
    Press(VK_ESCAPE);
    EXPECT_EQ(Form->ModalResult(), mrCancel);

    // A focused button takes Enter from the default one.
    other->SetFocus();
    // Active marks the button that Enter would click. It moves to a focused button and returns to
    // the default one when the focus goes to an edit.
    EXPECT_TRUE(other->Active());
    EXPECT_FALSE(ok->Active());
    Press(VK_RETURN);
    EXPECT_EQ(otherClicks.Count, 1);
    EXPECT_EQ(okClicks.Count, 1);
    edit->SetFocus();
    EXPECT_TRUE(ok->Active());

    // A disabled default button ignores Enter.
    ok->SetEnabled(false);
    Press(VK_RETURN);
    EXPECT_EQ(okClicks.Count, 1);
}

TEST_F(Buttons, SpaceClicksTheFocusedButtonOnRelease) {
    auto* b = Put<TButton>("Button1", Bounds(10, 10, 75, 25));
    Counter clicks;
    b->SetOnClick(clicks.Event());
    Show();
    b->SetFocus();
    // Press and release are sent separately to show that the press alone clicks nothing.
    H.KeyDown(W(), VK_SPACE);
    Pump();
    EXPECT_EQ(clicks.Count, 0);
    H.KeyUp(W(), VK_SPACE);
    Pump();
    EXPECT_EQ(clicks.Count, 1);
}

TEST_F(Buttons, AMousePressThatLeavesTheButtonIsNoClick) {
    auto* b = Put<TButton>("Button1", Bounds(10, 10, 75, 25));
    Counter clicks;
    b->SetOnClick(clicks.Event());
    Show();
    // The button covers 10 to 85 across and 10 to 35 down, so the release at (200, 200) is
    // outside. The press has still moved the focus to the button.
    Drag({20, 20}, {200, 200});
    EXPECT_EQ(clicks.Count, 0);
    EXPECT_TRUE(b->Focused());
    ClickAt(20, 20);
    EXPECT_EQ(clicks.Count, 1);
}

TEST_F(Buttons, AcceleratorsClickButtonsAndFocusALabelsControl) {
    auto* help = Put<TButton>("btnHelp", Bounds(10, 10, 75, 25));
    help->SetCaption("&Help");
    auto* label = Put<TLabel>("Label1", Bounds(10, 50, 40, 13));
    auto* edit = Put<TEdit>("edtName", Bounds(60, 50, 100, 21));
    label->SetCaption("&Name");
    // A label cannot take the focus itself, so its accelerator passes it to this control.
    label->SetFocusControl(edit);
    auto* check = Put<TCheckBox>("chkBold", Bounds(10, 80, 97, 17));
    check->SetCaption("&Bold");
    Counter clicks;
    help->SetOnClick(clicks.Event());
    Show();
    help->SetFocus();

    Press('H', {ssAlt});
    EXPECT_EQ(clicks.Count, 1);
    Press('N', {ssAlt});
    EXPECT_TRUE(edit->Focused());
    // The edit takes letters as text; Alt still reaches the accelerators.
    Type("b");
    EXPECT_EQ(edit->Text(), "b");
    EXPECT_FALSE(check->Checked());
    // For a check box the accelerator does two things: it toggles the box and moves the focus to
    // it.
    Press('B', {ssAlt});
    EXPECT_TRUE(check->Checked());
    EXPECT_TRUE(check->Focused());
    // A focused check box takes no characters: a plain letter is an accelerator.
    Type("h");
    EXPECT_EQ(clicks.Count, 2);
}

TEST_F(Buttons, CheckBoxStateFromCodeRunsOnClickOnlyWhenItChanges) {
    auto* c = Put<TCheckBox>("CheckBox1", Bounds(10, 10, 97, 17));
    Counter clicks;
    // The text is read inside the handler, so "on" and "off" also show that the state has already
    // changed when OnClick runs.
    c->SetOnClick(clicks.Event([c] { return String(c->Checked() ? "on" : "off"); }));
    c->SetChecked(true);
    c->SetChecked(true);
    // SetState counts as a change just as SetChecked does, while the second SetChecked(true) above
    // ran nothing.
    c->SetState(TCheckBoxState::cbUnchecked);
    EXPECT_EQ(clicks.Texts, (std::vector<String>{"on", "off"}));

    Show();
    ClickAt(15, 18);
    EXPECT_TRUE(c->Checked());
    Press(VK_SPACE);
    EXPECT_FALSE(c->Checked());
    // Two changes from code, one mouse click and one press of Space.
    EXPECT_EQ(clicks.Count, 4);

    // With the third state allowed, clicks go round from unchecked to grayed, to checked and back
    // to unchecked.
    c->SetAllowGrayed(true);
    std::vector<TCheckBoxState> states;
    for (int i = 0; i < 3; ++i) {
        ClickAt(15, 18);
        states.push_back(c->State());
    }
    EXPECT_EQ(states,
              (std::vector<TCheckBoxState>{TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked,
                                           TCheckBoxState::cbUnchecked}));
}

TEST_F(Buttons, RadioButtonsOfOneParentExcludeEachOther) {
    auto* group = Put<TGroupBox>("grpSize", Bounds(10, 10, 200, 100));
    // Bounds are relative to the parent: optB at (8, 40) in a group at (10, 10) starts at (18, 50)
    // on the form, so a click at (25, 58) hits it.
    auto* a = Put<TRadioButton>("optA", Bounds(8, 20, 80, 17), group);
    auto* b = Put<TRadioButton>("optB", Bounds(8, 40, 80, 17), group);
    auto* c = Put<TRadioButton>("optC", Bounds(8, 60, 80, 17), group);
    // Its parent is the form, so it belongs to another set and stays checked whatever happens in
    // the group.
    auto* outside = Put<TRadioButton>("optOutside", Bounds(220, 20, 80, 17));
    std::vector<String> log;
    for (TRadioButton* r : {a, b, c, outside})
        r->SetOnClick([&log, r](TObject*) { log.push_back(r->Name()); });
    outside->SetChecked(true);
    a->SetChecked(true);
    Show();
    ClickAt(25, 58); // optB
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());
    EXPECT_TRUE(outside->Checked());
    // Unchecking runs nothing; clicking the checked button changes nothing.
    ClickAt(25, 58);
    // Each button appears once: optA is not logged again when optB unchecks it, nor optB when it
    // is clicked a second time.
    EXPECT_EQ(log, (std::vector<String>{"optOutside", "optA", "optB"}));
    // Only the checked button of the group is a tab stop, so Tab enters the group there.
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(a->TabStop());

    // Arrows move to the next button of the group and check it.
    Press(VK_DOWN);
    EXPECT_TRUE(c->Checked());
    EXPECT_TRUE(c->Focused());
    // The arrows wrap within the group: Down from optC, the last, reaches optA, and Up from there
    // returns to optC. The button outside is never visited.
    Press(VK_DOWN);
    EXPECT_TRUE(a->Checked());
    Press(VK_UP);
    EXPECT_TRUE(c->Checked());
    EXPECT_EQ(log.back(), "optC");
}

TEST_F(Buttons, FocusShowsAndDisabledButtonsLookDisabled) {
    auto* b = Put<TButton>("Button1", Bounds(10, 10, 75, 25));
    b->SetCaption("Wide caption");
    auto* edit = Put<TEdit>("Edit1", Bounds(10, 50, 75, 21));
    Show();
    edit->SetFocus();
    Pump();
    // Counts the pixels in row 13, three below the button's top at 10, that differ from the face
    // colour sampled one row further in. The row spans 67 pixels, and a dotted line colours only
    // some of them, so the check below asks for more than 20 and not for an exact number.
    auto focusPixels = [&] {
        // The dotted focus frame lies three pixels inside the button.
        Integer changed = 0;
        const TColor face = PixelAt(50, 14);
        for (Integer x = 14; x < 81; ++x)
            changed += PixelAt(x, 13) != face;
        return changed;
    };
    EXPECT_EQ(focusPixels(), 0);
    b->SetFocus();
    Pump();
    EXPECT_GT(focusPixels(), 20);

    // Collects every colour inside the focus frame. The tests ask only whether a colour occurs, so
    // the exact shape and place of the letters do not matter.
    auto textColors = [&] {
        std::set<TColor> colors;
        for (Integer x = 14; x < 80; ++x)
            for (Integer y = 15; y < 30; ++y)
                colors.insert(PixelAt(x, y));
        return colors;
    };
    // The expected colours come from the current look, and the conversion to a pixel and back puts
    // them in the form that PixelAt returns.
    const TControlLook look = TControlLook::Current();
    EXPECT_TRUE(textColors().count(PixelToColor(ColorToPixel(look.FaceText()))));
    b->SetEnabled(false);
    // The button must be repainted before its pixels are read again.
    Pump();
    auto disabled = textColors();
    EXPECT_TRUE(disabled.count(PixelToColor(ColorToPixel(look.DisabledText()))));
    EXPECT_FALSE(disabled.count(PixelToColor(ColorToPixel(look.FaceText()))));
}

} // namespace

namespace {

class Labels : public StdCtrlsTest {};

TEST_F(Labels, AutoSizeTakesTheSizeOfTheTextInTheLabelsFont) {
    auto* label = Put<TLabel>("Label1", Bounds(200, 10, 65, 17));
    label->SetCaption("Button clicked if");
    TCanvas c;
    // A separate canvas with the label's font measures the text independently of the label.
    c.Font()->Assign(label->Font());
    EXPECT_EQ(label->Width(), c.TextWidth("Button clicked if"));
    // Any single line has the same height, so one letter is enough to measure it.
    EXPECT_EQ(label->Height(), c.TextHeight("B"));
    // A right-justified label keeps its right edge.
    label->SetAlignment(TAlignment::taRightJustify);
    // Taken before the caption changes: the shorter text must move Left, not the right edge.
    const Integer right = label->Left() + label->Width();
    label->SetCaption("Wide");
    EXPECT_EQ(label->Left() + label->Width(), right);
    // A bigger font grows it; the accelerator mark takes no room.
    label->Font()->SetHeight(-20);
    c.Font()->Assign(label->Font());
    EXPECT_EQ(label->Width(), c.TextWidth("Wide"));
    label->SetCaption("&Wide");
    EXPECT_EQ(label->Width(), c.TextWidth("Wide"));
    // The ampersand is now an ordinary character, so it is drawn and adds to the width.
    label->SetShowAccelChar(false);
    EXPECT_EQ(label->Width(), c.TextWidth("&Wide"));
}

TEST_F(Labels, WordWrapKeepsTheWidthAndGrowsDownwards) {
    auto* label = Put<TLabel>("Label1", Bounds(10, 10, 60, 17));
    // AutoSize stays off until wrapping and the caption are set, so the width of 60 is still there
    // to wrap to when it is turned on.
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    label->SetCaption("several words that will not fit on one line");
    label->SetAutoSize(true);
    EXPECT_EQ(label->Width(), 60);
    // More than three line heights means that the caption was broken into at least four lines.
    EXPECT_GT(label->Height(), 3 * label->Canvas()->TextHeight("x"));
    // Without AutoSize the label keeps any size it is given.
    label->SetAutoSize(false);
    label->SetBounds(10, 10, 30, 30);
    label->SetCaption("a longer caption than before");
    EXPECT_EQ(label->BoundsRect(), Bounds(10, 10, 30, 30));
}

} // namespace
