// The push button's verbs and its editor dialog.
#include "EditorTestSupport.h"

#include <VeltaSamplesVcl_Design/MvButtonEditor.h>

using namespace vcl;
using namespace designtest;
using ::testing::ElementsAre;

namespace {

// The values that the verbs and the dialog can change, compared as one. The expected states are
// written as brace lists, so the order of the members matters: caption, modal result, Default,
// Cancel, width, height, Enabled.
struct TButtonState {
    String Caption;
    Integer ModalResult;
    bool Default, Cancel;
    Integer Width, Height;
    bool Enabled;
    bool operator==(const TButtonState&) const = default;
};

// GoogleTest finds this operator when a comparison fails and prints both states in readable form
// instead of as raw bytes.
std::ostream& operator<<(std::ostream& Out, const TButtonState& S) {
    return Out << "'" << S.Caption << "' mr=" << S.ModalResult << " default=" << S.Default
               << " cancel=" << S.Cancel << " " << S.Width << "x" << S.Height
               << " enabled=" << S.Enabled;
}

// Used for the designed button and for the dialog's preview alike. The values must stay in the
// order in which TButtonState declares them.
TButtonState StateOf(const TButton* B) {
    return {B->Caption(), B->ModalResult(), B->Default(), B->Cancel(),
            B->Width(),   B->Height(),      B->Enabled()};
}

class ButtonEditorTest : public EditorTest {
protected:
    // The starting state is {"Go", 0, false, true, 120, 40, false}. It differs from the OK
    // template in every value, so a template that forgets to set one of them is noticed.
    void SetUp() override {
        EditorTest::SetUp();
        Button = new TButton(Form.get());
        Button->SetName("Button1");
        Button->SetParent(Form.get());
        // A disabled 120 x 40 button with another caption and Cancel set.
        Button->SetCaption("Go");
        Button->SetCancel(true);
        Button->SetBounds(10, 10, 120, 40);
        Button->SetEnabled(false);
    }
    // Opens "Edit Button..." and runs Fn in the dialog, which then closes with Result.
    void EditButton(std::function<void(TMvButtonEditDlg*)> Fn, TModalResult Result) {
        // The handler has to be in place before the menu item is clicked, because the click does
        // not return until the dialog has closed. Fn and Result are captured by value, so the
        // stored handler depends on no local of this method.
        OnModal([Fn, Result](TCustomForm* Dlg) {
            auto* dlg = As<TMvButtonEditDlg>(Dlg);
            Fn(dlg);
            // Set only after Fn, so that Fn works on a dialog that is still open.
            dlg->SetModalResult(Result);
        });
        // Item 0 is the verb "Edit Button...".
        Menu<TMvButtonEditor>(Button)->Items(0)->Click();
    }
    // The six custom-size controls are enabled exactly when Custom is checked,
    // edtModalResult exactly when "Custom" is selected.
    static void ExpectDependentStates(TMvButtonEditDlg* D) {
        const bool custom = D->optCustomSize->Checked();
        for (TControl* c : std::initializer_list<TControl*>{
                 D->lblWidth, D->edtWidth, D->spnWidth, D->lblHeight, D->edtHeight, D->spnHeight})
            EXPECT_EQ(c->Enabled(), custom) << c->Name();
        // Index 11 is the last of the group's twelve items, "Custom". The spin control beside the
        // edit stays enabled whatever is selected.
        EXPECT_EQ(D->edtModalResult->Enabled(), D->grpModalResult->ItemIndex() == 11);
        EXPECT_TRUE(D->spnModalResult->Enabled());
    }
    TButton* Button = nullptr;
};

TEST_F(ButtonEditorTest, OffersFourVerbs) {
    EXPECT_THAT(Describe(Menu<TMvButtonEditor>(Button)),
                ElementsAre("0 'Edit Button...'", "1 'OK'", "2 'Cancel'", "3 'Help'"));
    // An editor made directly, to ask for a verb beyond the last one, 3. It has no caption, and
    // executing it must change nothing.
    TMvButtonEditor editor(Button, Designer);
    EXPECT_EQ(editor.GetVerb(4), "");
    editor.ExecuteVerb(4);
    EXPECT_EQ(Designer->ModifiedCount, 0);
}

TEST_F(ButtonEditorTest, TemplateVerbsMakeStandardDialogButtons) {
    struct Case {
        Integer Verb;
        TButtonState Expected;
    };
    // Each verb replaces the whole state. With Help, for example, Cancel goes from true to false,
    // the size from 120 x 40 to 75 x 25, and the disabled button is enabled again.
    for (const Case& c : {Case{1, {"OK", 1, true, false, 75, 25, true}},
                          Case{2, {"Cancel", 2, false, true, 75, 25, true}},
                          Case{3, {"&Help", 0, false, false, 75, 25, true}}}) {
        SetUp();
        Menu<TMvButtonEditor>(Button)->Items(c.Verb)->Click();
        EXPECT_EQ(StateOf(Button), c.Expected) << "verb " << c.Verb;
        // Several properties change, but the designer is told once.
        EXPECT_EQ(Designer->ModifiedCount, 1);
        TearDown();
    }
}

TEST_F(ButtonEditorTest, DialogShowsTheButtonAndItsCaptionNamesIt) {
    // Result 6 lies within the group's fixed items, so it selects the item with the same index and
    // the number edit stays disabled.
    Button->SetModalResult(6);
    EditButton(
        [](TMvButtonEditDlg* D) {
            EXPECT_EQ(D->Caption(), "Form1.Button1 - Button Editor");
            // The preview starts as a copy of the designed button, including its disabled state.
            EXPECT_EQ(StateOf(D->btnPreview), (TButtonState{"Go", 6, false, true, 120, 40, false}));
            EXPECT_EQ(D->edtCaption->Text(), "Go");
            EXPECT_EQ(D->grpModalResult->ItemIndex(), 6);
            EXPECT_FALSE(D->edtModalResult->Enabled());
            EXPECT_EQ(D->edtModalResult->Text(), "6");
            EXPECT_TRUE(D->chkCancel->Checked());
            EXPECT_FALSE(D->chkDefault->Checked());
            EXPECT_FALSE(D->chkEnabled->Checked());
            // 120 x 40 is neither the standard 75 x 25 nor the large 100 x 35, so the custom
            // option is chosen.
            EXPECT_TRUE(D->optCustomSize->Checked());
            EXPECT_EQ(D->edtWidth->Text(), "120");
            EXPECT_EQ(D->edtHeight->Text(), "40");
            ExpectDependentStates(D);
        },
        mrCancel);
}

TEST_F(ButtonEditorTest, DialogChoosesTheSizeOption) {
    struct Case {
        Integer Width, Height;
        const char* Checked;
    };
    // Only an exact match selects a fixed size. 400 x 2 lies outside the 4 to 300 that the spin
    // controls allow, and still the preview must keep it when the dialog opens.
    for (const Case& c : {Case{75, 25, "optStandardSize"}, Case{100, 35, "optLargeSize"},
                          Case{80, 30, "optCustomSize"}, Case{400, 2, "optCustomSize"}}) {
        Button->SetBounds(0, 0, c.Width, c.Height);
        EditButton(
            [&](TMvButtonEditDlg* D) {
                // The option is looked up by its component name, so the names in the table must
                // match those in the form resource.
                EXPECT_TRUE(As<TRadioButton>(D->FindComponent(c.Checked))->Checked()) << c.Checked;
                ExpectDependentStates(D);
                // Opening the dialog never changes the preview.
                EXPECT_EQ(D->btnPreview->Width(), c.Width);
                EXPECT_EQ(D->btnPreview->Height(), c.Height);
            },
            mrCancel);
    }
}

TEST_F(ButtonEditorTest, SizeOptionsSetThePreview) {
    // 80 x 30 matches no fixed size, so the dialog opens on Custom. Choosing Custom again later
    // must not bring these numbers back.
    Button->SetBounds(0, 0, 80, 30);
    EditButton(
        [](TMvButtonEditDlg* D) {
            D->optLargeSize->SetChecked(true);
            EXPECT_EQ(D->btnPreview->Width(), 100);
            EXPECT_EQ(D->btnPreview->Height(), 35);
            ExpectDependentStates(D);
            D->optStandardSize->SetChecked(true);
            EXPECT_EQ(D->btnPreview->Width(), 75);
            // Custom starts from the preview's current size, not an earlier custom one.
            D->optCustomSize->SetChecked(true);
            EXPECT_EQ(D->edtWidth->Text(), "75");
            EXPECT_EQ(D->edtHeight->Text(), "25");
            ExpectDependentStates(D);
            // One step up takes the width from 75 to 76, and the preview follows at once, without
            // leaving the edit.
            D->spnWidth->Step(TUDBtnType::btNext);
            EXPECT_EQ(D->btnPreview->Width(), 76);
            D->edtHeight->SetText("60");
            EXPECT_EQ(D->btnPreview->Height(), 60);
            // The spin controls keep custom sizes within 4 to 300.
            D->spnWidth->SetPosition(1000);
            EXPECT_EQ(D->btnPreview->Width(), 300);
        },
        mrOk);
    // OK copies the preview to the button: the width as limited by the spin control, the height as
    // typed.
    EXPECT_EQ(Button->Width(), 300);
    EXPECT_EQ(Button->Height(), 60);
}

TEST_F(ButtonEditorTest, SizeEditsTakeDigitsAndBackspaceAndBeepOtherwise) {
    Button->SetBounds(0, 0, 80, 30);
    EditButton(
        [this](TMvButtonEditDlg* D) {
            D->edtWidth->SetFocus();
            // Typed through the window, so the key takes the real path to the focused edit.
            // ProcessMessages has to run before the effect can be checked.
            H.Type(D->Handle(), "a");
            Application->ProcessMessages();
            EXPECT_EQ(H.BeepCount(), 1);
            EXPECT_EQ(D->edtWidth->Text(), "80");
            // End puts the caret behind "80", Backspace leaves "8" and the typed 5 makes "85". The
            // beep count stays at 1 because all of these keys are accepted.
            H.Key(D->Handle(), VK_END);
            H.Key(D->Handle(), VK_BACK);
            H.Type(D->Handle(), "5");
            Application->ProcessMessages();
            EXPECT_EQ(D->edtWidth->Text(), "85");
            EXPECT_EQ(H.BeepCount(), 1);
            EXPECT_EQ(D->btnPreview->Width(), 85);
            struct Case {
                Char Key;
                bool Passes;
            };
            // Char 8 is Backspace. The minus sign, the space and the accented letter 0x00E9 are
            // refused just like an ordinary letter.
            for (const Case c : {Case{'0', true}, Case{'9', true}, Case{8, true}, Case{'x', false},
                                 Case{'-', false}, Case{' ', false}, Case{0x00E9, false}}) {
                Char key = c.Key;
                // Called directly with a key of its own. The handler takes the key by reference
                // and sets it to 0 to swallow it; an accepted key comes back unchanged.
                D->EdtSizeKeyPress(D->edtHeight, key);
                EXPECT_EQ(key, c.Passes ? c.Key : Char(0)) << int(c.Key);
            }
        },
        mrCancel);
}

TEST_F(ButtonEditorTest, ModalResultsThroughTheGroupAndCustom) {
    EditButton(
        [](TMvButtonEditDlg* D) {
            // The first eleven items stand for the modal results 0 to 10, so index and result are
            // the same number.
            for (Integer i = 0; i <= 10; ++i) {
                D->grpModalResult->SetItemIndex(i);
                EXPECT_EQ(D->btnPreview->ModalResult(), i);
                EXPECT_EQ(D->edtModalResult->Text(), std::to_string(i));
                ExpectDependentStates(D);
            }
            // The number is set before Custom is selected. Selecting index 11 must then take 42
            // from the spin control and not use the index itself as the result.
            D->spnModalResult->SetPosition(42);
            D->grpModalResult->SetItemIndex(11);
            EXPECT_EQ(D->btnPreview->ModalResult(), 42);
            EXPECT_TRUE(D->edtModalResult->Enabled());
        },
        mrOk);
    EXPECT_EQ(Button->ModalResult(), 42);
}

// On opening, numbers above the fixed items do not select "Custom". The group shows item 0, while
// the preview keeps the real number.
TEST_F(ButtonEditorTest, ModalResultsOfElevenAndAboveKeepTheirNumberOnOpening) {
    for (Integer result : {11, 42, 150}) {
        Button->SetModalResult(result);
        EditButton(
            [&](TMvButtonEditDlg* D) {
                EXPECT_EQ(D->grpModalResult->ItemIndex(), 0);
                EXPECT_EQ(D->btnPreview->ModalResult(), result);
                // The number shown stops at the spin control's maximum of 100: 42 appears as "42",
                // but 150 as "100".
                EXPECT_EQ(D->edtModalResult->Text(), std::to_string(std::min(result, 100)));
                ExpectDependentStates(D);
            },
            mrOk);
        // Even for 150, which the edit showed as "100", OK writes back the number kept by the
        // preview.
        EXPECT_EQ(Button->ModalResult(), result);
    }
    // A negative result matches no item, so nothing is selected in the group, and the number
    // survives OK as well.
    Button->SetModalResult(-1);
    EditButton([](TMvButtonEditDlg* D) { EXPECT_EQ(D->grpModalResult->ItemIndex(), -1); }, mrOk);
    EXPECT_EQ(Button->ModalResult(), -1);
}

TEST_F(ButtonEditorTest, TemplatesKeyboardRolesCaptionAndEnabledShapeThePreview) {
    struct Case {
        const char* Template;
        TButtonState Expected;
    };
    const Case cases[] = {{"btnOKTemplate", {"OK", 1, true, false, 75, 25, true}},
                          {"btnCancelTemplate", {"Cancel", 2, false, true, 75, 25, true}},
                          {"btnHelpTemplate", {"&Help", 0, false, false, 75, 25, true}},
                          {"btnYesTemplate", {"&Yes", 6, false, false, 75, 25, true}},
                          {"btnNoTemplate", {"&No", 7, false, false, 75, 25, true}}};
    EditButton(
        [&](TMvButtonEditDlg* D) {
            // The templates are applied one after another to the same preview, so each must also
            // undo the one before: Cancel, for example, has to clear the Default that OK has set.
            for (const Case& c : cases) {
                As<TButton>(D->FindComponent(c.Template))->Click();
                EXPECT_EQ(StateOf(D->btnPreview), c.Expected) << c.Template;
                EXPECT_EQ(D->edtCaption->Text(), c.Expected.Caption);
                // The results used here, 0, 1, 2, 6 and 7, are all fixed items, so the index can
                // be compared with the result directly.
                EXPECT_EQ(D->grpModalResult->ItemIndex(), c.Expected.ModalResult);
                EXPECT_TRUE(D->optStandardSize->Checked());
                ExpectDependentStates(D);
            }
            // These changes build on the last template, No: result 7 and 75 x 25 remain, and only
            // the keyboard roles, the caption and Enabled differ.
            D->chkDefault->SetChecked(true);
            D->chkCancel->SetChecked(true);
            D->chkEnabled->SetChecked(false);
            D->edtCaption->SetText("&Maybe");
            EXPECT_EQ(StateOf(D->btnPreview),
                      (TButtonState{"&Maybe", 7, true, true, 75, 25, false}));
        },
        mrOk);
    EXPECT_EQ(StateOf(Button), (TButtonState{"&Maybe", 7, true, true, 75, 25, false}));
    // However many steps were taken in the dialog, closing it with OK reports one modification.
    EXPECT_EQ(Designer->ModifiedCount, 1);
}

TEST_F(ButtonEditorTest, CancelAndClosingLeaveTheButtonUnchanged) {
    const TButtonState before = StateOf(Button);
    // The second value is neither OK nor Cancel. It shows that the button is written only for
    // mrOk, and not for everything except mrCancel.
    for (TModalResult result : {mrCancel, mrNone + 0x7FFF}) {
        EditButton([](TMvButtonEditDlg* D) { D->btnOKTemplate->Click(); }, result);
        EXPECT_EQ(StateOf(Button), before);
    }
    // The window's close box.
    OnModal([this](TCustomForm* Dlg) {
        // The preview is changed first, so that there is something to discard when the window
        // closes.
        As<TMvButtonEditDlg>(Dlg)->btnYesTemplate->Click();
        H.CloseWindow(Dlg->Handle());
    });
    Menu<TMvButtonEditor>(Button)->Items(0)->Click();
    EXPECT_EQ(StateOf(Button), before);
    // Counts all three dialogs together, since nothing resets the counter in between.
    EXPECT_EQ(Designer->ModifiedCount, 0);
}

TEST_F(ButtonEditorTest, DialogButtonsCloseWithTheirResults) {
    OnModal([this](TCustomForm* Dlg) {
        auto* D = As<TMvButtonEditDlg>(Dlg);
        D->btnHelpTemplate->Click();
        // Here the dialog is closed by a mouse click on its own button instead of a result set
        // from outside, so the button's ModalResult is tested too.
        ClickButton(Dlg, D->btnOK);
    });
    Menu<TMvButtonEditor>(Button)->Items(0)->Click();
    EXPECT_EQ(Button->Caption(), "&Help");
    EXPECT_EQ(Designer->ModifiedCount, 1);
    OnModal([this](TCustomForm* Dlg) {
        As<TMvButtonEditDlg>(Dlg)->btnOKTemplate->Click();
        // Escape works because btnCancel has its Cancel property set. The OK template applied
        // before it is dropped.
        H.Key(Dlg->Handle(), VK_ESCAPE);
    });
    Menu<TMvButtonEditor>(Button)->Items(0)->Click();
    EXPECT_EQ(Button->Caption(), "&Help");
    // Still 1 from the first dialog, so the cancelled one has added nothing.
    EXPECT_EQ(Designer->ModifiedCount, 1);
}

TEST(ButtonEditDlg, LoadsItsFormResource) {
    // Made without an owner and without a button to edit, so the values are those of the form
    // resource, and the caption has no name before the dash.
    TMvButtonEditDlg dlg(nullptr);
    EXPECT_EQ(dlg.Caption(), " - Button Editor");
    EXPECT_EQ(dlg.ClientWidth(), 550);
    EXPECT_EQ(dlg.ClientHeight(), 314);
    EXPECT_EQ(dlg.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(dlg.Font()->Height(), -11);
    EXPECT_EQ(dlg.grpModalResult->Items()->Count(), 12);
    // ExpectDependentStates and the modal result tests rely on index 11 being "Custom".
    EXPECT_EQ(dlg.grpModalResult->Items()->Strings(11), "Custom");
    EXPECT_EQ(dlg.spnWidth->Associate(), dlg.edtWidth);
    // This limit is why a result of 150 is shown as "100".
    EXPECT_EQ(dlg.spnModalResult->Max(), 100);
    EXPECT_EQ(dlg.edtModalResult->TabOrder(), 5);
    EXPECT_EQ(dlg.spnModalResult->TabOrder(), 10);
    EXPECT_EQ(dlg.btnCancel->Cancel(), true);
    EXPECT_EQ(dlg.btnOK->Default(), false);
    EXPECT_EQ(dlg.btnOK->ModalResult(), mrOk);
    // Left, top, right and bottom: an edit 33 wide and 21 high.
    EXPECT_EQ(dlg.edtWidth->BoundsRect(), (TRect{108, 46, 141, 67}));
    // The standard size is checked in the resource, so the controls for a custom size start
    // disabled.
    EXPECT_FALSE(dlg.lblWidth->Enabled());
    EXPECT_TRUE(dlg.optStandardSize->Checked());
}

} // namespace
